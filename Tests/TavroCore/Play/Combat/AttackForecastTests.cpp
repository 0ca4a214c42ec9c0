/*
 * Pins the numbers an attack forecast must report, without carrying any attack out. Each table row
 * picks a rules revision, arranges a scene on a fresh combat campaign and lists the expected
 * result; one parameterised test validates the attack, asks for the forecast and compares it field
 * by field. Two plain tests then cover a strike that deals nothing and the arithmetic helpers for
 * strength and response. No state is shared between cases, so a row can be added or dropped
 * without touching the others.
 */
#include "Support/CombatFixtures.h"

#include "Commands/Command.h"
#include "Play/Combat/AttackArithmetic.h"
#include "Rules/UnitKinds.h"
#include "State/StateEnums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavro::test {
namespace {

// The city scenes number their garrison 11 and 12, clear of these two, so a tie between defenders
// has a known lower id.
constexpr EntityId kAttacker = 9;
constexpr EntityId kDefender = 10;
constexpr HexCoord kAttackerHex{1, 0};
constexpr HexCoord kAdjacent{2, 0};
constexpr HexCoord kTwoAway{3, 0};

using enum UnitKind;

// What the forecast must say; derived by hand from the strengths, not from the code.
struct Expected {
    // Rows fill these fields by position, so moving or inserting one shifts the meaning of the
    // whole table below.
    std::uint32_t attack;
    std::uint32_t defense;
    std::int32_t damage;
    std::int32_t counter;
    std::int32_t attackerAfter;
    std::int32_t defenderAfter;
    // Zero means no garrison unit is named as answering. It does not mean there is no counter: two
    // Warbands in the open trade 30 for 18 with responder 0, and the empty city under revision 10
    // deals 14 the same way.
    EntityId responder = 0;
    std::uint32_t movementAfter = 0;
};

struct ForecastCase {
    const char* name;
    GameplayRevision revision;
    // Runs on the new campaign before validation, so it must leave the attack on the target hex
    // legal.
    std::function<void(SimulationState&)> scene;
    HexCoord target;
    std::uint8_t supportBonus;
    bool flanked;
    Expected expected;
};

void duel(SimulationState& s, UnitKind attacker, UnitKind defender, HexCoord defenderHex) {
    placeUnit(s, kAttacker, kCombatPlayer, attacker, kAttackerHex);
    placeUnit(s, kDefender, kCombatRival, defender, defenderHex);
}

void fortifiedDuel(SimulationState& s, UnitKind attacker, UnitKind defender, HexCoord defenderHex) {
    duel(s, attacker, defender, defenderHex);
    // The posture is set after the duel is placed, because the defender has to exist before it can
    // be looked up.
    unitIn(s, kDefender).posture = kPostureFortified;
}

// A Warband next to the rival's city of 1200 people.
void cityOf1200(SimulationState& s) {
    // The table shows this city starting at 84 defense under each revision it uses: 18 damage
    // leaves 66, 38 leaves 46 and 83 leaves 1.
    setPopulation(s, kRivalCity, 1200);
    placeUnit(s, kAttacker, kCombatPlayer, Warband, kBesiegerHex);
}

// Must stay above the table. The rows copy this function during dynamic initialization, which
// follows definition order within a file; defined later, it would be copied before it was
// constructed.
const std::function<void(SimulationState&)> kWarbands = [](SimulationState& s) {
    duel(s, Warband, Warband, kAdjacent);
};

class AttackForecasts : public ::testing::TestWithParam<ForecastCase> {};

TEST_P(AttackForecasts, ComputeTheStrikeAndTheAnswer) {
    const ForecastCase& c = GetParam();
    SimulationState state = combatCampaign(c.revision);
    c.scene(state);
    const AttackPayload payload{kAttacker, c.target};
    // A row with an illegal scene stops here, so a setup mistake is not mistaken for a wrong
    // forecast.
    ASSERT_EQ(state.validateAttack(kCombatPlayer, payload), std::nullopt);

    const std::optional<AttackForecast> f =
        state.forecastAttackWithModifiers(kCombatPlayer, payload, c.supportBonus, c.flanked);

    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->attackStrength, c.expected.attack);
    EXPECT_EQ(f->defenseStrength, c.expected.defense);
    EXPECT_EQ(f->damage, c.expected.damage);
    EXPECT_EQ(f->counterDamage, c.expected.counter);
    EXPECT_EQ(f->attackerHealthAfter, c.expected.attackerAfter);
    EXPECT_EQ(f->defenderAfter, c.expected.defenderAfter);
    EXPECT_EQ(f->responder, c.expected.responder);
    EXPECT_EQ(f->attackerMovementAfter, c.expected.movementAfter);
    EXPECT_EQ(f->attacker, kAttacker);
    EXPECT_EQ(f->target, c.target);
    // Holds for the whole table because no row wounds the attacker; a row that did would need its
    // own expected value here.
    EXPECT_EQ(f->attackerHealthBefore, kMaxUnitHealth);
    // No row ends in a capture or a death. The closest is the siege ship, whose 83 damage leaves
    // the city with 1 point.
    EXPECT_FALSE(f->settlementCaptured);
    EXPECT_FALSE(f->attackerDestroyed);
    EXPECT_FALSE(f->defenderDestroyed);
    // The plain forecast takes no modifiers, so it can be compared only with rows that use none.
    // Comparing whole forecasts also covers fields not checked one by one above.
    if (c.supportBonus == 0 && !c.flanked) {
        EXPECT_EQ(state.forecastAttack(kCombatPlayer, payload), f);
    }
}

// Attack, defense, damage, counter, attacker and defender after, the answering unit, movement after.
// clang-format off
const ForecastCase kForecasts[] = {
    {"WarbandsUnderRevision22", 22, kWarbands, kAdjacent, 0, false, {10, 10, 30, 18, 82, 70}},
    {"WarbandsUnderRevision12", 12, kWarbands, kAdjacent, 0, false, {10, 10, 30, 18, 82, 70}},
    {"WarbandsUnderRevision6", 6, kWarbands, kAdjacent, 0, false, {10, 10, 30, 18, 82, 70}},
    {"WarbandsUnderRevision1", 1, kWarbands, kAdjacent, 0, false, {10, 10, 25, 18, 82, 75}},
    {"FortifiedWarbandAnswersUnfortified", 22,
     [](SimulationState& s) { fortifiedDuel(s, Warband, Warband, kAdjacent); },
     kAdjacent, 0, false, {10, 12, 20, 18, 82, 80}},
    {"ArcherBreaksTheBraceFromTwoHexesUnanswered", 22,
     [](SimulationState& s) { fortifiedDuel(s, Archer, Spearline, kTwoAway); },
     kTwoAway, 0, false, {8, 13, 11, 0, 100, 89}},
    {"SwordbandGetsNoBreachOnABracedSpearline", 22,
     [](SimulationState& s) { fortifiedDuel(s, Swordband, Spearline, kAdjacent); },
     kAdjacent, 0, false, {14, 16, 22, 15, 85, 78}},
    {"FlankedSpearlineHoldsNoBraceAndIsBreached", 22,
     [](SimulationState& s) { fortifiedDuel(s, Swordband, Spearline, kAdjacent); },
     kAdjacent, 0, true, {16, 13, 45, 15, 85, 55}},
    {"PreparedShotOfUnmovedBowmen", 22,
     [](SimulationState& s) { duel(s, CompositeBowmen, Warband, kTwoAway); },
     kTwoAway, 0, false, {11, 10, 36, 0, 100, 64}},
    {"BowmenThatMovedShootPlain", 22,
     [](SimulationState& s) {
         duel(s, CompositeBowmen, Warband, kTwoAway);
         // The only difference from the prepared shot above: once marked as moved, the Bowmen
         // attack with 10 instead of 11 and the damage falls from 36 to 30.
         unitIn(s, kAttacker).movedMarker = true;
     },
     kTwoAway, 0, false, {10, 10, 30, 0, 100, 70}},
    {"JavelinsWithTwoPointsWithdraw", 22,
     [](SimulationState& s) {
         duel(s, JavelinHunters, Warband, kAdjacent);
         // With two points the forecast leaves one after the strike; with a single point, as in
         // the next row, it leaves none. The damage both ways is the same.
         unitIn(s, kAttacker).currentMovement = 2;
     },
     kAdjacent, 0, false, {9, 10, 24, 22, 78, 76, 0, 1}},
    {"JavelinsWithOnePointStay", 22,
     [](SimulationState& s) {
         duel(s, JavelinHunters, Warband, kAdjacent);
         unitIn(s, kAttacker).currentMovement = 1;
     },
     kAdjacent, 0, false, {9, 10, 24, 22, 78, 76, 0, 0}},
    {"SupportBonusRaisesOnlyTheAttack", 22, kWarbands, kAdjacent, 15, false, {11, 10, 36, 18, 82, 64}},
    {"EmptyCityOf1200UnderRevision22", 22, cityOf1200, kRivalCityHex, 0, false, {10, 9, 18, 0, 100, 66}},
    {"EmptyCityOf1200UnderRevision12", 12, cityOf1200, kRivalCityHex, 0, false, {10, 9, 18, 0, 100, 66}},
    {"EmptyCityOf1200UnderRevision10", 10, cityOf1200, kRivalCityHex, 0, false, {10, 9, 18, 14, 86, 66}},
    {"EmptyCityOf1200UnderRevision6", 6, cityOf1200, kRivalCityHex, 0, false, {10, 9, 18, 14, 86, 66}},
    {"EmptyCityOf1200UnderRevision1", 1, cityOf1200, kRivalCityHex, 0, false, {10, 9, 38, 10, 90, 46}},
    {"SiegeShipFromTheSeaTakesNoAnswerAndStopsAtOne", 10,
     [](SimulationState& s) {
         // The population is set directly because cityOf1200 would also place a Warband under the
         // attacker's id.
         setPopulation(s, kRivalCity, 1200);
         placeUnit(s, kAttacker, kCombatPlayer, SiegeShip, kBesiegerHex);
     },
     kRivalCityHex, 0, false, {25, 9, 83, 0, 100, 1}},
    {"GarrisonTieGoesToTheLowerId", 22,
     [](SimulationState& s) {
         cityOf1200(s);
         // Both units add their full 10 to the city's own 9, giving 29. They would answer equally
         // hard, so the lower id, 11, is chosen.
         placeUnit(s, 11, kCombatRival, Warband, kRivalCityHex);
         placeUnit(s, 12, kCombatRival, Warband, kRivalCityHex);
     },
     kRivalCityHex, 0, false, {10, 29, 1, 18, 82, 83, 11}},
    {"StrongestGarrisonUnitAnswers", 22,
     [](SimulationState& s) {
         cityOf1200(s);
         // At half health this Warband adds 7 rather than 10, so the defense is 9 + 7 + 10 = 26.
         // The healthy unit answers although its id is higher: strength is weighed before id.
         placeUnit(s, 11, kCombatRival, Warband, kRivalCityHex).health = 50;
         placeUnit(s, 12, kCombatRival, Warband, kRivalCityHex);
     },
     kRivalCityHex, 0, false, {10, 26, 2, 18, 82, 82, 12}},
    {"GarrisonWithoutReactionsStaysSilent", 12,
     [](SimulationState& s) {
         cityOf1200(s);
         // Without a reaction the unit cannot answer, yet it still adds its 10 to the defense: 9 +
         // 10 = 19.
         placeUnit(s, 11, kCombatRival, Warband, kRivalCityHex).reactions = 0;
     },
     kRivalCityHex, 0, false, {10, 19, 4, 0, 100, 80}},
    {"GarrisonBeyondItsReachStaysSilent", 22,
     [](SimulationState& s) {
         setPopulation(s, kRivalCity, 1200);
         placeUnit(s, kAttacker, kCombatPlayer, Archer, kBombardHex);
         // The Archer strikes from farther than a Warband can reach, so the garrison counts
         // towards the 19 defense but deals nothing back.
         placeUnit(s, 11, kCombatRival, Warband, kRivalCityHex);
     },
     kRivalCityHex, 0, false, {8, 19, 5, 0, 100, 79}},
    {"GarrisonArcherAnswersFromRange", 22,
     [](SimulationState& s) {
         setPopulation(s, kRivalCity, 1200);
         placeUnit(s, kAttacker, kCombatPlayer, Archer, kBombardHex);
         // Archer against Archer is 8 against 8, which gives the same answer of 18 as two equal
         // Warbands.
         placeUnit(s, 11, kCombatRival, Archer, kRivalCityHex);
     },
     kRivalCityHex, 0, false, {8, 17, 6, 18, 82, 78, 11}},
    {"GarrisonArcherOutOfRoundsStaysSilent", 22,
     [](SimulationState& s) {
         setPopulation(s, kRivalCity, 1200);
         placeUnit(s, kAttacker, kCombatPlayer, Archer, kBombardHex);
         // Running out of ammunition silences the answer only; the defense stays at 17, as in the
         // row above.
         placeUnit(s, 11, kCombatRival, Archer, kRivalCityHex).ammunition = 0;
     },
     kRivalCityHex, 0, false, {8, 17, 6, 0, 100, 78}},
    {"CatapultNeverAnswersForItsCity", 22,
     [](SimulationState& s) {
         cityOf1200(s);
         // The Catapult adds 6 to the city's 9 for a defense of 15, but is not picked to answer
         // even from a full supply of reactions.
         placeUnit(s, 11, kCombatRival, Catapult, kRivalCityHex);
     },
     kRivalCityHex, 0, false, {10, 15, 6, 0, 100, 78}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Attacks, AttackForecasts, ::testing::ValuesIn(kForecasts),
                         [](const ::testing::TestParamInfo<ForecastCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(Attacks, ACityThatTakesNoDamageDoesNotAnswer) {
    SimulationState state = combatCampaign(22);
    setPopulation(state, kRivalCity, 6000);
    // One point of health against a city of 6000 with a garrison brings the damage down to zero.
    // The garrison could otherwise answer, so a zero counter here comes from the harmless strike
    // and not from a lack of defenders.
    placeUnit(state, kAttacker, kCombatPlayer, Warband, kBesiegerHex).health = 1;
    placeUnit(state, 11, kCombatRival, Warband, kRivalCityHex);

    const std::optional<AttackForecast> f = state.forecastAttack(kCombatPlayer, {kAttacker, kRivalCityHex});

    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->damage, 0);
    EXPECT_EQ(f->counterDamage, 0);
    EXPECT_EQ(f->responder, 0u);
    EXPECT_FALSE(f->responderReacts);
}

TEST(Attacks, StrengthAndResponseFollowHealthAndTiers) {
    struct Row {
        std::uint32_t strength;
        std::int32_t health;
        std::uint32_t effective;
    };
    // Health is held between 0 and 100, and strength falls to half at zero. At 50 health 13 keeps
    // three quarters, 9.75, cut to 9; a strength of 1 would be cut to 0 but is kept at 1.
    for (const Row& row :
         {Row{10, 100, 10}, Row{10, 0, 5}, Row{10, -40, 5}, Row{10, 250, 10}, Row{1, 0, 1}, Row{13, 50, 9}}) {
        EXPECT_EQ(effectiveStrength(row.strength, row.health), row.effective)
            << row.strength << " " << row.health;
    }
    // Equal strengths at scale 60: 18 when penetrated, then 9, then 2, then nothing.
    EXPECT_EQ(responseDamage(10, 10, 0, 0, 60), 18);
    EXPECT_EQ(responseDamage(10, 10, 0, 1, 60), 9);
    EXPECT_EQ(responseDamage(10, 10, 0, 2, 60), 2);
    EXPECT_EQ(responseDamage(10, 10, 0, 3, 60), 0);
    // A scale above 100 or a strength above 1000 gives no damage at all instead of being pulled
    // back into range.
    EXPECT_EQ(responseDamage(10, 10, 0, 0, 101), 0);
    EXPECT_EQ(responseDamage(1001, 10, 0, 0, 60), 0);
    // The scale of 100 itself is still accepted, which places the limit between this call and the
    // one with 101.
    EXPECT_EQ(responseDamage(100, 10, 0, 0, 100), 90);
}

} // namespace
} // namespace tavro::test
