/*
 * Checks the life of a Supply Caravan: training, route orders and their refusals, the yearly round
 * of buying, travelling and unloading in caravanTurn, loss to an enemy, the reported status, and
 * the rival's own use of caravans. A caravan is two records under one id, an Explorer that holds
 * its place and a SupplyCaravan that holds its route and cargo, while camps are kept apart and may
 * be shared. Most tests set these records by hand through routedCaravan, clear the events this
 * leaves behind, make one call and compare the outcome. Revision 19 stands for the rules before
 * caravans travel and revision 20 for those after.
 */
#include "Play/Supply/SupplyBoard.h"

#include "Support/ScriptedGameChecks.h"

#include "Play/Movement/RouteFinding.h"
#include "Rules/Arts.h"
#include "Rules/SettlementProjectKind.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>

namespace tavro::test {
namespace {

constexpr HexCoord kCapitalHex{0, 0};
constexpr HexCoord kFarCamp{0, -9}; // more than a turn's road from the capital

// The records store a phase as a byte, so the enum values are cast here once and compare directly
// with the field.
constexpr auto kIdle = static_cast<std::uint8_t>(CaravanPhase::Idle);
constexpr auto kOutbound = static_cast<std::uint8_t>(CaravanPhase::Outbound);
constexpr auto kReturning = static_cast<std::uint8_t>(CaravanPhase::Returning);

// Gives both polities weaving, which supplyBoard leaves out. The rival's logistics do nothing
// without it, as the last test shows.
SimulationState caravanBoard(GameplayRevision revision) {
    SimulationState state = supplyBoard(revision);
    masterArt(state, kPlayer, kWeavingArt);
    masterArt(state, kRival, kWeavingArt);
    return state;
}

EntityId trainCaravan(SimulationState& state, EntityId settlement) {
    // The id is read before the spawn because the new caravan takes the next free one. Reading it
    // afterwards would give the id of whatever is created next.
    const EntityId id = state.nextEntityId();
    state.spawnSupplyCaravan(settlement);
    return id;
}

// Returns a reference into the state's own list, so a test can edit the record in place. Look it
// up again by id after training or losing a caravan, since either changes the list.
SupplyCaravan& caravanOf(SimulationState& state, EntityId id) {
    for (SupplyCaravan& caravan : state.supplyCaravans()) {
        if (caravan.caravan == id) {
            return caravan;
        }
    }
    ADD_FAILURE() << "no caravan " << id;
    return state.supplyCaravans().front();
}

// Finds the caravan's other half: its position lives in the explorer list and not in the
// SupplyCaravan record.
Explorer& explorerOf(SimulationState& state, EntityId id) {
    Explorer* explorer = findExplorer(state.explorers(), id);
    EXPECT_NE(explorer, nullptr);
    return *explorer;
}

// A caravan set on its road by hand, standing where the test puts it, with its camp.
EntityId routedCaravan(SimulationState& state, HexCoord standing, HexCoord camp, std::uint8_t phase,
                       std::uint16_t cargo, std::uint16_t campStock) {
    // Training goes through the state, so it also records a domain event. Tests that count events
    // clear them after calling this helper.
    const EntityId id = trainCaravan(state, kCapital);
    explorerOf(state, id).location = standing;
    SupplyCaravan& caravan = caravanOf(state, id);
    caravan.sourceSettlement = kCapital;
    caravan.destination = camp;
    caravan.phase = phase;
    caravan.cargo = cargo;
    // A camp belongs to an owner and a hex, so a second caravan bound for the same place reuses
    // the record and overwrites its stock. Four caravans sent to kFarCamp therefore leave one
    // camp, holding the stock given by the last call.
    bool found = false;
    for (SupplyCamp& existing : state.supplyCamps()) {
        if (existing.ownerPolity == kPlayer && existing.location == camp) {
            existing.stock = campStock;
            found = true;
        }
    }
    if (!found) {
        // The camp goes at the end of the list, whatever its hex. A test that sets up several
        // camps has to add them in the order of owner, row and column that the state itself keeps.
        state.supplyCamps().push_back(
            SupplyCamp{.ownerPolity = kPlayer, .location = camp, .stock = campStock});
    }
    return id;
}

// Copies out the caravan events in the order they were recorded and passes over other kinds, such
// as the ExplorerMovedEvent of a caravan on the road.
std::vector<SupplyCaravanEvent> caravanEvents(const SimulationState& state) {
    std::vector<SupplyCaravanEvent> events;
    for (const DomainEvent& event : state.domainEvents()) {
        if (const auto* caravan = std::get_if<SupplyCaravanEvent>(&event)) {
            events.push_back(*caravan);
        }
    }
    return events;
}

void setBalance(SimulationState& state, EntityId polity, std::uint64_t balance) {
    // Writes the balance without a ledger line, so a ledger line found after a turn comes from
    // that turn. The polity must already have an account.
    findTreasuryAccount(state.treasuryAccounts(), polity)->balance = balance;
}

TEST(SupplyCaravans, ATrainedCaravanIsAnIdleExplorerAtItsTown) {
    SimulationState state = caravanBoard(20);
    // The counter holds the number that the next event will receive, so it is read before the
    // action and then expected on the first event.
    const std::uint64_t sequence = state.nextDomainEventSequence();

    const EntityId id = trainCaravan(state, kCapital);

    EXPECT_EQ(state.nextEntityId(), id + 1);
    EXPECT_EQ(
        state.explorers().back(),
        (Explorer{
            .id = id, .ownerPolity = kPlayer, .location = kCapitalHex, .currentMovement = 0, .band = 0}));
    // The whole record is compared, so a new caravan has no source, no cargo and the zero
    // destination as well as the idle phase.
    EXPECT_EQ(state.supplyCaravans().back(), idleCaravan(id, kPlayer));
    EXPECT_TRUE(state.isSupplyCaravan(id));
    ASSERT_EQ(caravanEvents(state).size(), 1u);
    EXPECT_EQ(caravanEvents(state).front(), (SupplyCaravanEvent{.sequence = sequence,
                                                                .polity = kPlayer,
                                                                .caravan = id,
                                                                .hex = kCapitalHex,
                                                                .action = 0,
                                                                .amount = 0}));
    expectDecodesToSameBytes(state);
}

TEST(SupplyCaravans, APolityKeepsAtMostSixtyFourWhileCaravansTravel) {
    for (const GameplayRevision revision : {GameplayRevision{19}, GameplayRevision{20}}) {
        SimulationState state = caravanBoard(revision);
        // With 63 caravans there is room for one more. The 64th reaches the limit, and from then
        // on revision 20 refuses while revision 19 still agrees. The rival's answer stays yes,
        // because the count is kept for each polity.
        for (int i = 0; i < 63; ++i) {
            trainCaravan(state, kCapital);
        }
        EXPECT_TRUE(state.canTrainSupplyCaravan(kPlayer));
        trainCaravan(state, kCapital);
        EXPECT_EQ(state.canTrainSupplyCaravan(kPlayer), revision == 19) << "revision " << int{revision};
        EXPECT_TRUE(state.canTrainSupplyCaravan(kRival));
    }
}

// One refused route order: prepare spoils either the state or the payload, and the rest is the
// answer expected. The message is checked beside the reason because several cases share a number,
// such as 17 for a missing road and for a blocked one.
struct RouteRefusal {
    const char* name;
    GameplayRevision revision;
    std::function<void(SimulationState&, AssignSupplyRoutePayload&)> prepare;
    std::uint32_t reason;
    std::string message;
};

class SupplyRouteRefusals : public ::testing::TestWithParam<RouteRefusal> {};

TEST_P(SupplyRouteRefusals, LeaveTheStateAsItWas) {
    const RouteRefusal& c = GetParam();
    SimulationState state = caravanBoard(c.revision);
    const EntityId caravan = trainCaravan(state, kCapital);
    // The order each case starts from: the player's own caravan, its own town and a camp three
    // hexes away. A case changes what it needs in this payload or in the state around it.
    AssignSupplyRoutePayload payload{caravan, kCapital, HexCoord{0, -3}};
    c.prepare(state, payload);
    // Some cases train another caravan or place a unit in prepare, so the events are cleared and
    // the bytes saved after it. Taken earlier, the snapshot would blame the refused command for
    // the setup.
    state.domainEvents().clear();
    const std::vector<std::uint8_t> before = state.writeCanonical();

    const CommandOutcome outcome = state.applyCommand(Command{kPlayer, payload});

    ASSERT_TRUE(outcome.rejection.has_value());
    EXPECT_EQ(outcome.rejection->reason, c.reason);
    EXPECT_EQ(outcome.rejection->message, c.message);
    EXPECT_EQ(state.writeCanonical(), before);
    EXPECT_TRUE(state.domainEvents().empty());
}

// For a case where the revision alone brings the refusal and the order needs no change.
void nothing(SimulationState&, AssignSupplyRoutePayload&) {}

// Each case has its own number or wording. UndiscoveredCamp leaves the player knowing the hexes
// (-3, 0) to (3, 0), which do not include the camp at (0, -3). A hex off the map gets the same
// answer as an undiscovered one, while a known water hex gets a different one.
INSTANTIATE_TEST_SUITE_P(
    SupplyCaravans, SupplyRouteRefusals,
    ::testing::Values(
        RouteRefusal{"MatchEnded", 20, [](SimulationState& s, auto&) { s.matchOutcome() = kMatchPlayerWon; },
                     33, "the skirmish has ended; start a new match to issue gameplay commands"},
        RouteRefusal{"BeforeCaravans", 18, nothing, 58,
                     "Supply Caravans require a logistics-enabled campaign."},
        RouteRefusal{"NoSuchCaravan", 20, [](SimulationState&, auto& p) { p.caravan = 9999; }, 13,
                     "Choose a Supply Caravan."},
        RouteRefusal{"AnotherPolitysCaravan", 20,
                     [](SimulationState& s, auto& p) { p.caravan = trainCaravan(s, kRivalTown); }, 14,
                     "Choose one of your own Supply Caravans."},
        RouteRefusal{"EventSequenceAtItsEnd", 20,
                     [](SimulationState& s, auto&) {
                         // A counter at its largest value has no number left after it, so an order
                         // that would record an event is refused before anything changes.
                         s.nextDomainEventSequence() = std::numeric_limits<std::uint64_t>::max();
                     },
                     9, "Caravan orders would exhaust the event sequence."},
        RouteRefusal{"NoSuchSource", 20, [](SimulationState&, auto& p) { p.sourceSettlement = 77; }, 22,
                     "The source city no longer exists."},
        RouteRefusal{"ForeignSource", 20, [](SimulationState&, auto& p) { p.sourceSettlement = kRivalTown; },
                     24, "Caravan provisions must come from your own city."},
        RouteRefusal{"UndiscoveredCamp", 20,
                     [](SimulationState& s, auto&) { knowOnly(s, kPlayer, row(0, -3, 3)); }, 15,
                     "Choose a discovered forward camp location."},
        RouteRefusal{"CampOffTheMap", 20,
                     [](SimulationState&, auto& p) {
                         p.destination = {std::numeric_limits<std::int32_t>::max(), 0};
                     },
                     15, "Choose a discovered forward camp location."},
        RouteRefusal{"CampOnWater", 20,
                     [](SimulationState&, auto& p) {
                         // This hex is 11 from the centre: still on the map of radius 12, but past
                         // the Land, which ends at 10.
                         p.destination = {11, 0};
                     },
                     16, "Supply Caravans and camps require passable Land, never mountains or water."},
        RouteRefusal{"CampAtTheSource", 20, [](SimulationState&, auto& p) { p.destination = kCapitalHex; },
                     19, "Choose a forward camp away from the source city."},
        RouteRefusal{"NoKnownRoad", 20,
                     [](SimulationState& s, auto& p) {
                         // The camp itself is known, so the discovery check passes. The gap at (0,
                         // -2) is not known, and the road cannot be joined across it.
                         knowOnly(s, kPlayer, {kCapitalHex, {0, -1}, {0, -3}});
                         p.destination = {0, -3};
                     },
                     17, "No discovered passable land route connects this source and camp."},
        RouteRefusal{"SeenForceOnTheCamp", 20,
                     [](SimulationState& s, auto& p) {
                         // The warband stands on the camp hex where the player can see it. The
                         // reason is 17 as for a missing road, but the message names the force.
                         placeUnit(s, kRival, UnitKind::Warband, {0, -2});
                         p.destination = {0, -2};
                     },
                     17, "A visible foreign force or city blocks this supply road."}),
    [](const auto& info) { return std::string(info.param.name); });

// The same warband and camp as in the SeenForceOnTheCamp case, one revision earlier.
// validateCommand returns a rejection or nothing, so a false result means that the order is
// accepted.
TEST(SupplyCaravans, BeforeCaravansTravelASeenForceDoesNotBlockTheRoad) {
    SimulationState state = caravanBoard(19);
    const EntityId caravan = trainCaravan(state, kCapital);
    placeUnit(state, kRival, UnitKind::Warband, {0, -2});

    EXPECT_FALSE(
        state.validateCommand(Command{kPlayer, AssignSupplyRoutePayload{caravan, kCapital, {0, -2}}}));
}

TEST(SupplyCaravans, AssigningARouteCreatesOrReusesTheCampAndMayStartByGoingBack) {
    for (const GameplayRevision revision : {GameplayRevision{19}, GameplayRevision{20}}) {
        SimulationState state = caravanBoard(revision);
        const EntityId first = trainCaravan(state, kCapital);
        const EntityId second = trainCaravan(state, kCapital);
        // One hex from the town and without cargo, this caravan has nothing to deliver and cannot
        // load where it stands. The first caravan stays in the town, so it starts outbound under
        // both revisions.
        explorerOf(state, second).location = {1, -1};
        // Removes the two training events, so that the count below covers the two orders alone.
        state.domainEvents().clear();
        const std::uint64_t sequence = state.nextDomainEventSequence();

        ASSERT_FALSE(state.applyCommand(Command{kPlayer, AssignSupplyRoutePayload{first, kCapital, kFarCamp}})
                         .rejection);
        ASSERT_FALSE(
            state.applyCommand(Command{kPlayer, AssignSupplyRoutePayload{second, kCapital, kFarCamp}})
                .rejection);

        EXPECT_EQ(caravanOf(state, first), (SupplyCaravan{.caravan = first,
                                                          .ownerPolity = kPlayer,
                                                          .sourceSettlement = kCapital,
                                                          .destination = kFarCamp,
                                                          .cargo = 0,
                                                          .phase = kOutbound}));
        // An empty caravan away from its town first goes back to load, once caravans travel.
        EXPECT_EQ(caravanOf(state, second).phase, revision == 20 ? kReturning : kOutbound);
        // Both orders name the same hex, so the second finds the camp made by the first. The camp
        // exists at once with no stock, before a delivery is made.
        EXPECT_EQ(state.supplyCamps(),
                  (std::vector<SupplyCamp>{{.ownerPolity = kPlayer, .location = kFarCamp, .stock = 0}}));
        ASSERT_EQ(caravanEvents(state).size(), 2u);
        EXPECT_EQ(caravanEvents(state).front(), (SupplyCaravanEvent{.sequence = sequence,
                                                                    .polity = kPlayer,
                                                                    .caravan = first,
                                                                    .hex = kFarCamp,
                                                                    .action = 1,
                                                                    .amount = 0}));
        expectDecodesToSameBytes(state);

        // A new road for the first caravan leaves the old camp to the second.
        ASSERT_FALSE(state.applyCommand(Command{kPlayer, AssignSupplyRoutePayload{first, kCapital, {3, 0}}})
                         .rejection);
        // The old camp is still empty, but the second caravan's route keeps it. With the new camp
        // at (3, 0) that makes two.
        EXPECT_EQ(state.supplyCamps().size(), 2u);
        expectDecodesToSameBytes(state);
    }
}

// The camps are ordered in the opposite sequence to the one expected. Row is compared before
// column, so (5, 2) comes ahead of (3, 4) although its column is larger, and a new camp is put in
// its place and not at the end.
TEST(SupplyCaravans, CampsStayInOwnerRowColumnOrder) {
    SimulationState state = caravanBoard(20);
    const EntityId first = trainCaravan(state, kCapital);
    const EntityId second = trainCaravan(state, kCapital);
    ASSERT_FALSE(
        state.applyCommand(Command{kPlayer, AssignSupplyRoutePayload{first, kCapital, {3, 4}}}).rejection);
    ASSERT_FALSE(
        state.applyCommand(Command{kPlayer, AssignSupplyRoutePayload{second, kCapital, {5, 2}}}).rejection);

    ASSERT_EQ(state.supplyCamps().size(), 2u);
    EXPECT_EQ(state.supplyCamps()[0].location, (HexCoord{5, 2}));
    EXPECT_EQ(state.supplyCamps()[1].location, (HexCoord{3, 4}));
    expectDecodesToSameBytes(state);
}

TEST(SupplyCaravans, ClearingTheOnlyRouteToAnEmptyCampRemovesItAndAStockedCampStays) {
    // The two stocks take the two ways out: with 0 nothing keeps the camp once its route is gone,
    // while with 12 the provisions do.
    for (const std::uint16_t stock : {std::uint16_t{0}, std::uint16_t{12}}) {
        SimulationState state = caravanBoard(20);
        const EntityId caravan = routedCaravan(state, kCapitalHex, kFarCamp, kOutbound, 0, stock);
        state.domainEvents().clear();
        const std::uint64_t sequence = state.nextDomainEventSequence();

        ASSERT_FALSE(state.applyCommand(Command{kPlayer, ClearSupplyRoutePayload{caravan}}).rejection);

        // Clearing resets the source and destination along with the phase, so the record equals
        // that of a caravan just trained.
        EXPECT_EQ(caravanOf(state, caravan), idleCaravan(caravan, kPlayer));
        EXPECT_EQ(state.supplyCamps().size(), stock == 0 ? 0u : 1u);
        ASSERT_EQ(caravanEvents(state).size(), 1u);
        // The event names the camp given up, not the caravan's own hex. By now the record no
        // longer holds that destination, so the event is where it can still be read.
        EXPECT_EQ(caravanEvents(state).front(), (SupplyCaravanEvent{.sequence = sequence,
                                                                    .polity = kPlayer,
                                                                    .caravan = caravan,
                                                                    .hex = kFarCamp,
                                                                    .action = 2,
                                                                    .amount = 0}));
    }
}

// The clear order checks ownership with the same reason, 14, as the assign order. Only validation
// runs here, so nothing is applied.
TEST(SupplyCaravans, ClearingRefusesAnotherPolitysCaravan) {
    SimulationState state = caravanBoard(20);
    const EntityId caravan = trainCaravan(state, kRivalTown);
    const std::optional<CommandRejection> rejection =
        state.validateCommand(Command{kPlayer, ClearSupplyRoutePayload{caravan}});
    ASSERT_TRUE(rejection);
    EXPECT_EQ(rejection->reason, 14u);
}

// Gold, camp stock and cargo before the turn, then the provisions loaded and the gold paid for
// them.
struct PurchaseCase {
    const char* name;
    std::uint64_t balance;
    std::uint16_t campStock;
    std::uint16_t cargo;
    std::uint16_t loaded;
    std::uint64_t gold;
};

class ProvisionPurchases : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(ProvisionPurchases, BuyWhatTheCaravanAndTheCampCanTake) {
    const PurchaseCase& c = GetParam();
    SimulationState state = caravanBoard(20);
    const EntityId caravan = routedCaravan(state, kCapitalHex, kFarCamp, kOutbound, c.cargo, c.campStock);
    setBalance(state, kPlayer, c.balance);
    state.domainEvents().clear();
    // The size serves twice: one line more is expected, and that line's sequence is the old size
    // plus one, since ledger numbers begin at 1.
    const std::uint64_t ledgerBefore = state.treasuryLedger().size();
    const std::uint64_t sequence = state.nextDomainEventSequence();

    state.caravanTurn();

    EXPECT_EQ(caravanOf(state, caravan).cargo, c.cargo + c.loaded);
    EXPECT_EQ(state.treasuryBalance(kPlayer), c.balance - c.gold);
    ASSERT_EQ(state.treasuryLedger().size(), ledgerBefore + 1);
    // The ledger line carries the number of the caravan event recorded with it, which ties the
    // payment to the purchase. The settlement is the source town where the provisions were bought.
    EXPECT_EQ(state.treasuryLedger().back(), (TreasuryLedgerLine{.sequence = ledgerBefore + 1,
                                                                 .eventSequence = sequence,
                                                                 .polity = kPlayer,
                                                                 .turn = state.turnCounter(),
                                                                 .kind = 9,
                                                                 .goldAmount = c.gold,
                                                                 .balanceAfter = c.balance - c.gold,
                                                                 .settlement = kCapital,
                                                                 .otherPolity = 0,
                                                                 .project = 0}));
    ASSERT_FALSE(caravanEvents(state).empty());
    EXPECT_EQ(caravanEvents(state).front(), (SupplyCaravanEvent{.sequence = sequence,
                                                                .polity = kPlayer,
                                                                .caravan = caravan,
                                                                .hex = kCapitalHex,
                                                                .action = 3,
                                                                .amount = c.loaded}));
    // It sets out the same turn, a turn's road toward the camp.
    ASSERT_EQ(state.domainEvents().size(), 2u);
    // The purchase comes first and the move second, so the last event has to be the move. Its
    // target must match the explorer's new place, which shows that event and state agree.
    const auto* moved = std::get_if<ExplorerMovedEvent>(&state.domainEvents().back());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->explorer, caravan);
    EXPECT_EQ(moved->to, explorerOf(state, caravan).location);
    // A caravan has four movement points a turn. The exact hex is left open, as it depends on the
    // ground, but the caravan must have come closer to the camp.
    EXPECT_LE(moved->routeCost, 4u);
    EXPECT_LT(hexDistance(moved->to, kFarCamp), hexDistance(kCapitalHex, kFarCamp));
}

INSTANTIATE_TEST_SUITE_P(SupplyCaravans, ProvisionPurchases,
                         ::testing::Values(PurchaseCase{"AFullLoad", 10, 0, 0, 24, 6},
                                           PurchaseCase{"AsFarAsTheGoldGoes", 3, 0, 0, 12, 3},
                                           PurchaseCase{"WhatTheCampHasRoomFor", 10, 40, 0, 8, 2},
                                           PurchaseCase{"AnOddRemainder", 10, 43, 0, 5, 2},
                                           PurchaseCase{"TopsUpACargo", 10, 0, 20, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SupplyCaravans, WaitAtTheTownWithoutGoldOrWithTheCampFull) {
    // The first pair lacks the gold and the second the room, since 48 fills the camp. Either way
    // an empty caravan stays in the town and keeps its route.
    for (const auto& [balance, stock] :
         std::vector<std::pair<std::uint64_t, std::uint16_t>>{{0, 0}, {10, 48}}) {
        SimulationState state = caravanBoard(20);
        const EntityId caravan = routedCaravan(state, kCapitalHex, kFarCamp, kOutbound, 0, stock);
        setBalance(state, kPlayer, balance);
        state.domainEvents().clear();
        // A full copy, so the caravan records and the ledger can be compared whole after the turn.
        const SimulationState before = state;

        state.caravanTurn();

        EXPECT_EQ(state.supplyCaravans(), before.supplyCaravans());
        EXPECT_EQ(explorerOf(state, caravan).location, kCapitalHex);
        EXPECT_EQ(state.treasuryLedger(), before.treasuryLedger());
        EXPECT_TRUE(state.domainEvents().empty());
    }
}

TEST(SupplyCaravans, DeliverWhatTheCampHoldsAndTurnBack) {
    SimulationState state = caravanBoard(20);
    // One step from the camp with 24 aboard, while the camp at 44 has room for 4. The turn unloads
    // those 4, fills the camp to 48 and leaves 20 in the caravan, which turns back with them
    // instead of waiting for room.
    const EntityId caravan = routedCaravan(state, {0, -8}, kFarCamp, kOutbound, 24, 44);
    state.domainEvents().clear();

    state.caravanTurn();

    EXPECT_EQ(explorerOf(state, caravan).location, kFarCamp);
    EXPECT_EQ(caravanOf(state, caravan).cargo, 20);
    EXPECT_EQ(caravanOf(state, caravan).phase, kReturning);
    EXPECT_EQ(state.supplyCamps().front().stock, 48);
    // Counts caravan events alone; the step into the camp is recorded as an explorer's move.
    ASSERT_EQ(caravanEvents(state).size(), 1u);
    EXPECT_EQ(caravanEvents(state).front().action, 4);
    EXPECT_EQ(caravanEvents(state).front().amount, 4);
    EXPECT_EQ(caravanEvents(state).front().hex, kFarCamp);
}

TEST(SupplyCaravans, AReturningCaravanLoadsOnlyTheTurnAfterItArrives) {
    SimulationState state = caravanBoard(20);
    const EntityId caravan = routedCaravan(state, {0, -1}, kFarCamp, kReturning, 0, 0);
    setBalance(state, kPlayer, 10);

    // Arriving uses up the turn: the caravan reaches the town and turns outbound but buys nothing,
    // although the gold is there.
    state.caravanTurn();
    EXPECT_EQ(explorerOf(state, caravan).location, kCapitalHex);
    EXPECT_EQ(caravanOf(state, caravan).phase, kOutbound);
    EXPECT_EQ(caravanOf(state, caravan).cargo, 0);

    // Now it begins the turn in the town and takes a full 24 for 6 of the 10 gold.
    state.caravanTurn();
    EXPECT_EQ(caravanOf(state, caravan).cargo, 24);
}

TEST(SupplyCaravans, NothingTravelsBeforeTheirRevision) {
    SimulationState state = caravanBoard(19);
    // This caravan has a route, gold and an empty camp, all that revision 20 needs to buy and
    // leave. Equal bytes before and after show that the earlier revision does none of it.
    routedCaravan(state, kCapitalHex, kFarCamp, kOutbound, 0, 0);
    setBalance(state, kPlayer, 10);
    const std::vector<std::uint8_t> before = state.writeCanonical();

    state.caravanTurn();

    EXPECT_EQ(state.writeCanonical(), before);
}

// Four caravans share one source and one camp, and what matters is whether each can still finish
// without the town. Cargo already on the road can be delivered, but a caravan that has to return,
// load or leave from inside the lost town cannot go on.
TEST(SupplyCaravans, ALostSourceIdlesTheCaravansThatCannotFinish) {
    SimulationState state = caravanBoard(20);
    const EntityId returning = routedCaravan(state, {0, -4}, kFarCamp, kReturning, 0, 0);
    const EntityId delivering = routedCaravan(state, {0, -4}, kFarCamp, kOutbound, 10, 0);
    const EntityId empty = routedCaravan(state, kCapitalHex, kFarCamp, kOutbound, 0, 0);
    const EntityId inTheLostTown = routedCaravan(state, kCapitalHex, kFarCamp, kOutbound, 6, 0);
    // The owner is changed in the record itself, so the routes stay as they were until
    // dropStaleCaravanRoutes is called.
    findSettlement(state.settlements(), kCapital)->ownerPolity = kRival;

    state.dropStaleCaravanRoutes();

    EXPECT_EQ(caravanOf(state, returning).phase, kIdle);
    EXPECT_EQ(caravanOf(state, delivering).phase, kOutbound);
    EXPECT_EQ(caravanOf(state, empty).phase, kIdle);
    EXPECT_EQ(caravanOf(state, inTheLostTown).phase, kIdle);
    // Going idle ends the route but does not throw away the cargo.
    EXPECT_EQ(caravanOf(state, inTheLostTown).cargo, 6);
    // The camp is still empty; the route of the delivering caravan keeps it.
    EXPECT_EQ(state.supplyCamps().size(), 1u);

    // The one still delivering unloads and goes idle.
    explorerOf(state, delivering).location = {0, -8};
    state.caravanTurn();
    // With no source to return to, unloading ends the route, and the record is that of an idle
    // caravan with no cargo. The camp now stays for its stock of 10, as no route leads to it.
    EXPECT_EQ(caravanOf(state, delivering), idleCaravan(delivering, kPlayer));
    EXPECT_EQ(state.supplyCamps().front().stock, 10);
}

// The town, lost and out of the owner's sight, lies on the road; a turn's road that would end inside it
// ends a step short.
TEST(SupplyCaravans, ADeliveryFromALostTownNeverHaltsInsideIt) {
    SimulationState state = caravanBoard(20);
    // Moves the board's first explorer well away, so that the player loses sight of the capital.
    // The check further down confirms this before the turn runs.
    state.explorers().front().location = {-8, 0};
    std::optional<HexCoord> start;
    // Looks for a starting hex whose first turn of road would end exactly in the capital, so the
    // test need not rely on one fixed path. If each step cost one point, a start at (0, 4) would
    // use its four points to stop at (0, 0). The first hex found is kept, and hexes more than 4
    // away are skipped because a turn's road cannot reach the capital from there.
    state.worldMap().forEachTile([&](HexCoord hex) {
        if (start || hex == kCapitalHex || hexDistance(hex, kCapitalHex) > 4) {
            return;
        }
        // The search asks with caravan id 0, because the caravan is created after a start has been
        // found.
        const RouteResult road = state.caravanRoute(kPlayer, 0, hex, kFarCamp);
        std::uint32_t spent = 0;
        std::optional<HexCoord> stop;
        for (const RouteStep& step : road.path) {
            if (spent + step.cost > 4) {
                break;
            }
            spent += step.cost;
            stop = step.destination;
        }
        // When there is no road, stop stays empty and does not equal the capital, so such a hex is
        // passed over.
        if (stop == kCapitalHex) {
            start = hex;
        }
    });
    ASSERT_TRUE(start.has_value()) << "no road of the board ends a turn in the capital";
    // The caravan carries cargo, so it still has a delivery to make once the town is lost. It is
    // set up while the town is still the player's, since training takes place there.
    const EntityId caravan = routedCaravan(state, *start, kFarCamp, kOutbound, 10, 0);
    findSettlement(state.settlements(), kCapital)->ownerPolity = kRival;
    ASSERT_FALSE(state.isHexVisible(kPlayer, kCapitalHex));

    state.caravanTurn();

    const HexCoord stopped = explorerOf(state, caravan).location;
    EXPECT_NE(stopped, kCapitalHex);
    // One hex away means that the caravan did move along its road and gave up just the last step,
    // instead of staying where it began.
    EXPECT_EQ(hexDistance(stopped, kCapitalHex), 1u);
    EXPECT_EQ(caravanOf(state, caravan).phase, kOutbound);
}

TEST(SupplyCaravans, IdleCampsGoAndCampsWithStockOrRoutesStay) {
    SimulationState state = caravanBoard(20);
    routedCaravan(state, kCapitalHex, kFarCamp, kOutbound, 0, 0);
    // Of the camps added here, (2, 0) has neither stock nor route and goes, while (3, 0) stays for
    // its 4 provisions. The rival's camp shares a hex with the player's, but the player's route
    // does not count for it, so it goes too.
    state.supplyCamps().push_back(SupplyCamp{.ownerPolity = kPlayer, .location = {2, 0}, .stock = 0});
    state.supplyCamps().push_back(SupplyCamp{.ownerPolity = kPlayer, .location = {3, 0}, .stock = 4});
    state.supplyCamps().push_back(SupplyCamp{.ownerPolity = kRival, .location = kFarCamp, .stock = 0});

    state.removeIdleCamps();

    EXPECT_EQ(state.supplyCamps(), (std::vector<SupplyCamp>{{kPlayer, kFarCamp, 0}, {kPlayer, {3, 0}, 4}}));
}

// The raid runs through ordinary move commands. The first move takes a caravan on the road and the
// second a camp, and the caravans elsewhere show what must be left alone.
TEST(SupplyCaravans, AnEnemyEnteringTheirHexTakesCaravansAndCamps) {
    SimulationState state = caravanBoard(20);
    const EntityId loaded = routedCaravan(state, {2, -1}, kFarCamp, kOutbound, 18, 0);
    const EntityId boundForTheCamp = routedCaravan(state, kCapitalHex, {3, -2}, kOutbound, 0, 30);
    const EntityId elsewhere = routedCaravan(state, kCapitalHex, kFarCamp, kOutbound, 0, 0);
    const EntityId raider = placeUnit(state, kRival, UnitKind::Warband, {3, -1});
    state.domainEvents().clear();

    ASSERT_FALSE(state.applyCommand(Command{kRival, MoveUnitPayload{raider, {2, -1}}}).rejection);

    EXPECT_FALSE(state.isSupplyCaravan(loaded));
    // Both halves have to go: an explorer left behind would be a caravan's body without its
    // record.
    EXPECT_EQ(findExplorer(state.explorers(), loaded), nullptr);
    std::vector<SupplyCaravanEvent> events = caravanEvents(state);
    ASSERT_EQ(events.size(), 1u);
    // The event belongs to the polity that lost the caravan, not to the raider, and its amount is
    // the cargo lost.
    EXPECT_EQ(events.front().polity, kPlayer);
    EXPECT_EQ(events.front().caravan, loaded);
    EXPECT_EQ(events.front().action, 5);
    EXPECT_EQ(events.front().amount, 18);

    // Gives the raider movement for a second step without ending the turn, which could move the
    // caravans and spoil the setup.
    findUnit(state.units(), raider)->currentMovement = 4;
    state.domainEvents().clear();
    ASSERT_FALSE(state.applyCommand(Command{kRival, MoveUnitPayload{raider, {3, -2}}}).rejection);

    events = caravanEvents(state);
    ASSERT_EQ(events.size(), 1u);
    // Caravan 0 marks the loss of a camp. The hex then says which one, and the amount is the stock
    // it held.
    EXPECT_EQ(events.front().caravan, 0u);
    EXPECT_EQ(events.front().hex, (HexCoord{3, -2}));
    EXPECT_EQ(events.front().amount, 30);
    // This caravan stood safely in the capital, yet its destination is gone, so it falls idle. The
    // one bound for kFarCamp keeps its route and its camp.
    EXPECT_EQ(caravanOf(state, boundForTheCamp).phase, kIdle);
    EXPECT_EQ(caravanOf(state, elsewhere).phase, kOutbound);
    EXPECT_EQ(state.supplyCamps(), (std::vector<SupplyCamp>{{kPlayer, kFarCamp, 0}}));
}

TEST(SupplyCaravans, OnlyAnEnemyAtWarIntercepts) {
    SimulationState state = caravanBoard(20);
    const EntityId caravan = routedCaravan(state, {2, -1}, kFarCamp, kOutbound, 18, 0);
    state.supplyCamps().front().stock = 5;
    // Without relations the two polities are not at war, so the rival's entry is that of a
    // stranger and not of an enemy.
    state.diplomaticRelations().clear();
    state.domainEvents().clear();

    // Calls the interception step directly, first on the caravan's hex, then on the camp's. The
    // last call has the owner enter its own caravan's hex, which must take nothing either.
    state.interceptCaravans(kRival, {2, -1});
    state.interceptCaravans(kRival, kFarCamp);
    state.interceptCaravans(kPlayer, {2, -1});

    EXPECT_TRUE(state.isSupplyCaravan(caravan));
    EXPECT_EQ(state.supplyCamps().size(), 1u);
    EXPECT_TRUE(state.domainEvents().empty());
}

// A situation built by prepare, which returns the id of the caravan to describe, and the condition
// that must be reported for it.
struct ConditionCase {
    const char* name;
    std::function<EntityId(SimulationState&)> prepare;
    SupplyCaravanCondition condition;
};

class CaravanConditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(CaravanConditions, TellWhatTheCaravanIsDoing) {
    const ConditionCase& c = GetParam();
    SimulationState state = caravanBoard(20);
    // Set before prepare runs, so that the NeedsGold case can take the gold away again. In the
    // other order that case would have 10 gold and report loading.
    setBalance(state, kPlayer, 10);
    const EntityId caravan = c.prepare(state);

    const SupplyCaravanStatus status = state.describeSupplyCaravan(caravan);

    EXPECT_EQ(status.condition, static_cast<std::uint8_t>(c.condition));
    // The status also carries the record and the position, so they are compared with the state's
    // own.
    EXPECT_EQ(status.caravan, caravanOf(state, caravan));
    EXPECT_EQ(status.explorerLocation, explorerOf(state, caravan).location);
}

// Loading, NeedsGold and CampFull share one position, an empty outbound caravan in its town, and
// differ only in gold or camp stock. The phase alone does not settle the condition: a caravan with
// cargo on the road is delivering, and one with a route may still lack a road or a source.
INSTANTIATE_TEST_SUITE_P(
    SupplyCaravans, CaravanConditions,
    ::testing::Values(ConditionCase{"Idle", [](SimulationState& s) { return trainCaravan(s, kCapital); },
                                    SupplyCaravanCondition::Idle},
                      ConditionCase{"Delivering",
                                    [](SimulationState& s) {
                                        return routedCaravan(s, {0, -2}, kFarCamp, kOutbound, 8, 0);
                                    },
                                    SupplyCaravanCondition::Delivering},
                      ConditionCase{"Returning",
                                    [](SimulationState& s) {
                                        return routedCaravan(s, {0, -2}, kFarCamp, kReturning, 0, 0);
                                    },
                                    SupplyCaravanCondition::Returning},
                      ConditionCase{"Loading",
                                    [](SimulationState& s) {
                                        return routedCaravan(s, kCapitalHex, kFarCamp, kOutbound, 0, 0);
                                    },
                                    SupplyCaravanCondition::Loading},
                      ConditionCase{"NeedsGold",
                                    [](SimulationState& s) {
                                        setBalance(s, kPlayer, 0);
                                        return routedCaravan(s, kCapitalHex, kFarCamp, kOutbound, 0, 0);
                                    },
                                    SupplyCaravanCondition::NeedsGold},
                      ConditionCase{"CampFull",
                                    [](SimulationState& s) {
                                        return routedCaravan(s, kCapitalHex, kFarCamp, kOutbound, 0, 48);
                                    },
                                    SupplyCaravanCondition::CampFull},
                      ConditionCase{"NoRoad",
                                    [](SimulationState& s) {
                                        // The three known hexes do not touch each other, so the
                                        // caravan knows where the camp is but has no known way
                                        // there.
                                        knowOnly(s, kPlayer, {kCapitalHex, {0, -2}, kFarCamp});
                                        return routedCaravan(s, {0, -2}, kFarCamp, kOutbound, 8, 0);
                                    },
                                    SupplyCaravanCondition::NoRoad},
                      ConditionCase{
                          "SourceLost",
                          [](SimulationState& s) {
                              // The route is not dropped after the town changes hands, so the
                              // record still says returning. The condition has to come from the
                              // town's owner.
                              const EntityId id = routedCaravan(s, {0, -2}, kFarCamp, kReturning, 0, 0);
                              findSettlement(s.settlements(), kCapital)->ownerPolity = kRival;
                              return id;
                          },
                          SupplyCaravanCondition::SourceLost}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SupplyCaravans, TheStatusCountsTurnsOfRoadToTheNextStop) {
    SimulationState state = caravanBoard(20);
    // A full load means that nothing is left to buy, so the next stop is the camp and the whole
    // road counts.
    const EntityId caravan = routedCaravan(state, kCapitalHex, kFarCamp, kOutbound, 24, 0);
    const RouteResult road = state.caravanRoute(kPlayer, caravan, kCapitalHex, kFarCamp);
    ASSERT_EQ(road.status, 0);

    const SupplyCaravanStatus status = state.describeSupplyCaravan(caravan);

    std::vector<HexCoord> hexes;
    // Counts the turns again by hand. A step that costs more than the points left waits for the
    // next turn, and the leftover is lost: after a step of 3, one point remains, so a step of 2
    // opens turn two and leaves 2. Nine steps of one point take 4, 4 and 1, which is three turns.
    std::uint32_t turns = 1;
    std::uint32_t budget = 4;
    for (const RouteStep& step : road.path) {
        hexes.push_back(step.destination);
        if (step.cost > budget) {
            ++turns;
            budget = 4;
        }
        budget -= step.cost;
    }
    EXPECT_EQ(status.routeHexes, hexes);
    EXPECT_EQ(status.turnsToNextStop, turns);
    EXPECT_GE(status.turnsToNextStop, 3u); // nine steps of at least one point each
}

TEST(SupplyCaravans, CaravanRoadsNeverCrossWater) {
    SimulationState state = caravanBoard(22);
    // Two known stretches of coast joined only by known coastal water, which a settler party could cross.
    const std::vector<HexCoord> known{{10, 0}, {11, -1}, {11, -2}, {10, -2}};
    // The hexes (10, 0) and (10, -2) are Land at distance 10, and the two between them are Ocean
    // at 11. The land hex (10, -1) would join them on foot, but it is left unknown, so the known
    // way leads over water.
    knowOnly(state, kPlayer, known);
    const RouteMover mover{0, kPlayer, {10, 0}, std::numeric_limits<std::uint32_t>::max()};
    // A plain explorer's route is found first, with movement no limit. This shows that the known
    // tiles do connect, so the refusal below comes from the caravan's own rule about water.
    ASSERT_EQ(findExplorerRoute(state.worldMap(), state.climate(), mover, state.polityKnowledge().front(),
                                {10, -2}, 22, true)
                  .status,
              0);

    EXPECT_NE(state.caravanRoute(kPlayer, 0, {10, 0}, {10, -2}).status, 0);
    const EntityId caravan = trainCaravan(state, kCapital);
    // Brings the town and the caravan to the near coast, so the order is judged on the same
    // stretch as the route above. It gets 17, the reason for a missing road.
    findSettlement(state.settlements(), kCapital)->location = {10, 0};
    explorerOf(state, caravan).location = {10, 0};
    EXPECT_EQ(state.validateCommand(Command{kPlayer, AssignSupplyRoutePayload{caravan, kCapital, {10, -2}}})
                  ->reason,
              17u);
}

TEST(SupplyCaravans, TheRivalSendsAnIdleCaravanTowardItsCutOffUnit) {
    SimulationState state = caravanBoard(20);
    const EntityId caravan = trainCaravan(state, kRivalTown);
    // Eight hexes west of the rival's town at (4, -2). The check after it makes sure that the unit
    // is really cut off, which is what the logistics respond to.
    const EntityId stranded = placeUnit(state, kRival, UnitKind::Warband, {-4, -2});
    ASSERT_EQ(state.supplyRecordOfUnit(stranded).status, static_cast<std::uint8_t>(SupplyStatus::CutOff));

    state.rivalCaravanLogistics(kRival);

    EXPECT_EQ(caravanOf(state, caravan).sourceSettlement, kRivalTown);
    // The camp is planned on the stranded unit's own hex, and the caravan starts outbound because
    // it is already in its town.
    EXPECT_EQ(caravanOf(state, caravan).destination, (HexCoord{-4, -2}));
    EXPECT_EQ(caravanOf(state, caravan).phase, kOutbound);
    expectDecodesToSameBytes(state);

    // A caravan already bound for a camp near the unit is enough.
    const EntityId second = trainCaravan(state, kRivalTown);
    state.rivalCaravanLogistics(kRival);
    EXPECT_EQ(caravanOf(state, second).phase, kIdle);
}

// Two things decide here: how many caravans the rival already has, and whether the town is free.
// With none or one busy elsewhere it orders another, with two it does not, and a project under way
// is never replaced.
TEST(SupplyCaravans, TheRivalWithoutAFreeCaravanTrainsOneAtAnIdleTown) {
    struct Case {
        const char* name;
        int caravansBusyFarAway;
        std::uint8_t projectBefore;
        std::uint8_t projectAfter;
    };
    constexpr auto kCaravan = static_cast<std::uint8_t>(SettlementProject::SupplyCaravan);
    constexpr auto kWarband = static_cast<std::uint8_t>(SettlementProject::Warband);
    for (const Case& c :
         {Case{"NoCaravanYet", 0, 0, kCaravan}, Case{"OneBusyElsewhere", 1, 0, kCaravan},
          Case{"TwoBusyElsewhere", 2, 0, 0}, Case{"TownAlreadyBuilding", 0, kWarband, kWarband}}) {
        SimulationState state = caravanBoard(20);
        for (int i = 0; i < c.caravansBusyFarAway; ++i) {
            const EntityId id = trainCaravan(state, kRivalTown);
            SupplyCaravan& caravan = caravanOf(state, id);
            caravan.sourceSettlement = kRivalTown;
            // This camp is 16 hexes from the stranded unit, too far to count as help on its way. A
            // nearer one would satisfy the rival, and no caravan would be wanted.
            caravan.destination = {4, 6};
            caravan.phase = kOutbound;
        }
        // Project 0 means that the town is building nothing. The warband project is there to show
        // that the order does not push it aside.
        findSettlement(state.settlements(), kRivalTown)->project = c.projectBefore;
        placeUnit(state, kRival, UnitKind::Warband, {-4, -2});

        state.rivalCaravanLogistics(kRival);

        EXPECT_EQ(findSettlement(state.settlements(), kRivalTown)->project, c.projectAfter) << c.name;
    }
}

// Each round withholds one condition: revision 19 has weaving but not the travelling rules, and
// revision 20 has the rules but not weaving. That is why the state comes from supplyBoard, as
// caravanBoard would grant the art.
TEST(SupplyCaravans, TheRivalSendsNothingWithoutWeavingOrCaravanRules) {
    for (const GameplayRevision revision : {GameplayRevision{19}, GameplayRevision{20}}) {
        SimulationState state = supplyBoard(revision);
        if (revision == 19) {
            masterArt(state, kRival, kWeavingArt);
        }
        // Caravans are trained only with weaving; this one was made by hand.
        state.explorers().push_back(caravanExplorer(40, kRival, {4, -2}));
        state.supplyCaravans().push_back(idleCaravan(40, kRival));
        // The caravan was given id 40 by hand, so the counter moves past it. The warband placed
        // next then cannot receive the same id.
        state.nextEntityId() = 41;
        placeUnit(state, kRival, UnitKind::Warband, {-4, -2});

        state.rivalCaravanLogistics(kRival);

        // The unit is placed as in the tests above, where an idle caravan was sent out, so staying
        // idle here comes from the condition withheld.
        EXPECT_EQ(state.supplyCaravans().front().phase, kIdle) << "revision " << int{revision};
    }
}

} // namespace
} // namespace tavro::test
