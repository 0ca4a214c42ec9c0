/*
 * Checks that the preview of an attack foretells what the attack command then does to the same
 * state. One test sets up a small battle per case, takes the preview, applies the command and
 * compares the surviving units or the city with the forecast. The preview has to be taken first,
 * because the command changes the state it is computed from. The other test asks for an attack the
 * rules refuse and expects a record that carries only the refusal.
 */
#include "Session/AttackPreviewBuild.h"
#include "Support/CombatFixtures.h"
#include "Support/ScriptedGameChecks.h"

#include "State/EntityLookups.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

using test::kCombatPlayer;
using test::kCombatRival;
using enum UnitKind;

// The units are placed under these ids so that they can be looked up again after the attack, when
// either may be gone.
constexpr EntityId kAttacker = 9;
constexpr EntityId kDefender = 10;

struct StrikeCase {
    const char* name;
    UnitKind attacker;
    HexCoord from;
    HexCoord target;
    bool defenderInTheCity; // else a rival Warband stands on the target
};

TEST(AttackPreview, ThePreviewIsWhatTheAttackThenDoes) {
    const StrikeCase cases[] = {
        {"warband on a warband", Warband, {1, 0}, {2, 0}, false},
        {"javelins withdraw", JavelinHunters, {1, 0}, {2, 0}, false},
        {"archers from two hexes", Archer, {0, 1}, {2, 0}, false},
        {"warband on the garrisoned city", Warband, test::kBesiegerHex, test::kRivalCityHex, true},
        {"slingers on the garrisoned city", Slingers, test::kBombardHex, test::kRivalCityHex, true},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationState state = test::combatCampaign(22);
        test::placeUnit(state, kAttacker, kCombatPlayer, c.attacker, c.from);
        // The flag also picks the defender's kind: an Archer as garrison, a Warband in the open.
        test::placeUnit(state, kDefender, kCombatRival, c.defenderInTheCity ? Archer : Warband, c.target);
        test::expectDecodesToSameBytes(state);
        // This is a copy, not a reference, because the attack overwrites the unit's health and
        // ammunition and both are needed afterwards.
        const Unit before = test::unitIn(state, kAttacker);
        const std::optional<AttackPreview> preview =
            attackPreviewFor(state, kCombatPlayer, kAttacker, c.target.packed());
        ASSERT_TRUE(preview.has_value());
        ASSERT_EQ(preview->rejected, 0);
        EXPECT_EQ(preview->code, 0);
        EXPECT_EQ(preview->attacker, kAttacker);
        EXPECT_EQ(preview->targetHex, c.target.packed());
        EXPECT_EQ(preview->attackerHealthBefore, static_cast<std::uint32_t>(before.health));

        // The rules must accept the very attack that the preview called allowed; otherwise the
        // comparisons below would read an unchanged state.
        ASSERT_FALSE(
            state.applyCommand(Command{kCombatPlayer, AttackPayload{kAttacker, c.target}}).rejection);
        test::expectDecodesToSameBytes(state);

        const Unit* attacker = findUnit(state.units(), kAttacker);
        // Comparing two truth values ties the flag both ways: a dead attacker needs the flag, and
        // a living one must not have it. The remaining fields can be checked only while the unit
        // exists.
        EXPECT_EQ(attacker == nullptr, preview->attackerDestroyed == 1);
        if (attacker != nullptr) {
            EXPECT_EQ(attacker->health, preview->attackerHealthAfter);
            EXPECT_EQ(attacker->attacks, preview->attacksLeft);
            // This preview field is compared as a number with the movement left after the attack,
            // not as a yes-or-no flag.
            EXPECT_EQ(attacker->currentMovement, preview->skirmisher);
            EXPECT_EQ(attacker->ammunition < before.ammunition, preview->spendsAmmunition == 1);
        }
        const Unit* defender = findUnit(state.units(), kDefender);
        // A city attack is reported under the settlement, with the target unit left at 0 even
        // though a unit stands inside; the garrison has its own fields. An attack in the open is
        // the reverse.
        if (c.defenderInTheCity) {
            EXPECT_EQ(preview->targetUnit, 0u);
            EXPECT_EQ(preview->targetSettlement, test::kRivalCity);
            const Settlement& city = test::settlementIn(state, test::kRivalCity);
            EXPECT_EQ(city.ownerPolity == kCombatPlayer, preview->captures == 1);
            // The forecast defense is compared only while the city stays with its owner; on
            // capture, the change of owner is the result that counts.
            if (preview->captures == 0) {
                EXPECT_EQ(static_cast<std::int32_t>(city.defense), preview->targetHealthAfter);
            }
            // A garrison id of 0 means the preview names none, and a defender that is gone has no
            // values to compare.
            if (preview->garrisonUnit != 0 && defender != nullptr) {
                EXPECT_EQ(preview->garrisonUnit, kDefender);
                EXPECT_EQ(defender->reactions, preview->garrisonReactions);
                EXPECT_EQ(defender->ammunition, preview->garrisonAmmunition);
            }
        } else {
            EXPECT_EQ(preview->targetUnit, kDefender);
            EXPECT_EQ(preview->targetSettlement, 0u);
            EXPECT_EQ(defender == nullptr, preview->targetDestroyed == 1);
            if (defender != nullptr) {
                EXPECT_EQ(defender->health, preview->targetHealthAfter);
            }
            EXPECT_EQ(preview->garrisonUnit, 0u);
            EXPECT_EQ(preview->garrisonReactions, 0);
            EXPECT_EQ(preview->garrisonAmmunition, 0);
        }
    }
}

TEST(AttackPreview, ARefusedAttackCarriesOnlyItsReasonAttackerAndTarget) {
    SimulationState state = test::combatCampaign(22);
    test::placeUnit(state, kAttacker, kCombatPlayer, Warband, {1, 0});
    // Nothing stands on the target hex.
    const HexCoord empty{2, 0};
    // The expected reason comes from the rules' own validation on the same unchanged state, so
    // this test doesn't fix which reason applies.
    const std::optional<CommandRejection> rejection =
        state.validateAttack(kCombatPlayer, AttackPayload{kAttacker, empty});
    ASSERT_TRUE(rejection.has_value());
    const std::optional<AttackPreview> preview =
        attackPreviewFor(state, kCombatPlayer, kAttacker, empty.packed());
    ASSERT_TRUE(preview.has_value());
    // The code is the reason's number plus one, which keeps 0 free for an accepted attack: reason
    // 0 becomes code 1. The whole record is compared, so each member not named here must still
    // hold its default.
    EXPECT_EQ(*preview, (AttackPreview{.rejected = 1,
                                       .code = static_cast<std::uint8_t>(rejection->reason + 1),
                                       .attacker = kAttacker,
                                       .targetHex = empty.packed()}));
}

} // namespace
} // namespace tavro
