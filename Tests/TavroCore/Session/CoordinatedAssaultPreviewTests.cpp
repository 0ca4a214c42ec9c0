/*
 * Checks the preview of a coordinated assault against the rules that carry the assault out. A
 * small position is built, a preview is taken for a plan, and its fields are compared with the
 * units left after the same plan is applied, or with the rejection the rules give. The preview has
 * to be taken before the plan is applied, because applying it changes the state it was read from.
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

// The rival's Spearline with two of the player's Warbands beside it.
constexpr HexCoord kTarget{-2, 3};
// The tests pick these ids themselves. None may be 0, which marks an unused formation slot in a
// plan and an absent target in a preview.
constexpr EntityId kDefender = 20;
constexpr EntityId kWarbandA = 13;
constexpr EntityId kWarbandB = 15;

// From the target at (-2, 3) the Warbands stand at offsets (1, 0) and (1, -1), two different
// neighbouring hexes, so both can strike it.
SimulationState twoWarbandsBesideASpearline() {
    SimulationState state = test::combatCampaign(22);
    test::placeUnit(state, kWarbandA, kCombatPlayer, UnitKind::Warband, {-1, 3});
    test::placeUnit(state, kWarbandB, kCombatPlayer, UnitKind::Warband, {-1, 2});
    test::placeUnit(state, kDefender, kCombatRival, UnitKind::Spearline, kTarget);
    test::expectDecodesToSameBytes(state);
    return state;
}

TEST(CoordinatedAssaultPreview, TwoStrikesFillTwoEntriesAndLeaveThreeAtTheirDefaults) {
    SimulationState state = twoWarbandsBesideASpearline();
    // The third formation is 0 and therefore no strike. The preview must list the other two in the
    // order the plan names them.
    const CoordinatedAttack plan{kTarget, {kWarbandA, kWarbandB, 0}, {0, 0}};
    const std::optional<CoordinatedAssaultPreview> preview =
        coordinatedAssaultPreviewFor(state, kCombatPlayer, plan);
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->rejected, 0);
    EXPECT_EQ(preview->code, 0);
    EXPECT_EQ(preview->targetQ, kTarget.q);
    EXPECT_EQ(preview->targetR, kTarget.r);
    EXPECT_EQ(preview->targetUnit, kDefender);
    EXPECT_EQ(preview->targetSettlement, 0u);
    // The expected bonus comes from the preview's own sector count, so this proves that the two
    // fields agree, 15 from three sectors up and 0 below, but not that the count is right.
    EXPECT_EQ(preview->flankBonus, preview->approachSectors >= 3 ? 15 : 0);
    ASSERT_EQ(preview->strikeCount, 2);
    const EntityId formations[] = {kWarbandA, kWarbandB};
    for (std::size_t i = 0; i < 2; ++i) {
        const CoordinatedStrikePreview& strike = preview->strikes[i];
        EXPECT_EQ(strike.formation, formations[i]);
        EXPECT_EQ(strike.unitKind, static_cast<std::uint8_t>(UnitKind::Warband));
        EXPECT_EQ(strike.role, 0);
        EXPECT_EQ(strike.blocked, 0);
        EXPECT_EQ(strike.preview.rejected, 0);
        EXPECT_EQ(strike.preview.attacker, formations[i]);
        EXPECT_EQ(strike.preview.targetUnit, kDefender);
    }
    // Slots past strikeCount stay blocked and rejected. Their role of 0 equals that of a real
    // strike here, so a reader has to go by strikeCount and not by the role.
    for (std::size_t i = 2; i < CoordinatedAssaultPreview::kStrikeSlots; ++i) {
        const CoordinatedStrikePreview& unused = preview->strikes[i];
        EXPECT_EQ(unused.formation, 0u);
        EXPECT_EQ(unused.unitKind, 1);
        EXPECT_EQ(unused.role, 0);
        EXPECT_EQ(unused.blocked, 1);
        EXPECT_EQ(unused.preview, (AttackPreview{.rejected = 1}));
    }

    // The assault then does what its preview showed, strike by strike.
    ASSERT_FALSE(state.applyCommand(Command{kCombatPlayer, plan}).rejection);
    test::expectDecodesToSameBytes(state);
    for (std::size_t i = 0; i < 2; ++i) {
        const AttackPreview& strike = preview->strikes[i].preview;
        // A destroyed unit is no longer found, so a null lookup must go with the destroyed flag.
        // Health can be compared only for a survivor.
        const Unit* attacker = findUnit(state.units(), formations[i]);
        EXPECT_EQ(attacker == nullptr, strike.attackerDestroyed == 1);
        if (attacker != nullptr) {
            EXPECT_EQ(attacker->health, strike.attackerHealthAfter);
        }
    }
    // Both strikes hit the same defender, so its final health is the one in the second preview,
    // which must already count the damage of the first.
    const AttackPreview& last = preview->strikes[1].preview;
    const Unit* defender = findUnit(state.units(), kDefender);
    EXPECT_EQ(defender == nullptr, last.targetDestroyed == 1);
    if (defender != nullptr) {
        EXPECT_EQ(defender->health, last.targetHealthAfter);
    }
}

TEST(CoordinatedAssaultPreview, ARefusedPlanKeepsEveryStrikeAtItsDefaults) {
    const SimulationState state = twoWarbandsBesideASpearline();
    // Formation 999 does not exist. One bad entry refuses the whole plan, even though the first
    // Warband could strike.
    const CoordinatedAttack plan{kTarget, {kWarbandA, 999, 0}, {0, 0}};
    const std::optional<CommandRejection> rejection = state.validateCoordinatedAttack(kCombatPlayer, plan);
    ASSERT_TRUE(rejection.has_value());
    const std::optional<CoordinatedAssaultPreview> preview =
        coordinatedAssaultPreviewFor(state, kCombatPlayer, plan);
    // A refused plan still yields a preview that carries the refusal, not an empty optional.
    ASSERT_TRUE(preview.has_value());
    // The expectation starts from the defaults and sets four fields, so comparing the whole object
    // catches any other field that was filled. The target unit is among those left alone, although
    // the defender stands on the hex.
    CoordinatedAssaultPreview expected;
    expected.rejected = 1;
    expected.code = static_cast<std::uint8_t>(rejection->reason + 1);
    expected.targetQ = kTarget.q;
    expected.targetR = kTarget.r;
    EXPECT_EQ(*preview, expected);
}

} // namespace
} // namespace tavro
