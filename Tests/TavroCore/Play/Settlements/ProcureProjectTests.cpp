/*
 * Checks that a polity can buy the rest of a settlement's current project for gold, paying two
 * gold for each production point left. A table of cases runs through one parameterized test: each
 * row's setup alters a fixture campaign, the command is validated and then applied, and the result
 * is either a refusal that leaves the saved bytes unchanged or a purchase that pays, completes the
 * project and writes events and a ledger line. Separate tests follow a Farm, a Market, the wealth
 * streak and the price query. Setup steps run in order, so a later one can override what an
 * earlier one set.
 */
#include "Play/Settlements/SettlementOrderFixtures.h"
#include "Support/ScriptedGameChecks.h"

#include "Rules/SettlementProjects.h"
#include "Rules/UnitKinds.h"
#include "Rules/Victory.h"
#include "State/NewUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace tavro::test {
namespace {

using Setup = std::function<void(SimulationState&)>;

constexpr auto P = [](SettlementProject project) { return static_cast<std::uint8_t>(project); };

struct Procurement {
    // Becomes the test's name through the generator below, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    GameplayRevision revision;
    EntityId issuer;
    EntityId settlement;
    // Runs on a fresh campaign, and runs again on a second one when the purchase is accepted, so
    // it must give the same result both times.
    Setup setup;
    std::optional<std::uint32_t> reason; // empty: accepted
    std::string message;
    // Selects coastalCampaign instead of midGameCampaign, for the row that needs ocean next to the
    // town.
    bool coastal = false;
};

// The capital's Warband has 5 of its 12 points: the rest costs 14 gold.
Setup able(std::uint64_t gold, std::initializer_list<std::uint8_t> arts = {kCoinageArt}) {
    // The list is copied into a vector because the array behind an initializer_list ends with the
    // call, while the returned lambda runs much later from the table.
    const std::vector<std::uint8_t> list(arts);
    return [gold, list](SimulationState& s) {
        for (const std::uint8_t art : list) {
            master(s, kPlayer, {art});
        }
        // Sets the balance to exactly this amount, which lets a row sit right at the price (14) or
        // one gold under it (13).
        fund(s, kPlayer, gold);
    };
}
// Chains two setups. Both are captured by value because the arguments are gone by the time the
// table row is run.
Setup then(Setup first, std::function<void(SimulationState&)> second) {
    return [first, second](SimulationState& s) {
        first(s);
        second(s);
    };
}
// Replaces the project and progress the capital has in the fixture. It does not check progress
// against the cost, so a row can park a project at its full 12 points.
void working(SimulationState& s, SettlementProject project, std::uint32_t progress) {
    settlementNamed(s, kCapital).project = static_cast<std::uint8_t>(project);
    settlementNamed(s, kCapital).projectProgress = progress;
}
// Puts Warbands on the capital's hex by appending to the unit list directly, so no formation limit
// applies while the stack is built. Each takes a real id from the allocator, which keeps ids
// unique.
void frontlineOnTheCapital(SimulationState& s, int count) {
    for (int i = 0; i < count; ++i) {
        s.units().push_back(newUnitRecord(s.allocateEntityId(), kPlayer, {0, 0}, UnitKind::Warband));
    }
}

const std::string kNoEventRoom = "project procurement would exhaust the event sequence";

// Each refused row satisfies the checks that come before the one it is after, so the expected code
// shows which check fired. Against the Warband's price of 2 x (12 - 5) = 14, 14 gold is accepted
// and 13 is refused with 54. A project parked at 12 of 12 has nothing left to buy, and it too is
// refused with 54 although its price is 0. Three frontline units block a fourth at revision 13 but
// not for the player at revision 22.
const Procurement kProcurements[] = {
    {"MatchEnded", 22, kPlayer, kCapital, then(able(14), [](SimulationState& s) { s.matchOutcome() = 2; }),
     33, "the skirmish has ended; start a new match to issue gameplay commands"},
    {"NoSuchSettlement", 22, kPlayer, 77, able(14), 22, "procurement settlement does not exist"},
    {"AnotherPolitysTown", 22, kPlayer, kRivalTown, able(14), 24,
     "procurement requires a settlement ruled by the issuer"},
    {"WithoutTheArts", 22, kPlayer, kCapital, able(14, {}), 46,
     "procurement requires Coinage or Glyph Tallies and Salt Roads"},
    {"GlyphTalliesAlone", 22, kPlayer, kCapital, able(14, {kGlyphTalliesArt}), 46,
     "procurement requires Coinage or Glyph Tallies and Salt Roads"},
    {"GlyphTalliesAndSaltRoads", 22, kPlayer, kCapital, able(14, {kGlyphTalliesArt, kSaltRoadsArt}),
     std::nullopt, ""},
    {"CoinageAlone", 22, kPlayer, kCapital, able(14), std::nullopt, ""},
    {"NoProject", 22, kPlayer, kCapital,
     then(able(14), [](SimulationState& s) { working(s, SettlementProject::None, 0); }), 25,
     "procurement requires an active settlement project"},
    {"ParkedAtCost", 13, kPlayer, kCapital,
     then(able(14), [](SimulationState& s) { working(s, SettlementProject::Warband, 12); }), 54,
     "the treasury cannot cover this project's remaining production"},
    {"OneGoldShort", 22, kPlayer, kCapital, able(13), 54,
     "the treasury cannot cover this project's remaining production"},
    {"NoSlotForTheUnit", 13, kPlayer, kCapital,
     then(able(14), [](SimulationState& s) { frontlineOnTheCapital(s, 3); }), 25,
     "the settlement has no available formation slot for the procured unit"},
    {"ThePlayersFourthFrontlineUnit", 22, kPlayer, kCapital,
     then(able(14), [](SimulationState& s) { frontlineOnTheCapital(s, 3); }), std::nullopt, ""},
    {"NoBerthForTheShip", 12, kRival, kRivalTown,
     [](SimulationState& s) {
         master(s, kRival, {kCoinageArt});
         // A War Galley costs 16 points, so 40 gold covers even the full price of 32 and the
         // refusal can only come from the berths.
         fund(s, kRival, 40);
         Settlement& town = settlementNamed(s, kRivalTown);
         town.project = P(SettlementProject::WarGalley);
         // Occupies each ocean neighbour with a ship of the other polity, leaving no open berth.
         // The surface is dereferenced without a check, so the town must not lie on the map's
         // edge.
         for (const HexCoord h : hexNeighbours(town.location)) {
             if (s.worldMap().surfaceAt(h)->terrainClass == kTerrainOcean) {
                 s.units().push_back(newUnitRecord(s.allocateEntityId(), kPlayer, h, UnitKind::WarGalley));
             }
         }
     },
     25, "the coastal settlement has no open berth for the procured ship", true},
    {"FarmWithoutATile", 22, kPlayer, kCapital,
     then(able(28),
          [](SimulationState& s) {
              working(s, SettlementProject::Farm, 0);
              // These are all six neighbours of the capital at (0, 0). The 28 gold pays for the
              // whole 14-point Farm, so only the lack of a tile can refuse the order.
              settlementNamed(s, kCapital).farms = {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}};
          }),
     25, "the settlement has no eligible farm tile left to procure"},
    {"SixtyFifthCaravan", 20, kPlayer, kCapital,
     then(able(32, {kCoinageArt, kWeavingArt}),
          [](SimulationState& s) {
              working(s, SettlementProject::SupplyCaravan, 0);
              // Ids 100 to 163 make exactly 64 caravans, the most a polity may keep, so the
              // purchased one would be the sixty-fifth.
              for (EntityId id = 100; id < 164; ++id) {
                  s.supplyCaravans().push_back(SupplyCaravan{
                      .caravan = id, .ownerPolity = kPlayer, .sourceSettlement = 0, .destination = {}});
              }
          }),
     68, "A polity can maintain at most 64 Supply Caravans."},
    {"UnitWithoutAnEntityId", 22, kPlayer, kCapital,
     then(able(14),
          [](SimulationState& s) {
              // Both sequences are used up, yet code 10 is expected rather than 9: the entity id
              // is checked before the room for events.
              s.nextEntityId() = kMostSequence;
              s.nextDomainEventSequence() = kMostSequence;
          }),
     10, "project procurement would exhaust the entity sequence"},
    {"CaravanWithoutAnEntityId", 20, kPlayer, kCapital,
     then(able(32, {kCoinageArt, kWeavingArt}),
          [](SimulationState& s) {
              working(s, SettlementProject::SupplyCaravan, 0);
              s.nextEntityId() = kMostSequence;
          }),
     10, "project procurement would exhaust the entity sequence"},
    {"BuildingNeedsNoEntityId", 22, kPlayer, kCapital,
     then(able(36),
          [](SimulationState& s) {
              working(s, SettlementProject::Storehouse, 0);
              // A Storehouse creates no entity, so an exhausted id sequence must not stop its
              // purchase.
              s.nextEntityId() = kMostSequence;
          }),
     std::nullopt, ""},
    {"TwoEventsLeft", 22, kPlayer, kCapital,
     then(able(14), [](SimulationState& s) { s.nextDomainEventSequence() = kMostSequence - 2; }),
     std::nullopt, ""},
    {"OneEventLeft", 22, kPlayer, kCapital,
     then(able(14), [](SimulationState& s) { s.nextDomainEventSequence() = kMostSequence - 1; }), 9,
     kNoEventRoom},
    {"ACaravanNeedsThree", 20, kPlayer, kCapital,
     then(able(32, {kCoinageArt, kWeavingArt}),
          [](SimulationState& s) {
              working(s, SettlementProject::SupplyCaravan, 0);
              // The same two remaining events are enough for a Warband in the TwoEventsLeft row,
              // but a caravan is refused because its purchase needs a third.
              s.nextDomainEventSequence() = kMostSequence - 2;
          }),
     9, kNoEventRoom},
};

class ProcureProject : public ::testing::TestWithParam<Procurement> {};

// Runs one row. Everything needed from before the purchase is read first, because applying the
// command clears the project and changes the treasury.
TEST_P(ProcureProject, ChecksInOrderAndBuysTheRest) {
    const Procurement& c = GetParam();
    SimulationState state = c.coastal ? coastalCampaign(c.revision) : midGameCampaign(c.revision);
    c.setup(state);
    const Command command{c.issuer, ProcureProjectPayload{c.settlement}};
    // Validation alone must give the same verdict as applying the command, for refused and
    // accepted rows alike.
    const std::optional<CommandRejection> verdict = state.validateCommand(command);
    // The full saved form is kept so that a refused command can be shown to have changed nothing
    // at all, not just the treasury.
    const std::vector<std::uint8_t> before = state.writeCanonical();
    const std::uint64_t price = state.procurementCost(c.issuer, c.settlement);
    const std::uint64_t balance = state.treasuryBalance(c.issuer);
    const CommandOutcome outcome = state.applyCommand(command);
    EXPECT_EQ(outcome.rejection, verdict);
    if (c.reason) {
        ASSERT_TRUE(outcome.rejection.has_value());
        EXPECT_EQ(outcome.rejection->reason, *c.reason);
        EXPECT_EQ(outcome.rejection->message, c.message);
        EXPECT_EQ(state.writeCanonical(), before);
        return;
    }
    ASSERT_FALSE(outcome.rejection.has_value()) << outcome.rejection->message;
    // The state has already been changed, so the same fixture and setup are built again to recover
    // the project and progress as they stood before the purchase.
    SimulationState original = c.coastal ? coastalCampaign(c.revision) : midGameCampaign(c.revision);
    c.setup(original);
    const Settlement settlement = settlementNamed(original, c.settlement);
    const std::uint32_t cost = projectProductionCost(settlement.project);
    // For the Warband this is 2 x (12 - 5) = 14. The subtraction is unsigned, so an accepted row
    // must have progress no higher than the cost.
    EXPECT_EQ(price, 2 * std::uint64_t{cost - settlement.projectProgress});
    EXPECT_EQ(state.treasuryBalance(c.issuer), balance - price);
    EXPECT_EQ(settlementNamed(state, c.settlement).project, 0u);
    // Accepted rows buy a Warband or a Storehouse, and each yields exactly the purchase followed
    // by the completion.
    ASSERT_EQ(state.domainEvents().size(), 2u);
    const auto* procured = std::get_if<ProjectProcuredEvent>(&state.domainEvents()[0]);
    ASSERT_NE(procured, nullptr);
    // The expected value borrows the event's own sequence number, so this compares the other
    // fields: the points bought, the price and the balance left.
    EXPECT_EQ(*procured, (ProjectProcuredEvent{procured->sequence, c.issuer, c.settlement, settlement.project,
                                               price, cost - settlement.projectProgress, balance - price}));
    const auto* completed = std::get_if<ProjectCompletedEvent>(&state.domainEvents()[1]);
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->project, settlement.project);
    EXPECT_EQ(completed->sequence, procured->sequence + 1);
    // Ledger lines are numbered from 1, so the newest line's number equals the ledger's size. It
    // points at the purchase event, not at the completion that follows it.
    EXPECT_EQ(
        state.treasuryLedger().back(),
        (TreasuryLedgerLine{state.treasuryLedger().size(), procured->sequence, c.issuer, state.turnCounter(),
                            static_cast<std::uint8_t>(TreasuryLedgerKind::Procurement), price,
                            balance - price, c.settlement, 0, settlement.project}));
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(Procurements, ProcureProject, ::testing::ValuesIn(kProcurements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProcureProjectFarm, AFarmAtTenOfFourteenCostsEightGoldAndIsLaidAtOnce) {
    SimulationState state = midGameCampaign(22);
    master(state, kPlayer, {kCoinageArt});
    Settlement& capital = settlementNamed(state, kCapital);
    capital.project = P(SettlementProject::Farm);
    capital.projectProgress = 10;
    // A reserve that could cover the 4 missing points is set to show that the purchase neither
    // spends it nor adds to it.
    capital.productionReserve = 7;
    EXPECT_EQ(state.procurementCost(kPlayer, kCapital), 8u);
    ASSERT_FALSE(state.applyCommand(Command{kPlayer, ProcureProjectPayload{kCapital}}).rejection.has_value());
    // The fixture starts with 20 gold: 2 x (14 - 10) = 8 is paid and 12 remains.
    EXPECT_EQ(state.treasuryBalance(kPlayer), 12u);
    const Settlement& after = settlementNamed(state, kCapital);
    EXPECT_EQ(after.farms.size(), 3u);
    EXPECT_EQ(after.productionReserve, 7u) << "the reserve is not touched";
    const auto* completed = lastEventOf<ProjectCompletedEvent>(state);
    ASSERT_NE(completed, nullptr);
    // A Farm creates no entity, hence the 0, and the location is the tile it was laid on, not the
    // town's. The last two values are the full cost and the town's ordinary output for a turn, not
    // the 4 points that were bought.
    EXPECT_EQ(*completed, (ProjectCompletedEvent{completed->sequence,
                                                 kCapital,
                                                 P(SettlementProject::Farm),
                                                 0,
                                                 {0, -1},
                                                 14,
                                                 state.settlementProduction(after)}));
    expectDecodesToSameBytes(state);
}

TEST(ProcureProjectMarket, ABoughtMarketRecordsThePurchaseAndItsBuilder) {
    SimulationState state = midGameCampaign(22);
    master(state, kPlayer, {kCoinageArt});
    settlementNamed(state, kCapital).project = P(SettlementProject::Market);
    settlementNamed(state, kCapital).projectProgress = 20;
    // The ledger's size is kept so that the two new lines can be found by position, whatever the
    // fixture recorded earlier.
    const std::size_t lines = state.treasuryLedger().size();
    ASSERT_FALSE(state.applyCommand(Command{kPlayer, ProcureProjectPayload{kCapital}}).rejection.has_value());
    EXPECT_TRUE(settlementNamed(state, kCapital).marketMarker);
    ASSERT_EQ(state.treasuryLedger().size(), lines + 2);
    const TreasuryLedgerLine& bought = state.treasuryLedger()[lines];
    const TreasuryLedgerLine& built = state.treasuryLedger()[lines + 1];
    EXPECT_EQ(bought.kind, static_cast<std::uint8_t>(TreasuryLedgerKind::Procurement));
    EXPECT_EQ(bought.goldAmount, 8u);
    // The purchase is recorded before the building. This line moves no gold, repeats the balance
    // of 20 - 8 = 12, and refers to the completion event, which directly follows the purchase
    // event.
    EXPECT_EQ(built, (TreasuryLedgerLine{lines + 2, bought.eventSequence + 1, kPlayer, 20,
                                         static_cast<std::uint8_t>(TreasuryLedgerKind::MarketBuilt), 0, 12,
                                         kCapital, 0, 0}));
    expectDecodesToSameBytes(state);
}

TEST(ProcureProjectStreak, SpendingBelowTheWealthBalanceEndsTheStreak) {
    SimulationState state = midGameCampaign(22);
    state.turnCounter() = 40;
    // Adds the wealth condition to the set with a bitwise or, so the other victory conditions stay
    // on.
    state.matchRules().victorySet |= static_cast<std::uint8_t>(VictoryCondition::Wealth);
    master(state, kPlayer, {kCoinageArt});
    // Thirteen above the threshold less the Warband's 14 leaves the balance exactly one gold below
    // it, the smallest shortfall that must break the streak.
    fund(state, kPlayer, kWealthVictoryBalance + 13);
    state.wealthStreaks().front().wealthTurns = 2;
    // The hand-made streak must survive a save and load first, so that a failure of the last check
    // points to the purchase.
    expectDecodesToSameBytes(state);
    ASSERT_FALSE(state.applyCommand(Command{kPlayer, ProcureProjectPayload{kCapital}}).rejection.has_value());
    EXPECT_EQ(state.treasuryBalance(kPlayer), kWealthVictoryBalance - 1);
    EXPECT_EQ(state.wealthStreaks().front().wealthTurns, 0u);
    expectDecodesToSameBytes(state);
}

struct CostCase {
    const char* name;
    EntityId polity;
    EntityId settlement;
    std::uint8_t project;
    std::uint32_t progress;
    std::uint64_t cost;
};

TEST(ProcurementCost, IsTwoGoldAPointLeftOnlyForTheRulersOwnUnfinishedProject) {
    // The 40-point Monument gives 2 x 40 = 80. The price is a plain query that returns 0 where
    // there is nothing to buy, the asker is not the ruler or the town does not exist. No art is
    // mastered here, yet a price is given, so that requirement belongs to the command alone.
    const CostCase cases[] = {
        {"Warband", kPlayer, kCapital, 1, 5, 14},   {"Monument", kPlayer, kCapital, 3, 0, 80},
        {"Parked", kPlayer, kCapital, 1, 12, 0},    {"NoProject", kPlayer, kCapital, 0, 0, 0},
        {"NotTheRuler", kRival, kCapital, 1, 5, 0}, {"NoSuchTown", kPlayer, 99, 1, 5, 0},
    };
    for (const CostCase& c : cases) {
        SimulationState state = midGameCampaign(22);
        // The project is always set on the capital, also in the rows that ask as another polity or
        // about another town.
        working(state, static_cast<SettlementProject>(c.project), c.progress);
        EXPECT_EQ(state.procurementCost(c.polity, c.settlement), c.cost) << c.name;
    }
}

} // namespace
} // namespace tavro::test
