/*
 * Checks how a turn of production moves settlement projects forward and what happens when one
 * reaches its cost. Helpers put a town at a known output and progress, productionTurn or an
 * end-turn command runs, and the tests compare the town, the units, the events and the ledger.
 * They cover points left over, the rival's pace, units, ships and caravans with no room, the tile
 * a Farm takes, and Farms that lose their last tile. Several tables repeat a case under different
 * revisions because the outcome depends on the rules in force. States are also saved and loaded to
 * show that they remain valid.
 */
#include "Play/Settlements/SettlementOrderFixtures.h"
#include "Support/ScriptedGameChecks.h"

#include "Play/TurnEnd/TurnEndPreflight.h"
#include "Rules/SettlementProjects.h"
#include "Rules/UnitKinds.h"
#include "State/NewUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tavro::test {
namespace {

constexpr auto P = [](SettlementProject project) { return static_cast<std::uint8_t>(project); };

// 900 people at happiness 55 make 5 points a turn.
void workAt(SimulationState& state, EntityId settlement, std::uint8_t project, std::uint32_t progress,
            std::uint32_t people = 900) {
    Settlement& s = settlementNamed(state, settlement);
    s.project = project;
    s.projectProgress = progress;
    // Happiness is always reset to 55, so a test that wants another value must set it after
    // calling this helper.
    s.happiness = 55;
    setPopulation(state, settlement, people);
}

// Appends units directly, so a hex can be filled to or beyond the limit that deployment has to
// respect.
void addUnits(SimulationState& state, EntityId owner, HexCoord hex, UnitKind kind, int count) {
    for (int i = 0; i < count; ++i) {
        state.units().push_back(newUnitRecord(state.allocateEntityId(), owner, hex, kind));
    }
}

// Counts one polity's units only, so foreign units on the hex do not affect the result.
std::size_t unitsOn(const SimulationState& state, EntityId owner, HexCoord hex) {
    std::size_t count = 0;
    for (const Unit& unit : state.units()) {
        count += unit.ownerPolity == owner && unit.location == hex ? 1 : 0;
    }
    return count;
}

struct Overshoot {
    const char* name;
    GameplayRevision revision;
    std::uint32_t progress;
    std::uint32_t reserve;
    // The reserve never passes 40: 38 + 5 would be 43 and stops there. From 15 points the gain of
    // 9 lands exactly on 24, so a reserve of 7 is unchanged. At revision 8 the 5 spare points are
    // lost.
    std::uint32_t reserveAfter;
};

// A Market (24) at 20 points gains 9 (1500 people, happiness 90): 5 points spill over.
const Overshoot kOvershoots[] = {
    {"SpillsIntoTheReserve", 9, 20, 0, 5},
    {"ReserveStaysAtItsCap", 22, 20, 38, 40},
    {"ExactCompletionSpillsNothing", 22, 15, 7, 7},
    {"NoReserveBeforeCitySpecialization", 8, 20, 0, 0},
};

class ProductionOvershoot : public ::testing::TestWithParam<Overshoot> {};

TEST_P(ProductionOvershoot, GoesToTheReserveUpToItsCap) {
    const Overshoot& c = GetParam();
    SimulationState state = midGameCampaign(c.revision);
    workAt(state, kCapital, P(SettlementProject::Market), c.progress, 1500);
    Settlement& capital = settlementNamed(state, kCapital);
    // Set after workAt, which would otherwise put it back to 55 and lower the output.
    capital.happiness = 90;
    capital.productionReserve = c.reserve;
    expectDecodesToSameBytes(state);
    // The table's numbers hold only for an output of 9, so the test stops here if the population
    // or happiness rules give something else.
    ASSERT_EQ(state.settlementProduction(capital), 9u);

    state.productionTurn();
    const Settlement& after = settlementNamed(state, kCapital);
    EXPECT_EQ(after.project, 0u);
    EXPECT_EQ(after.projectProgress, 0u);
    EXPECT_TRUE(after.marketMarker);
    EXPECT_EQ(after.productionReserve, c.reserveAfter);
    const auto* completed = lastEventOf<ProjectCompletedEvent>(state);
    ASSERT_NE(completed, nullptr);
    // The event reports the full cost and the turn's whole output, not the 4 points that were
    // actually needed.
    EXPECT_EQ(*completed, (ProjectCompletedEvent{completed->sequence, kCapital, P(SettlementProject::Market),
                                                 0, after.location, 24, 9}));
    // The Market's builder is on record.
    const TreasuryLedgerLine& line = state.treasuryLedger().back();
    // The fixture already holds two ledger lines, so this is number 3. Building moves no gold, so
    // the amount is 0 and the balance is the current one.
    EXPECT_EQ(line, (TreasuryLedgerLine{3, completed->sequence, kPlayer, 20,
                                        static_cast<std::uint8_t>(TreasuryLedgerKind::MarketBuilt), 0,
                                        state.treasuryBalance(kPlayer), kCapital, 0, 0}));
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(Overshoots, ProductionOvershoot, ::testing::ValuesIn(kOvershoots),
                         [](const auto& info) { return std::string(info.param.name); });

// One difficulty and population, with the points the rival's town should gain in a single turn.
struct Pace {
    std::uint8_t difficulty;
    std::uint32_t people;
    std::uint32_t rivalGain;
};

TEST(ProductionTurn, TheRivalsTownsWorkAtTheDifficultysPaceInASkirmish) {
    // The pace is applied in whole numbers and the fraction is dropped: 10 / 3 gives 3 and 15 / 2
    // gives 7. A result of 0 is raised to 1, so a working town always advances.
    const Pace cases[] = {
        {1, 900, 3}, // Easy 2 x 5 / 3
        {2, 900, 5}, // Standard
        {3, 900, 7}, // Hard 3 x 5 / 2
        {4, 900, 2}, // Chill 5 / 2
        {4, 1, 1},   // one point halved is raised to one point again
        {1, 1, 1},   // two thirds of one point too
    };
    for (const Pace& c : cases) {
        SimulationState state = midGameCampaign(22);
        state.matchDifficulty() = c.difficulty;
        // A Monument needs 40 points, so nothing completes within the turn and the progress from 0
        // is the gain itself.
        workAt(state, kRivalTown, P(SettlementProject::Monument), 0, c.people);
        settlementNamed(state, kRivalTown).defense = 40;
        workAt(state, kCapital, P(SettlementProject::Monument), 0);
        // Must follow workAt, which sets happiness to 55. At 0 the single inhabitant yields the
        // one point that the last two rows scale down.
        if (c.people == 1) {
            settlementNamed(state, kRivalTown).happiness = 0; // 0 + 2 - 1
        }
        expectDecodesToSameBytes(state);
        state.productionTurn();
        EXPECT_EQ(settlementNamed(state, kRivalTown).projectProgress, c.rivalGain)
            << int{c.difficulty} << " " << c.people;
        EXPECT_EQ(settlementNamed(state, kCapital).projectProgress, 5u) << "the player's pace is its own";
        expectDecodesToSameBytes(state);
    }
}

struct PacedCompletion {
    std::uint8_t difficulty;
    std::uint32_t progress; // of 12, gaining 5 at the Standard pace
    std::uint64_t completions;
};

TEST(ProductionTurn, TheEndTurnPreflightCountsTheRivalsCompletionsAtItsPace) {
    // The first two rows fail if the rival's pace is ignored. Hard gains 7, so 6 + 7 = 13
    // completes where 6 + 5 = 11 would not; Easy gains 3, so 8 + 3 = 11 falls short where 8 + 5 =
    // 13 would complete. The Standard rows mark the edge: 7 + 5 = 12 completes and 6 + 5 = 11 does
    // not.
    const PacedCompletion cases[] = {{3, 6, 1}, {1, 8, 0}, {2, 7, 1}, {2, 6, 0}};
    for (const PacedCompletion& c : cases) {
        SimulationState state = midGameCampaign(22);
        state.matchDifficulty() = c.difficulty;
        workAt(state, kRivalTown, P(SettlementProject::Warband), c.progress);
        settlementNamed(state, kRivalTown).defense = 40;
        // The forecast is taken before the turn is ended, while the state still holds the progress
        // it has to predict from.
        const SettlementDryRun run = runSettlementDryRun(state);
        ASSERT_FALSE(state.applyCommand(Command{kPlayer, EndTurnPayload{}}).rejection.has_value());
        EXPECT_EQ(run.completions, c.completions) << int{c.difficulty} << " " << c.progress;
        // A Warband creates a unit, so each completion here is also one that needs a new entity
        // id.
        EXPECT_EQ(run.creatingCompletions, c.completions);
        // This counts completions in every town, so it also relies on the capital's own Warband
        // staying unfinished this turn.
        EXPECT_EQ(countEvents<ProjectCompletedEvent>(state), c.completions);
        expectDecodesToSameBytes(state);
    }
}

TEST(ProductionTurn, AWarbandIsTrainedOnTheTownsHexAndSeesAroundIt) {
    SimulationState state = midGameCampaign(22);
    workAt(state, kCapital, P(SettlementProject::Warband), 10);
    // Read before the turn, because the trained unit takes the next free id.
    const EntityId id = state.nextEntityId();
    state.productionTurn();
    const Unit* trained = findUnit(state.units(), id);
    ASSERT_NE(trained, nullptr);
    // Comparing with a fresh record shows that the unit starts with nothing changed, standing on
    // the town's own hex.
    EXPECT_EQ(*trained, newUnitRecord(id, kPlayer, {0, 0}, UnitKind::Warband));
    EXPECT_EQ(state.nextEntityId(), id + 1);
    EXPECT_EQ(settlementNamed(state, kCapital).project, 0u);
    // 10 + 5 = 15 against a cost of 12 leaves 3 points for the reserve.
    EXPECT_EQ(settlementNamed(state, kCapital).productionReserve, 3u);
    const auto* completed = lastEventOf<ProjectCompletedEvent>(state);
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(*completed, (ProjectCompletedEvent{completed->sequence, kCapital, 1, id, {0, 0}, 12, 5}));
    expectDecodesToSameBytes(state);
}

struct Blocked {
    const char* name;
    GameplayRevision revision;
    EntityId owner;
    int frontline; // units of the owner already on the town's hex
    bool deploys;
    // Checked only where the unit cannot deploy; the rows that deploy leave the loop first, and
    // their 0 is not used.
    std::uint32_t progressWhenBlocked;
};

// The limit of three frontline units on a hex appears between revisions 12 and 13. At revision 22
// the player's town accepts a fourth but not a fifth, while the rival's town still stops at three.
const Blocked kBlocked[] = {
    {"ThreeFrontlineFillTheSlot", 13, kPlayer, 3, false, 12},
    {"BeforeOrganizedWarfareAnyNumberShare", 12, kPlayer, 5, true, 0},
    {"ThePlayersTownHoldsAFourth", 22, kPlayer, 3, true, 0},
    {"ButNeverAFifth", 22, kPlayer, 4, false, 12},
    {"TheRivalKeepsToTheLimit", 22, kRival, 3, false, 12},
};

class BlockedDeployment : public ::testing::TestWithParam<Blocked> {};

TEST_P(BlockedDeployment, ParksAtCostAndRetriesEachTurn) {
    const Blocked& c = GetParam();
    SimulationState state = midGameCampaign(c.revision);
    const EntityId town = c.owner == kPlayer ? kCapital : kRivalTown;
    const HexCoord hex = settlementNamed(state, town).location;
    // One point short of 12, so the project reaches its cost on the first turn even at the slowest
    // pace, and only the hex decides the result.
    workAt(state, town, P(SettlementProject::Warband), 11);
    settlementNamed(state, town).defense = 40;
    addUnits(state, c.owner, hex, UnitKind::Warband, c.frontline);
    // Counted from the state rather than taken from the row, so any units the fixture itself
    // placed there are included.
    const std::size_t before = unitsOn(state, c.owner, hex);

    // The second pass shows that a parked project tries again without harm: progress stays at the
    // cost, nothing flows into the reserve and no completion is reported.
    for (int turn = 0; turn < 2; ++turn) {
        state.productionTurn();
        const Settlement& settlement = settlementNamed(state, town);
        if (c.deploys) {
            EXPECT_EQ(unitsOn(state, c.owner, hex), before + 1);
            EXPECT_EQ(settlement.project, 0u);
            // The project is finished and cleared, so a second turn would have nothing left to
            // deploy.
            break;
        }
        EXPECT_EQ(unitsOn(state, c.owner, hex), before);
        EXPECT_EQ(settlement.project, P(SettlementProject::Warband));
        EXPECT_EQ(settlement.projectProgress, c.progressWhenBlocked);
        EXPECT_EQ(settlement.productionReserve, 0u);
        EXPECT_EQ(countEvents<ProjectCompletedEvent>(state), 0u);
        expectDecodesToSameBytes(state);
    }
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(Deployments, BlockedDeployment, ::testing::ValuesIn(kBlocked),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProductionTurn, AShipBerthsOnTheFirstFreeOceanNeighbourAndWaitsWhenForeignersHoldThemAll) {
    for (const GameplayRevision revision : {12, 22}) {
        SimulationState state = coastalCampaign(revision);
        // One point below the galley's cost of 16, so it is ready to launch in the next production
        // turn.
        workAt(state, kRivalTown, P(SettlementProject::WarGalley), 15);
        const Settlement& town = settlementNamed(state, kRivalTown);
        std::vector<HexCoord> berths;
        for (const HexCoord h : hexNeighbours(town.location)) {
            if (state.worldMap().surfaceAt(h)->terrainClass == kTerrainOcean) {
                berths.push_back(h);
            }
        }
        // The crowded case needs at least one berth taken and one left free.
        ASSERT_GE(berths.size(), 2u);
        // Ships take the free berth with the lowest tile index, which need not be the order in
        // which the neighbours are listed, so the expected berths are sorted the same way.
        std::sort(berths.begin(), berths.end(), [&](HexCoord a, HexCoord b) {
            return *state.worldMap().tileIndex(a) < *state.worldMap().tileIndex(b);
        });

        // Each of the three situations works on its own copy, so a ship launched in one cannot
        // take a berth in the next.
        SimulationState open = state;
        const EntityId id = open.nextEntityId();
        open.productionTurn();
        const Unit* galley = findUnit(open.units(), id);
        ASSERT_NE(galley, nullptr);
        EXPECT_EQ(*galley, newUnitRecord(id, kRival, berths.front(), UnitKind::WarGalley));
        expectDecodesToSameBytes(open);

        // Foreign ships on every berth but the last: the last one is taken.
        SimulationState crowded = state;
        for (std::size_t i = 0; i + 1 < berths.size(); ++i) {
            addUnits(crowded, kPlayer, berths[i], UnitKind::WarGalley, 1);
        }
        const EntityId next = crowded.nextEntityId();
        crowded.productionTurn();
        ASSERT_NE(findUnit(crowded.units(), next), nullptr);
        EXPECT_EQ(findUnit(crowded.units(), next)->location, berths.back());

        SimulationState blocked = state;
        // With the last berth taken as well, the ship has nowhere to go and the unit count must
        // stay as it is.
        for (const HexCoord h : berths) {
            addUnits(blocked, kPlayer, h, UnitKind::WarGalley, 1);
        }
        const std::size_t units = blocked.units().size();
        blocked.productionTurn();
        EXPECT_EQ(blocked.units().size(), units);
        // Before organized warfare a blocked project falls back a point short of its cost.
        EXPECT_EQ(settlementNamed(blocked, kRivalTown).projectProgress, revision == 12 ? 15u : 16u);
    }
}

TEST(ProductionTurn, ATrainedUnitRevealsWhatItSees) {
    // The town already sees farther than any unit, so the knowledge is wiped to show the unit's own sight.
    SimulationState state = coastalCampaign(22);
    workAt(state, kRivalTown, P(SettlementProject::WarGalley), 15);
    // The last knowledge entry is the rival's, as the replacement below assumes.
    KnownTileSet& known = state.polityKnowledge().back();
    known = KnownTileSet(kRival, state.worldMap());
    const EntityId id = state.nextEntityId();
    state.productionTurn();
    const Unit* galley = findUnit(state.units(), id);
    ASSERT_NE(galley, nullptr);
    const auto sight = unitKindSight(galley->kind);
    // With a sight of 0 the comparison below would cover little more than the ship's own tile.
    ASSERT_GT(sight, 0u);
    state.worldMap().forEachTile([&](HexCoord h) {
        // Checked in both directions: each tile within sight must be known and each tile beyond it
        // must not. This also shows that a production turn does not add the town's wider view
        // again.
        EXPECT_EQ(state.polityKnowledge().back().contains(state.worldMap(), h),
                  hexDistance(h, galley->location) <= sight)
            << formatHexCoord(h);
    });
}

TEST(ProductionTurn, BuildingsSetTheirMarkerAndAFarmTakesTheFirstFreeTileInOrder) {
    SimulationState state = midGameCampaign(22);
    workAt(state, kCapital, P(SettlementProject::Storehouse), 17);
    // One point short of the Monument's 40, so it completes at whatever pace the rival works.
    workAt(state, kRivalTown, P(SettlementProject::Monument), 39);
    settlementNamed(state, kRivalTown).defense = 40;
    state.productionTurn();
    EXPECT_TRUE(settlementNamed(state, kCapital).storehouseMarker);
    EXPECT_TRUE(settlementNamed(state, kRivalTown).monumentMarker);
    EXPECT_EQ(countEvents<ProjectCompletedEvent>(state), 2u);
    expectDecodesToSameBytes(state);

    // The capital farms (1, -1) and (-1, 1); its free tiles by r then q begin with (0, -1).
    workAt(state, kCapital, P(SettlementProject::Farm), 13);
    state.productionTurn();
    // The new farm stands in front of the two older ones: the list is kept sorted by r and then q,
    // not by the order of laying.
    const std::vector<HexCoord> farms{{0, -1}, {1, -1}, {-1, 1}};
    EXPECT_EQ(settlementNamed(state, kCapital).farms, farms);
    const auto* completed = lastEventOf<ProjectCompletedEvent>(state);
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->location, (HexCoord{0, -1}));
    EXPECT_EQ(completed->project, P(SettlementProject::Farm));
    expectDecodesToSameBytes(state);
}

TEST(ProductionTurn, ACaravanHeldBackByTheLimitWaitsAtItsCost) {
    SimulationState state = midGameCampaign(20);
    // 15 + 5 would be 20, but while the caravan is held back the progress must stop at the cost of
    // 16.
    workAt(state, kCapital, P(SettlementProject::SupplyCaravan), 15);
    // Ids 100 to 163 fill the limit of 64 caravans exactly.
    for (EntityId id = 100; id < 164; ++id) {
        state.supplyCaravans().push_back(
            SupplyCaravan{.caravan = id, .ownerPolity = kPlayer, .sourceSettlement = 0, .destination = {}});
    }
    const std::size_t events = state.domainEvents().size();
    // Called directly first, completion must report false and leave no event behind; the
    // production turn below then has to cope with that same refusal.
    EXPECT_FALSE(state.completeSettlementProject(kCapital, 5));
    EXPECT_EQ(state.domainEvents().size(), events);
    state.productionTurn();
    EXPECT_EQ(settlementNamed(state, kCapital).project, P(SettlementProject::SupplyCaravan));
    EXPECT_EQ(settlementNamed(state, kCapital).projectProgress, 16u);
    EXPECT_EQ(state.domainEvents().size(), events);
    // A caravan waiting at its cost reads back (the stand-in caravans above would not).
    state.supplyCaravans().clear();
    expectDecodesToSameBytes(state);
}

// A second town of the player at (2, 0): it and the capital share (1, 0), the only tile either has left.
void twoFarmsForOneTile(SimulationState& state) {
    const EntityId town = state.allocateEntityId();
    const EntityId group = state.allocateEntityId();
    // Taken as a copy, so the second town starts with the capital's ruler and population and
    // differs only in the fields set below.
    Settlement second = settlementNamed(state, kCapital);
    second.id = town;
    second.location = {2, 0};
    // Five of the six neighbours of (2, 0); the one left out is (1, 0).
    second.farms = {{2, -1}, {3, -1}, {3, 0}, {1, 1}, {2, 1}};
    state.settlements().push_back(second);
    // The town's people also exist as a group on its hex, tied to it by id and equal in number to
    // the copied population.
    state.populationGroups().push_back(PopulationGroup{group, {2, 0}, second.population, 1, 1, 1, town});
    // The capital is looked up again because push_back may have moved the settlements in memory.
    settlementNamed(state, kCapital).farms = {{0, -1}, {1, -1}, {-1, 0}, {-1, 1}, {0, 1}};
}

struct FarmRace {
    const char* name;
    GameplayRevision revision;
    std::uint32_t capitalProgress; // the capital goes first
    std::uint32_t secondProgress;
    // When set, the losing town still shows its Farm after the first turn and stops only in the
    // second.
    bool loserWaits;            // its Farm is kept for its own next step
    std::uint32_t loserReserve; // 2 before, and the progress it had when it stopped
};

// A town that stops before its own step keeps 2 + 4 = 6. A capital that has already gained its 5
// points keeps 2 + 4 + 5 = 11. Revision 21 leaves it waiting until its next step, where it stops
// without gaining again, so the total is still 11. Revision 20 stops it in the same turn.
const FarmRace kFarmRaces[] = {
    {"TheFirstTakesTheTileAndTheSecondStops", 22, 13, 4, false, 6},
    {"TheFirstTakesTheTileAndTheSecondStopsBeforeTheStopRules", 20, 13, 4, false, 6},
    // The capital has gained its 5 points before the second town takes the tile.
    {"TheSecondTakesItAndTheFirstWaitsForItsStep", 21, 4, 13, true, 11},
    {"TheSecondTakesItAndTheFirstStopsAtOnceBeforeTheStopRules", 20, 4, 13, false, 11},
};

class FarmRaceTest : public ::testing::TestWithParam<FarmRace> {};

TEST_P(FarmRaceTest, AFarmLeftWithoutATileStopsAndKeepsItsProgress) {
    const FarmRace& c = GetParam();
    SimulationState state = midGameCampaign(c.revision);
    twoFarmsForOneTile(state);
    // The helper appends the new town, so it is the last one in the list.
    const EntityId second = state.settlements().back().id;
    workAt(state, kCapital, P(SettlementProject::Farm), c.capitalProgress);
    workAt(state, second, P(SettlementProject::Farm), c.secondProgress);
    settlementNamed(state, second).productionReserve = 2;
    settlementNamed(state, kCapital).productionReserve = 2;
    expectDecodesToSameBytes(state);

    state.productionTurn();
    // The town starting at 13 finishes its 14-point Farm this turn and takes the tile, while the
    // one at 4 cannot.
    const bool capitalFirst = c.capitalProgress > c.secondProgress;
    const EntityId winner = capitalFirst ? kCapital : second;
    const EntityId loser = capitalFirst ? second : kCapital;
    EXPECT_EQ(settlementNamed(state, winner).farms.size(), 6u);
    if (c.loserWaits) {
        EXPECT_EQ(settlementNamed(state, loser).project, P(SettlementProject::Farm));
        // Its progress has not been moved to the reserve yet; that happens only when the project
        // stops.
        EXPECT_EQ(settlementNamed(state, loser).productionReserve, 2u);
        expectDecodesToSameBytes(state);
        state.productionTurn();
    }
    const Settlement& stopped = settlementNamed(state, loser);
    EXPECT_EQ(stopped.project, 0u);
    EXPECT_EQ(stopped.projectProgress, 0u);
    EXPECT_EQ(stopped.productionReserve, c.loserReserve);
    EXPECT_EQ(stopped.farms.size(), 5u);
    const auto* halted = lastEventOf<ProjectBegunEvent>(state);
    ASSERT_NE(halted, nullptr);
    // Stopping is announced with the event for beginning a project: the new project is 0 and the
    // Farm follows as the one given up.
    EXPECT_EQ(*halted, (ProjectBegunEvent{halted->sequence, loser, 0, P(SettlementProject::Farm), 0, 0, 0}));
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(Races, FarmRaceTest, ::testing::ValuesIn(kFarmRaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProductionTurn, AFarmWithoutATileStopsInsteadOfFailingUnderTheOlderRevisions) {
    for (const GameplayRevision revision : {1, 9, 20, 21}) {
        SimulationState state = midGameCampaign(revision);
        workAt(state, kCapital, P(SettlementProject::Farm), 13);
        // All six neighbours of the capital are farmed, so there is no tile for another Farm.
        settlementNamed(state, kCapital).farms = {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}};
        EXPECT_NO_THROW(state.productionTurn()) << int{revision};
        const Settlement& capital = settlementNamed(state, kCapital);
        EXPECT_EQ(capital.project, 0u);
        EXPECT_EQ(capital.farms.size(), 6u);
        // The reserve holds the progress once the rules keep one.
        EXPECT_EQ(capital.productionReserve, revision >= 9 ? 13u : 0u);
        EXPECT_EQ(countEvents<ProjectCompletedEvent>(state), 0u);
        expectDecodesToSameBytes(state);
    }
}

TEST(ProductionTurn, EndingTurnsTrainsTheCapitalsWarband) {
    SimulationState state = midGameCampaign(22);
    expectDecodesToSameBytes(state);
    // Copied before any turn runs, since the final checks compare with the town as it was at the
    // start.
    const Settlement capital = settlementNamed(state, kCapital);
    ASSERT_EQ(capital.project, P(SettlementProject::Warband));
    std::optional<EntityId> trained;
    // The Warband begins with 7 points left, so twelve turns are enough even at one point a turn,
    // and the limit keeps a stalled project from looping forever.
    for (int turn = 0; turn < 12 && !trained; ++turn) {
        const EntityId next = state.nextEntityId();
        ASSERT_FALSE(state.applyCommand(Command{kPlayer, EndTurnPayload{}}).rejection.has_value());
        expectDecodesToSameBytes(state);
        for (const DomainEvent& event : state.domainEvents()) {
            const auto* completed = std::get_if<ProjectCompletedEvent>(&event);
            if (completed != nullptr && completed->settlement == kCapital) {
                trained = completed->createdEntity;
                // Only a lower bound, because ending a turn can hand out other ids before the
                // Warband gets its own.
                EXPECT_GE(*trained, next);
            }
        }
    }
    ASSERT_TRUE(trained.has_value());
    const Unit* warband = findUnit(state.units(), *trained);
    ASSERT_NE(warband, nullptr);
    EXPECT_EQ(warband->ownerPolity, kPlayer);
    EXPECT_EQ(warband->location, capital.location);
    EXPECT_EQ(warband->kind, static_cast<std::uint8_t>(UnitKind::Warband));
    // The loop ends on the turn of completion, so the capital has not been given another project
    // yet.
    EXPECT_EQ(settlementNamed(state, kCapital).project, 0u);
}

} // namespace
} // namespace tavro::test
