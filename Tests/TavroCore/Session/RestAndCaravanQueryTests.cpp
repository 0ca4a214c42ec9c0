/*
 * Holds the rest forecasts and the caravan overview against the simulation they describe. Sessions
 * are built through commands, and a state taken from them is then edited directly where a test
 * needs worn units or a moved one. Most forecast tests end by handing the state to a shared helper
 * that ends the turn and compares each unit with its forecast, while the caravan test runs one
 * query before and after the town comes into view.
 */
#include "SessionFixtures.h"

#include "Rules/UnitKinds.h"
#include "Session/CampaignSessionState.h"
#include "Session/RealmQueryBuild.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"
#include "Support/ScriptedGameChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace tavro {
namespace {

using test::commit;
using test::kSessionPlayer;

using test::heldState;

// The player fields a warband and archers from the start; with a city founded where the settlers stand
// when asked.
CampaignSession armedSession(GameplayRevision revision, bool withCity) {
    CampaignSession session;
    EXPECT_EQ(session.create(test::kSessionSeed, kMostEventWindow), kSessionDone);
    EXPECT_EQ(commit(session, test::generateWorld(14)).rejected, 0);
    // The revision is what the callers vary: 22 brings the supply rules into the forecasts, 10
    // leaves them out.
    const MatchRules rules{3, 150, 1, 3, 3, revision};
    EXPECT_EQ(
        commit(session, Command{kSessionPlayer, SetupMatchPayload{12, CivilizationKind::Greece, 2, rules}})
            .rejected,
        0);
    if (withCity) {
        const HexCoord site = heldState(session).explorers().front().location;
        EXPECT_EQ(commit(session, Command{kSessionPlayer, FoundSettlementPayload{site}}).text(), "");
    }
    return session;
}

// The pointers lead into the state's own units, so they show later changes; copy a unit to keep
// its old values.
std::vector<const Unit*> playerUnits(const SimulationState& state) {
    std::vector<const Unit*> own;
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity == kSessionPlayer) {
            own.push_back(&unit);
        }
    }
    return own;
}

// Each forecast against what the next upkeep then does to its unit.
void expectUpkeepAsForecast(SimulationState& state) {
    // Forecasts and unit copies must be taken before the turn ends, since the upkeep changes the
    // units. A failed ASSERT leaves only this helper, and the calling test runs on.
    const std::vector<RestForecast> forecasts = restForecastsOf(state, kSessionPlayer);
    std::map<EntityId, Unit> before;
    for (const Unit* unit : playerUnits(state)) {
        before.emplace(unit->id, *unit);
    }
    ASSERT_EQ(forecasts.size(), before.size());
    ASSERT_FALSE(state.applyCommand(test::endTurn()).rejection);
    test::expectDecodesToSameBytes(state);
    for (const RestForecast& forecast : forecasts) {
        const Unit& was = before.at(forecast.unit);
        const Unit* now = findUnit(state.units(), forecast.unit);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(forecast.kind, was.kind);
        // Healing is capped at the maximum before the loss is taken, and the result never falls
        // below 1. A unit at the maximum with 5 to heal and 10 to lose ends 10 below the maximum,
        // not 5; one at health 5 with nothing to heal and 10 to lose ends at 1.
        EXPECT_EQ(now->health,
                  std::max<std::int32_t>(
                      std::min<std::int32_t>(was.health + static_cast<std::int32_t>(forecast.healInPosture),
                                             kMaxUnitHealth) -
                          forecast.nextUpkeepLoss,
                      1))
            << forecast.unit;
        // Forecasts carry an amount for units in other postures too, so it is held to the upkeep
        // only where the unit rested and its kind uses ammunition.
        if (was.posture == kPostureResting && unitKindUsesAmmunition(was.kind)) {
            EXPECT_EQ(now->ammunition, was.ammunition + forecast.ammunitionRestored) << forecast.unit;
        }
    }
}

TEST(RestForecasts, IsolationWithoutACityCostsHealthOnceTheGraceIsOver) {
    CampaignSession session = armedSession(22, false);
    SimulationState state = heldState(session);
    // Without this flag the test would also pass if four turns never got beyond the grace.
    bool lostHealth = false;
    for (int turn = 0; turn < 4; ++turn) {
        const std::vector<RestForecast> forecasts = restForecastsOf(state, kSessionPlayer);
        ASSERT_GE(forecasts.size(), 2u);
        for (const RestForecast& forecast : forecasts) {
            EXPECT_EQ(forecast.supplyRules, 1);
            EXPECT_EQ(forecast.supplyStatus, 2);
            EXPECT_EQ(forecast.isolationCause, 4);
            EXPECT_EQ(forecast.suppliedRange, 4);
            EXPECT_EQ(forecast.strainedRange, 6);
            EXPECT_EQ(forecast.graceTurns, 2);
            // The coming upkeep counts as one more isolated turn. With 1 turn so far, 1 + 1 is not
            // above the grace of 2 and nothing is lost; with 2 so far, 3 is above it and the unit
            // loses 10.
            EXPECT_EQ(forecast.nextUpkeepLoss, forecast.isolationTurns + 1 > 2 ? 10 : 0);
            lostHealth = lostHealth || forecast.nextUpkeepLoss != 0;
        }
        expectUpkeepAsForecast(state);
    }
    EXPECT_TRUE(lostHealth);
}

TEST(RestForecasts, HealingAndResupplyNearACityAreWhatTheUpkeepGives) {
    CampaignSession session = armedSession(22, true);
    SimulationState state = heldState(session);
    const std::vector<const Unit*> own = playerUnits(state);
    ASSERT_GE(own.size(), 2u);
    // The first formation rests; all are worn and the archers out of arrows.
    ASSERT_FALSE(state.applyCommand(Command{kSessionPlayer, RestPayload{own.front()->id}}).rejection);
    // Written straight into the state, without a command. With no ammunition left, the amount to
    // restore must be the kind's full load.
    for (Unit& unit : state.units()) {
        if (unit.ownerPolity == kSessionPlayer) {
            unit.health = 40;
            unit.ammunition = 0;
        }
    }
    test::expectDecodesToSameBytes(state);
    const std::vector<RestForecast> forecasts = restForecastsOf(state, kSessionPlayer);
    for (const RestForecast& forecast : forecasts) {
        const Unit& unit = *findUnit(state.units(), forecast.unit);
        EXPECT_EQ(forecast.supplyStatus, 0) << forecast.unit;
        EXPECT_EQ(forecast.healWhenResting, state.restHealing(kSessionPlayer, 0, kPostureResting));
        EXPECT_EQ(forecast.healInPosture, state.restHealing(kSessionPlayer, 0, unit.posture));
        EXPECT_EQ(forecast.ammunitionRestored, unitKindAmmunition(unit.kind));
    }
    expectUpkeepAsForecast(state);
}

TEST(RestForecasts, AtFullHealthNothingHealsInEitherPosture) {
    for (const bool withCity : {false, true}) {
        CampaignSession session = armedSession(22, withCity);
        std::vector<RestForecast> forecasts;
        ASSERT_EQ(session.restForecasts(forecasts), kSessionDone);
        ASSERT_FALSE(forecasts.empty());
        for (const RestForecast& forecast : forecasts) {
            EXPECT_EQ(forecast.healInPosture, 0u);
            EXPECT_EQ(forecast.healWhenResting, 0u);
            EXPECT_EQ(forecast.ammunitionRestored, 0);
        }
    }
}

TEST(RestForecasts, WithoutSupplyRulesOnlyThePostureHeals) {
    CampaignSession session = armedSession(10, false);
    SimulationState state = heldState(session);
    for (Unit& unit : state.units()) {
        // 90 leaves room for the whole 10 that resting gives, so neither amount is cut short.
        unit.health = 90;
    }
    const std::vector<RestForecast> forecasts = restForecastsOf(state, kSessionPlayer);
    ASSERT_FALSE(forecasts.empty());
    for (const RestForecast& forecast : forecasts) {
        const Unit& unit = *findUnit(state.units(), forecast.unit);
        // Fields not set below keep their defaults, and whole forecasts are compared, so a supply
        // status or loss reported without supply rules fails here.
        RestForecast expected;
        expected.unit = unit.id;
        expected.kind = unit.kind;
        expected.healInPosture = 5;
        expected.healWhenResting = 10;
        expected.ammunitionRestored =
            static_cast<std::uint8_t>(unitKindAmmunition(unit.kind) - unit.ammunition);
        EXPECT_EQ(forecast, expected);
    }
}

TEST(CaravanOverview, ARivalCaravanIsSightedOnlyInSightAndTheOwnAlways) {
    CampaignSession session = armedSession(22, true);
    SimulationState state = heldState(session);
    const Settlement* city = nullptr;
    const Settlement* town = nullptr;
    // Sorted by owner into two pointers; if a side had several settlements, the last one would
    // win.
    for (const Settlement& settlement : state.settlements()) {
        (settlement.ownerPolity == kSessionPlayer ? city : town) = &settlement;
    }
    ASSERT_NE(city, nullptr);
    ASSERT_NE(town, nullptr);
    const EntityId rival = town->ownerPolity;
    const HexCoord townHex = town->location;
    state.spawnSupplyCaravan(city->id);
    state.spawnSupplyCaravan(town->id);
    ASSERT_EQ(state.supplyCaravans().size(), 2u);
    // A town already in view would show its caravan, and the hidden case below would prove
    // nothing.
    ASSERT_FALSE(state.isHexVisible(kSessionPlayer, townHex));

    const CaravanOverview hidden = caravanOverviewOf(state, kSessionPlayer);
    ASSERT_EQ(hidden.caravans.size(), 1u);
    EXPECT_EQ(hidden.caravans[0].caravan.ownerPolity, kSessionPlayer);
    ASSERT_EQ(hidden.sightings.size(), 1u);
    EXPECT_EQ(hidden.sightings[0].owner, kSessionPlayer);
    EXPECT_EQ(hidden.sightings[0].location,
              findExplorer(state.explorers(), hidden.sightings[0].caravan)->location.packed());
    EXPECT_EQ(hidden.camps.size(),
              std::ranges::count(state.supplyCamps(), kSessionPlayer, &SupplyCamp::ownerPolity));

    // A warband beside the rival's town sees its caravan.
    for (Unit& unit : state.units()) {
        // Only the first own unit moves, by a direct write, so no turn passes between the two
        // queries.
        if (unit.ownerPolity == kSessionPlayer) {
            unit.location = hexNeighbours(townHex)[0];
            break;
        }
    }
    ASSERT_TRUE(state.isHexVisible(kSessionPlayer, townHex));
    const CaravanOverview seen = caravanOverviewOf(state, kSessionPlayer);
    // Sight adds a sighting only; the rival's caravan still stays out of the player's own list.
    EXPECT_EQ(seen.caravans, hidden.caravans);
    ASSERT_EQ(seen.sightings.size(), 2u);
    const auto foreign = std::ranges::find(seen.sightings, rival, &CaravanSighting::owner);
    ASSERT_NE(foreign, seen.sightings.end());
    EXPECT_EQ(foreign->location, townHex.packed());
}

} // namespace
} // namespace tavro
