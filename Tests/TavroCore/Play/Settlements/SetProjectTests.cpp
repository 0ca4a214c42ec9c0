/*
 * Checks the order that sets, switches or cancels a settlement's production project, under several
 * gameplay revisions. A table of orders fixes which refusal wins when more than one applies, and
 * what an accepted order reports in its event. A second table follows the points already produced:
 * how much moves into the new project, how much stays in reserve and how much is lost. Two further
 * tests cover the limit on supply caravans and the rounding of the remaining turns. Campaigns come
 * from shared fixtures and are edited directly before the order is issued, so the table rows do
 * not depend on one another.
 */
#include "Play/Settlements/SettlementOrderFixtures.h"
#include "Support/ScriptedGameChecks.h"

#include "Rules/SettlementProjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace tavro::test {
namespace {

using Setup = std::function<void(SimulationState&)>;

// Orders carry the project as a plain byte, so the table can also ask for 16, 250 or 255, which
// name no project. This converts the named ones.
constexpr auto P = [](SettlementProject project) { return static_cast<std::uint8_t>(project); };

// One order, the state it meets and the expected outcome. The fixture is built first and the setup
// edits it afterwards, so a setup can override what the fixture chose.
struct ProjectOrder {
    const char* name;
    GameplayRevision revision;
    EntityId issuer;
    EntityId settlement;
    std::uint8_t project;
    Setup setup;
    std::optional<std::uint32_t> reason; // empty: accepted
    std::string message;
    bool coastal = false; // on the small island, where the rival's town is coastal
};

const std::string kInvalidTail = " is invalid; choose a warband, an archer, a spearline, a swordband, a war "
                                 "galley, a siege ship, a storehouse, a monument, a farm, or a market";
// A project beyond the final era shares reason 46 with a missing art, so only the message tells
// the two refusals apart.
const std::string kBeyondEra = "this project belongs beyond the campaign's final era";

const Setup kNothing = [](SimulationState&) {};
const Setup kEnded = [](SimulationState& s) { s.matchOutcome() = kMatchPlayerLost; };
// An order that gets as far as writing its event is then refused with reason 9. A row that
// combines this with another fault and expects the other reason shows that the event check comes
// later.
const Setup kEventsExhausted = [](SimulationState& s) { s.nextDomainEventSequence() = kMostSequence; };
// Leaves the capital with no project, so that an order for project 0 finds nothing to cancel.
const Setup kIdle = [](SimulationState& s) {
    settlementNamed(s, kCapital).project = 0;
    settlementNamed(s, kCapital).projectProgress = 0;
};
Setup finalEra(std::uint8_t era) {
    return [era](SimulationState& s) { s.matchRules().finalEra = era; };
}
// The arts are copied into a vector because the array behind an initializer_list ends with the
// call, while the returned setup runs much later.
Setup masters(std::initializer_list<std::uint8_t> arts) {
    const std::vector<std::uint8_t> list(arts);
    return [list](SimulationState& s) {
        for (const std::uint8_t art : list) {
            master(s, kPlayer, {art});
        }
    };
}
// Runs a before b, so b wins where both write the same field.
Setup both(Setup a, Setup b) {
    return [a, b](SimulationState& s) {
        a(s);
        b(s);
    };
}
// Every first-ring tile of the capital taken: its two farms, the rest turned to sea.
const Setup kNoFreeNeighbour = [](SimulationState& s) {
    // With the capital at the origin, these four and the farms on {1, -1} and {-1, 1} make up the
    // whole first ring. The capital is still below six farms here, so the refusal comes from the
    // search for a tile and not from the farm limit.
    for (const HexCoord h : {HexCoord{1, 0}, HexCoord{0, -1}, HexCoord{-1, 0}, HexCoord{0, 1}}) {
        s.worldMap().setSurface(h, SurfaceTile{Fixed::fromRatio(-1, 2), kTerrainOcean});
    }
};
// Fills the whole first ring, so the limit of six and the lack of a free tile apply together; the
// expected message shows that the limit is reported.
const Setup kSixFarms = [](SimulationState& s) {
    settlementNamed(s, kCapital).farms = {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}};
};
// With the art mastered, farms may lie two steps away, as {0, -2} and {0, 2} do, and the limit
// rises above six. Eight is full, and the refusal then uses a different message from the one for
// six.
const Setup kEightFarms = [](SimulationState& s) {
    master(s, kPlayer, {kBoundaryStonesArt});
    settlementNamed(s, kCapital).farms = {{0, -2}, {0, -1}, {1, -1}, {-1, 0},
                                          {1, 0},  {-1, 1}, {0, 1},  {0, 2}};
};
// Sets all three markers at once, so the same setup serves the second storehouse, the second
// monument and both refused markets.
const Setup kMarkers = [](SimulationState& s) {
    Settlement& capital = settlementNamed(s, kCapital);
    capital.storehouseMarker = true;
    capital.monumentMarker = true;
    capital.marketMarker = true;
};

// Rows with two faults fix the order of the checks. AnotherPolitysTown asks for project 250 and
// gets 24, so ownership comes before the project number. GalleyInAnEraOneCampaign is inland too,
// yet the era is reported; at revision 15 the era is not looked at and the coast decides.
// MarketWithoutCoinageEvenWhenBuilt names the art before the existing market,
// FarmBeforeSameProject the farm limit before the repeated project, and SameProject gets 25
// although no event could be written.
const ProjectOrder kOrders[] = {
    // Who may order, and for which settlement.
    {"MatchEnded", 22, kPlayer, kCapital, 2, kEnded, 33,
     "the skirmish has ended; start a new match to issue gameplay commands"},
    {"NoSuchSettlement", 22, kPlayer, 99, 2, kNothing, 22, "settlement 99 does not exist"},
    {"LargestId", 22, kPlayer, kMostSequence, 2, kNothing, 22,
     "settlement 18446744073709551615 does not exist"},
    {"AnotherPolitysTown", 22, kPlayer, kRivalTown, 250, kNothing, 24,
     "settlement 4 is not ruled by polity 1"},
    // Project 0 cancels under the production reserve rules and is no project before them.
    {"CancelNothing", 22, kPlayer, kCapital, 0, kIdle, 25, "the settlement has no production to cancel"},
    {"CancelWithoutEventRoom", 22, kPlayer, kCapital, 0, kEventsExhausted, 9,
     "domain event sequence is at its maximum and cannot advance"},
    {"Cancel", 22, kPlayer, kCapital, 0, kNothing, std::nullopt, ""},
    {"CancelBeforeTheReserveRules", 21, kPlayer, kCapital, 0, kNothing, 25,
     "settlement project 0" + kInvalidTail},
    {"NoSuchProject", 22, kPlayer, kCapital, 16, kEventsExhausted, 25,
     "settlement project 16" + kInvalidTail},
    {"LastByte", 22, kPlayer, kCapital, 255, kNothing, 25, "settlement project 255" + kInvalidTail},
    // Projects the campaign's rules do not have.
    {"CatapultBeforeSiegeWarfare", 7, kPlayer, kCapital, P(SettlementProject::Catapult), kNothing, 58,
     "Catapult training requires Siege Warfare rules available when starting a new campaign; this campaign "
     "keeps its original rules"},
    {"SlingersBeforeSkirmisherTactics", 6, kPlayer, kCapital, P(SettlementProject::Slingers), kNothing, 58,
     "Skirmisher Tactics training requires the newer rules available when starting a new campaign; this "
     "campaign keeps its original rules"},
    {"CaravanBeforeLogistics", 18, kPlayer, kCapital, P(SettlementProject::SupplyCaravan),
     masters({kWeavingArt}), 58, "Supply Caravans require a logistics-enabled campaign."},
    {"SwordbandBeforeCombinedArms", 5, kPlayer, kCapital, P(SettlementProject::Swordband), kNothing, 58,
     "Spearline and Swordband training requires the Combined Arms rules available when starting a new "
     "campaign; this campaign keeps its original rules"},
    // The final era.
    {"GalleyInAnEraOneCampaign", 16, kPlayer, kCapital, P(SettlementProject::WarGalley), finalEra(1), 46,
     kBeyondEra},
    {"SiegeShipInAnEraTwoCampaign", 22, kPlayer, kCapital, P(SettlementProject::SiegeShip), finalEra(2), 46,
     kBeyondEra},
    {"MarketInAnEraTwoCampaign", 22, kPlayer, kCapital, P(SettlementProject::Market),
     both(finalEra(2), masters({kCoinageArt})), 46, kBeyondEra},
    {"GalleyBeforeTheEraLimitsNeedsOnlyTheCoast", 15, kPlayer, kCapital, P(SettlementProject::WarGalley),
     finalEra(1), 25, "settlement 3 is not coastal and cannot train naval units"},
    // Arts.
    {"ArcherWithoutBowyery", 22, kPlayer, kCapital, P(SettlementProject::Archer), kNothing, 46,
     "training Archers requires the Bowyery art"},
    {"SpearlineWithoutBronze", 22, kPlayer, kCapital, P(SettlementProject::Spearline), kNothing, 46,
     "training a Spearline requires the Bronze Casting art"},
    {"SwordbandWithoutIron", 22, kPlayer, kCapital, P(SettlementProject::Swordband), kNothing, 46,
     "training a Swordband requires the Iron Smelting art"},
    {"JavelinsWithoutTrapping", 22, kPlayer, kCapital, P(SettlementProject::JavelinHunters), kNothing, 46,
     "training Javelin Hunters requires the Trapping art"},
    {"SlingersWithoutFlint", 22, kPlayer, kCapital, P(SettlementProject::Slingers), kNothing, 46,
     "training Slingers requires the Flintknapping art"},
    {"BowmenWithoutCompositeBows", 22, kPlayer, kCapital, P(SettlementProject::CompositeBowmen), kNothing, 46,
     "training Composite Bowmen requires the Composite Bows art"},
    {"CatapultWithoutSiegecraft", 22, kPlayer, kCapital, P(SettlementProject::Catapult), kNothing, 46,
     "training a Catapult requires the Siegecraft art"},
    {"MarketWithoutCoinageEvenWhenBuilt", 22, kPlayer, kCapital, P(SettlementProject::Market), kMarkers, 46,
     "building a Market requires the Coinage art"},
    {"CaravanWithoutWeaving", 22, kPlayer, kCapital, P(SettlementProject::SupplyCaravan), kNothing, 46,
     "Training a Supply Caravan requires Weaving."},
    {"ArcherWithBowyery", 22, kPlayer, kCapital, P(SettlementProject::Archer), masters({kBowyeryArt}),
     std::nullopt, ""},
    // Buildings raised once.
    {"SecondStorehouse", 22, kPlayer, kCapital, P(SettlementProject::Storehouse), kMarkers, 25,
     "settlement 3 already has a storehouse"},
    {"SecondMonument", 22, kPlayer, kCapital, P(SettlementProject::Monument), kMarkers, 25,
     "settlement 3 has already raised its monument"},
    {"SecondMarket", 22, kPlayer, kCapital, P(SettlementProject::Market),
     both(kMarkers, masters({kCoinageArt})), 25, "settlement 3 already has a market"},
    {"Market", 22, kPlayer, kCapital, P(SettlementProject::Market), masters({kCoinageArt}), std::nullopt, ""},
    // Farm tiles.
    {"FarmWithNoFreeNeighbour", 22, kPlayer, kCapital, P(SettlementProject::Farm), kNoFreeNeighbour, 25,
     "settlement 3 has no eligible adjacent unclaimed Land tile for a farm"},
    {"SeventhFarm", 22, kPlayer, kCapital, P(SettlementProject::Farm), kSixFarms, 25,
     "settlement 3 already has the maximum six farms"},
    {"NinthFarmWithFarmReach", 22, kPlayer, kCapital, P(SettlementProject::Farm), kEightFarms, 25,
     "settlement 3 has no remaining eligible farm tile within its researched reach or farm limit"},
    {"FarmBeforeSameProject", 22, kPlayer, kCapital, P(SettlementProject::Farm),
     both(kSixFarms, [](SimulationState& s) { settlementNamed(s, kCapital).project = 4; }), 25,
     "settlement 3 already has the maximum six farms"},
    {"Farm", 22, kPlayer, kCapital, P(SettlementProject::Farm), kNothing, std::nullopt, ""},
    // The coast.
    {"GalleyInland", 22, kPlayer, kCapital, P(SettlementProject::WarGalley), kNothing, 25,
     "settlement 3 is not coastal and cannot train naval units"},
    {"GalleyOnTheCoast", 22, kRival, kRivalTown, P(SettlementProject::WarGalley), kNothing, std::nullopt, "",
     true},
    {"SiegeShipOnTheCoastBeforeTheEraLimits", 15, kRival, kRivalTown, P(SettlementProject::SiegeShip),
     finalEra(1), std::nullopt, "", true},
    // The order itself.
    {"SameProject", 22, kPlayer, kCapital, P(SettlementProject::Warband), kEventsExhausted, 25,
     "settlement 3 is already working on that project"},
    {"NoEventRoom", 22, kPlayer, kCapital, P(SettlementProject::Monument), kEventsExhausted, 9,
     "domain event sequence is at its maximum and cannot advance"},
    {"Monument", 22, kPlayer, kCapital, P(SettlementProject::Monument), kNothing, std::nullopt, ""},
    {"MonumentUnderTheFirstRules", 1, kPlayer, kCapital, P(SettlementProject::Monument), kNothing,
     std::nullopt, ""},
};

class SetProject : public ::testing::TestWithParam<ProjectOrder> {};

TEST_P(SetProject, ChecksInOrderAndStartsTheProject) {
    const ProjectOrder& c = GetParam();
    // The capital is inland in the usual campaign, so naval units can be accepted only on the
    // island, where the rival orders them for its own town.
    SimulationState state = c.coastal ? coastalCampaign(c.revision) : midGameCampaign(c.revision);
    c.setup(state);
    const Command command{c.issuer, SetProjectPayload{c.settlement, c.project}};
    // Asked before the order is applied: once a project is set, the same order would be refused as
    // a repeat.
    const std::optional<CommandRejection> verdict = state.validateCommand(command);
    const std::vector<std::uint8_t> before = state.writeCanonical();
    const CommandOutcome outcome = state.applyCommand(command);
    EXPECT_EQ(outcome.rejection, verdict);
    if (c.reason) {
        ASSERT_TRUE(outcome.rejection.has_value());
        EXPECT_EQ(outcome.rejection->reason, *c.reason);
        EXPECT_EQ(outcome.rejection->message, c.message);
        EXPECT_EQ(state.writeCanonical(), before);
        // Holds because the fixtures start with an empty event log, which also lets an accepted
        // order be checked below by a count of exactly one.
        EXPECT_TRUE(state.domainEvents().empty());
        return;
    }
    ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
    // Choosing a project creates nothing yet, so there is no entity to report.
    EXPECT_EQ(outcome.createdEntity, 0u);
    const Settlement& settlement = settlementNamed(state, c.settlement);
    EXPECT_EQ(settlement.project, c.project);
    ASSERT_EQ(state.domainEvents().size(), 1u);
    const auto* begun = std::get_if<ProjectBegunEvent>(&state.domainEvents().front());
    ASSERT_NE(begun, nullptr);
    EXPECT_EQ(begun->settlement, c.settlement);
    EXPECT_EQ(begun->project, c.project);
    EXPECT_EQ(begun->cost, projectProductionCost(c.project));
    // Production and turns are computed from the settlement as the order left it, so the event
    // must report the figures that hold after any points have been carried over.
    EXPECT_EQ(begun->productionPerTurn, state.settlementProduction(settlement));
    EXPECT_EQ(begun->turnsToComplete, state.projectTurnsRemaining(settlement));
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(Orders, SetProject, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

// Revision 19 has caravans but no limit, and revision 20 refuses the 65th. Only the validation is
// called, so the same state can be asked again after one caravan is removed.
TEST(SetProjectCaravans, SixtyFourCaravansStopTrainingOnlyUnderTheRouteRules) {
    for (const GameplayRevision revision : {19, 20}) {
        SimulationState state = midGameCampaign(revision);
        // Without Weaving the order would be refused for the missing art, whatever the number of
        // caravans.
        master(state, kPlayer, {kWeavingArt});
        // Ids 100 to 163 make exactly 64 caravans.
        for (EntityId id = 100; id < 164; ++id) {
            state.supplyCaravans().push_back(SupplyCaravan{
                .caravan = id, .ownerPolity = kPlayer, .sourceSettlement = 0, .destination = {}});
        }
        const std::optional<CommandRejection> verdict =
            state.validateSetProject(kPlayer, {kCapital, P(SettlementProject::SupplyCaravan)});
        if (revision == 19) {
            EXPECT_EQ(verdict, std::nullopt);
            continue;
        }
        ASSERT_TRUE(verdict.has_value());
        EXPECT_EQ(verdict->reason, 68u);
        EXPECT_EQ(verdict->message, "A polity can maintain at most 64 Supply Caravans.");
        // With 63 left there is room for one more, which shows that the count alone caused the
        // refusal.
        state.supplyCaravans().pop_back();
        EXPECT_EQ(state.validateSetProject(kPlayer, {kCapital, P(SettlementProject::SupplyCaravan)}),
                  std::nullopt);
    }
}

// The state before a switch and the points expected after it. Project 0 stands for none: as
// previous it means the settlement was idle, as chosen it cancels.
struct Switch {
    const char* name;
    GameplayRevision revision;
    std::uint8_t previous;
    std::uint32_t previousProgress;
    std::uint32_t reserve;
    std::uint8_t chosen;
    std::uint32_t progress; // after the switch
    std::uint32_t reserveAfter;
};

// From revision 22 on, old progress and reserve form one pool. The new project takes at most one
// point less than its cost, so the order alone cannot finish it, and the rest goes to the reserve,
// which holds at most 40. In PoolBeyondTheReserveCap, 39 + 39 = 78 points give 17 to the new
// project; of the 61 left, 40 are kept and 21 are lost. A cancelled project takes nothing, so 30 +
// 15 = 45 becomes a reserve of 40.
const Switch kSwitches[] = {
    // A half-built Monument becomes a Warband: 10 + 30 points, 11 carried, 29 kept.
    {"PoolKeepsWhatTheNewProjectCannotTake", 22, 3, 30, 10, 1, 11, 29},
    {"PoolBeyondTheReserveCap", 22, 3, 39, 39, 2, 17, 40},
    {"SmallPoolIsCarriedWhole", 22, 3, 4, 3, 1, 7, 0},
    {"CancelKeepsThePoolUpToTheCap", 22, 3, 30, 15, 0, 0, 40},
    {"CancelKeepsASmallPool", 22, 1, 5, 2, 0, 0, 7},
    // Before the pool the old progress is lost and only the reserve carries.
    {"OnlyTheReserveCarries", 15, 3, 30, 10, 1, 10, 0},
    {"ReserveBeyondTheCost", 15, 3, 30, 40, 1, 11, 29},
    {"StartedFromNothing", 15, 0, 0, 0, 3, 0, 0},
    // Before city specialization nothing carries.
    {"NothingCarries", 8, 3, 30, 0, 1, 0, 0},
};

class ProjectSwitch : public ::testing::TestWithParam<Switch> {};

// Applies one switch to a capital with fixed happiness and population, so production is 6 a turn
// in every row and the turns in the event depend only on the points carried.
TEST_P(ProjectSwitch, CarriesProgressAndReserveByRevision) {
    const Switch& c = GetParam();
    SimulationState state = midGameCampaign(c.revision);
    Settlement& capital = settlementNamed(state, kCapital);
    capital.project = c.previous;
    capital.projectProgress = c.previousProgress;
    capital.productionReserve = c.reserve;
    capital.happiness = 70; // 3 + 2 + 1 = 6 a turn
    setPopulation(state, kCapital, 900);
    // Confirms that the edited state can be encoded before the order touches it.
    expectDecodesToSameBytes(state);
    const CommandOutcome outcome =
        state.applyCommand(Command{kPlayer, SetProjectPayload{kCapital, c.chosen}});
    ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
    const Settlement& after = settlementNamed(state, kCapital);
    EXPECT_EQ(after.project, c.chosen);
    EXPECT_EQ(after.projectProgress, c.progress);
    EXPECT_EQ(after.productionReserve, c.reserveAfter);
    const auto* begun = lastEventOf<ProjectBegunEvent>(state);
    ASSERT_NE(begun, nullptr);
    const std::uint32_t cost = projectProductionCost(c.chosen);
    // Adding 5 before dividing by 6 rounds up. A Warband costs 12, so with 11 points carried (12 -
    // 11 + 5) / 6 gives 1 turn, and with none carried 17 / 6 gives 2. The values are unsigned, so
    // a row must not expect more progress than the project costs.
    EXPECT_EQ(*begun, (ProjectBegunEvent{begun->sequence, kCapital, c.chosen, c.previous, cost, 6,
                                         (cost - c.progress + 5) / 6}));
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(Switches, ProjectSwitch, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

struct TurnsCase {
    std::uint8_t project;
    std::uint32_t progress;
    std::uint32_t population;
    std::uint32_t turns;
};

// A Monument costs 40 points: at 5 a turn, 35 points done leave 5 and one turn, while 34 leave 6
// and need two. A Warband with nobody in town needs 12 / 2 = 6 turns.
TEST(ProjectTurnsRemaining, RoundsUpAtTodaysProductionAndIsZeroOnceDone) {
    // At happiness 40: 2 points a turn with nobody, 5 with 900 people.
    const TurnsCase cases[] = {
        {1, 0, 0, 6},    {3, 0, 900, 8},  {3, 39, 900, 1},
        {3, 35, 900, 1}, {3, 34, 900, 2}, {1, 12, 900, 0}, // parked at cost
        {0, 0, 900, 0},                                    // no project
    };
    SimulationState state = midGameCampaign(22);
    for (const TurnsCase& c : cases) {
        // A copy, so the edits of one case do not reach the campaign or the next case. The turns
        // are worked out from the settlement passed in, not from the one stored in the state.
        Settlement settlement = settlementNamed(state, kCapital);
        settlement.project = c.project;
        settlement.projectProgress = c.progress;
        settlement.population = c.population;
        // Happiness and focus are the same in every case, which leaves population as the only
        // thing here that changes production.
        settlement.happiness = 40;
        settlement.focus = 0;
        EXPECT_EQ(state.projectTurnsRemaining(settlement), c.turns) << int{c.project} << " " << c.progress;
    }
}

} // namespace
} // namespace tavro::test
