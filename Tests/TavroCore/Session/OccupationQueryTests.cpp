/*
 * Compares the complete occupation record of a settlement with one spelled out field by field, so
 * a value that appears where none is expected fails as well. Figures fixed by the rules are
 * written as numbers, while those that depend on the fixture's map are read back from the same
 * state.
 */
#include "Session/RealmQueryBuild.h"
#include "Support/CombatFixtures.h"
#include "Support/ScriptedGameChecks.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

using test::kCombatPlayer;
using test::kCombatRival;
using test::kRivalCity;

TEST(OccupationQuery, ACapturedCityWorksAtHalfRateWithResearchAndCommercePaused) {
    SimulationState state = test::combatCampaign(22);
    state.captureSettlement(kRivalCity, kCombatPlayer);
    test::expectDecodesToSameBytes(state);
    const Settlement& city = test::settlementIn(state, kRivalCity);
    const std::optional<OccupationRecord> record = state.occupationOf(kRivalCity);
    ASSERT_TRUE(record.has_value());

    const SettlementOccupation occupation = settlementOccupationOf(state, city);
    SettlementOccupation expected;
    expected.settlement = kRivalCity;
    expected.occupationRules = 1;
    expected.occupied = 1;
    expected.previousOwner = kCombatRival;
    expected.capturedTurn = record->capturedTurn;
    expected.recoveryLeft = record->recoveryTurns;
    expected.recoveryTotal = 8;
    // Taken from the state because the fixture decides whether a unit stands there. The last check
    // of this test fixes the garrisoned answer at 1.
    expected.garrisoned = state.isSettlementGarrisoned(kRivalCity) ? 1 : 0;
    expected.productionPercent = 50;
    expected.production = state.settlementProduction(city);
    expected.researchPaused = 1;
    expected.commercePaused = 1;
    expected.occupationUnrest = 15;
    EXPECT_EQ(occupation, expected);
    EXPECT_EQ(record->previousOwner, kCombatRival);

    // A formation of the new owner in the city garrisons it.
    test::placeUnit(state, 9, kCombatPlayer, UnitKind::Warband, city.location);
    EXPECT_EQ(settlementOccupationOf(state, city).garrisoned, 1);
}

TEST(OccupationQuery, AnUnoccupiedCityHasNoOccupationFigures) {
    // The two revisions lie on either side of 11, where the occupation rules begin: 10 expects
    // rules 0 and a recovery total of 0, and 22 expects 1 and 8.
    for (const GameplayRevision revision : {GameplayRevision{10}, GameplayRevision{22}}) {
        const SimulationState state = test::combatCampaign(revision);
        const Settlement& city = state.settlements().front();
        SettlementOccupation expected;
        expected.settlement = city.id;
        expected.occupationRules = revision >= 11 ? 1 : 0;
        expected.recoveryTotal = revision >= 11 ? 8 : 0;
        expected.productionPercent = 100;
        expected.production = state.settlementProduction(city);
        EXPECT_EQ(settlementOccupationOf(state, city), expected) << int(revision);
    }
}

} // namespace
} // namespace tavro
