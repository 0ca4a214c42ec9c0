/*
 * Checks which move orders are refused, with which reason number and text, and which check wins
 * when several apply. The tests that need a world start from a fresh moveWorld() state, alter the
 * part they are about, and send orders through moveUnit or moveExplorer, which validate without
 * moving anything; expectRejections runs tables of such orders. Two tests also apply orders, to
 * see what did or did not change place. The plan tests at the end look at route results before
 * they become rejections. Changes to a state last for the rest of its test, so the order of steps
 * inside a test matters.
 */
#include "Support/RouteWorld.h"

#include "Play/Movement/MovePlans.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tavro::test {
namespace {

using enum Ground;

constexpr EntityId kPlayer = 1;
constexpr EntityId kOther = 2;
constexpr EntityId kSettler = 3;
constexpr EntityId kWarband = 4;
constexpr EntityId kForeignWarband = 5;
constexpr EntityId kCaravan = 6;
constexpr EntityId kForeignTown = 7;
// Extra units take this number plus the current unit count as their id. With the two units of
// moveWorld() in place the first one gets 22, clear of the fixed ids above and of the 30s and 40s
// used later.
constexpr EntityId kFirstExtraUnit = 20;
// Kind 1 takes a frontline slot and kind 2 a support slot; the two fill up separately on a tile,
// which the slot test relies on.
constexpr std::uint8_t kWarbandKind = 1;
constexpr std::uint8_t kArcherKind = 2;
constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();

constexpr HexCoord kStart{0, 0};
constexpr HexCoord kUnknown{-3, 3};
constexpr HexCoord kSea{-2, 2};
// Its six neighbours become mountains while the tile itself stays discovered land, so a move there
// fails for want of a route and not because of the destination.
constexpr HexCoord kWalledIn{3, -3};
constexpr HexCoord kDearHill{2, 0}; // one plain step, then a wooded river hill: 5 in all
constexpr HexCoord kNear{0, 1};
constexpr HexCoord kForeignUnitHex{-1, 0};
constexpr HexCoord kForeignTownHex{0, -1};

// Movement 4 is one short of the 5 that kDearHill costs and ample for the single plain step to
// kNear, so a refusal at the near tile must have another cause than cost.
Unit unitOn(EntityId id, EntityId owner, HexCoord hex, std::uint8_t kind) {
    return Unit{.id = id, .ownerPolity = owner, .location = hex, .kind = kind, .currentMovement = 4};
}

// The record carries the id of the explorer it belongs to. Explorers 3 and 6 are otherwise built
// alike, so this record is what makes one of them a caravan.
SupplyCaravan caravanOf(EntityId caravan, EntityId owner) {
    SupplyCaravan record;
    record.caravan = caravan;
    record.ownerPolity = owner;
    return record;
}

// Polity 1 with a settler party, a warband and a supply caravan on (0, 0); polity 2 with a warband and a
// town next to them. Mountains wall in (3, -3); (-3, 3) is not discovered.
SimulationState moveWorld() {
    std::map<HexCoord, Ground> ground{{kSea, Ocean}, {kDearHill, WoodedRiverHill}};
    for (const HexCoord n : hexNeighbours(kWalledIn)) {
        ground[n] = Mountain;
    }
    const RouteWorld world(4, ground);
    SimulationState state(1, 4);
    state.worldMap() = world.map;
    state.climate() = world.climate;
    state.worldInitialized() = true;
    state.matchRules().gameplayRevision = 22;
    state.polities() = {Polity{.id = kPlayer}, Polity{.id = kOther}};
    // The settler party has to stay first: later tests read its position through
    // explorers().front().
    state.explorers() = {
        Explorer{.id = kSettler, .ownerPolity = kPlayer, .location = kStart, .currentMovement = 4},
        Explorer{.id = kCaravan, .ownerPolity = kPlayer, .location = kStart, .currentMovement = 4}};
    state.supplyCaravans() = {caravanOf(kCaravan, kPlayer)};
    state.units() = {unitOn(kWarband, kPlayer, kStart, kWarbandKind),
                     unitOn(kForeignWarband, kOther, kForeignUnitHex, kWarbandKind)};
    Settlement town;
    town.id = kForeignTown;
    town.ownerPolity = kOther;
    town.location = kForeignTownHex;
    state.settlements() = {town};
    // Polity 2 knows kUnknown and polity 1 does not, so a check against the wrong polity's
    // knowledge would let the undiscovered cases through.
    state.polityKnowledge() = {world.knownExcept(kPlayer, {kUnknown}), world.knownExcept(kOther)};
    // Lies above the ids these tests store, the highest being 60, so a newly created entity could
    // not take one of them.
    state.nextEntityId() = 100;
    return state;
}

// The issuer is fixed to kPlayer, so a foreign mover is tested by passing a foreign id. An empty
// result means that the order is acceptable.
std::optional<CommandRejection> moveUnit(const SimulationState& state, EntityId unit, HexCoord to) {
    return state.validateCommand(Command{kPlayer, MoveUnitPayload{unit, to}});
}

std::optional<CommandRejection> moveExplorer(const SimulationState& state, EntityId explorer, HexCoord to) {
    return state.validateCommand(Command{kPlayer, MoveExplorerPayload{explorer, to}});
}

// The mover is looked up as a unit or as an explorer depending on the flag given to
// expectRejections, so the same id can be put to both kinds of order.
struct RejectionCase {
    const char* name;
    EntityId mover;
    HexCoord destination;
    std::uint32_t reason;
    std::string message;
};

// One const world serves the whole table because validation changes nothing. ASSERT_TRUE guards
// the dereferences below it, but it also leaves this helper, so the first order that is wrongly
// accepted hides the cases after it.
void expectRejections(bool unit, const std::vector<RejectionCase>& cases) {
    const SimulationState state = moveWorld();
    for (const RejectionCase& c : cases) {
        const std::optional<CommandRejection> rejection =
            unit ? moveUnit(state, c.mover, c.destination) : moveExplorer(state, c.mover, c.destination);
        ASSERT_TRUE(rejection.has_value()) << c.name;
        EXPECT_EQ(rejection->reason, c.reason) << c.name;
        EXPECT_EQ(rejection->message, c.message) << c.name;
    }
}

TEST(MoveValidation, EveryRouteStatusOfAUnitMoveHasItsReasonAndMessage) {
    // The far-off destination uses the extremes of a 32-bit int; the lower one is written as a
    // subtraction because 2147483648 alone does not fit an int. The two foreign tiles lie next to
    // the warband, so neither distance nor cost can account for reason 31.
    expectRejections(
        true,
        {
            {"a unit that does not exist", 99, kNear, 26, "unit 99 does not exist"},
            {"another polity's unit", kForeignWarband, kNear, 27, "unit 5 is not owned by polity 1"},
            {"an undiscovered destination", kWarband, kUnknown, 15,
             "unit destination (-3, 3) has not been discovered"},
            {"a destination far off the map",
             kWarband,
             {2147483647, -2147483647 - 1},
             15,
             "unit destination (2147483647, -2147483648) has not been discovered"},
            {"the sea for a land unit", kWarband, kSea, 16, "unit destination (-2, 2) is not passable Land"},
            {"a walled-in tile", kWarband, kWalledIn, 17,
             "no discovered Land path reaches unit destination (3, -3)"},
            {"a route beyond the movement left", kWarband, kDearHill, 18,
             "unit move costs 5 but only 4 movement is available"},
            {"the unit's own tile", kWarband, kStart, 19, "unit is already at destination (0, 0)"},
            {"a foreign unit's tile", kWarband, kForeignUnitHex, 31,
             "hostile forces hold (-1, 0); attack them instead of moving in"},
            {"a foreign settlement's tile", kWarband, kForeignTownHex, 31,
             "settlement 7 holds (0, -1); attack it instead of moving in"},
        });
}

TEST(MoveValidation, EveryRouteStatusOfAnExplorerMoveHasItsReasonAndMessage) {
    // Reasons 15 to 19 are shared with unit moves and differ just in the noun of the message,
    // while a missing mover has its own number, 13 here and 26 for units. Warband id 4 is answered
    // like the absent 99, because ids are looked up among explorers. The caravan is an explorer
    // one step from kNear, so its record alone refuses it.
    expectRejections(
        false,
        {
            {"an explorer that does not exist", 99, kNear, 13, "explorer 99 does not exist"},
            {"a unit id is no explorer", kWarband, kNear, 13, "explorer 4 does not exist"},
            {"a supply caravan", kCaravan, kNear, 25,
             "Supply Caravans follow assigned supply routes; they cannot use settler movement orders."},
            {"an undiscovered destination", kSettler, kUnknown, 15,
             "explorer destination (-3, 3) has not been discovered"},
            {"the sea", kSettler, kSea, 16, "explorer destination (-2, 2) is not passable Land"},
            {"a walled-in tile", kSettler, kWalledIn, 17,
             "no discovered Land path reaches explorer destination (3, -3)"},
            {"a route beyond the movement left", kSettler, kDearHill, 18,
             "explorer move costs 5 but only 4 movement is available"},
            {"the explorer's own tile", kSettler, kStart, 19, "explorer is already at destination (0, 0)"},
        });
}

TEST(MoveValidation, AnotherPolitysExplorerAndAnUnknownIssuerAreRefused) {
    SimulationState state = moveWorld();
    // It stands one step from kStart and gets no movement here: ownership has to be settled before
    // the route is priced.
    state.explorers().push_back(Explorer{.id = 50, .ownerPolity = kOther, .location = kNear});
    const std::optional<CommandRejection> foreign = moveExplorer(state, 50, kStart);
    ASSERT_TRUE(foreign.has_value());
    EXPECT_EQ(foreign->reason, 14u);
    EXPECT_EQ(foreign->message, "explorer 50 is not owned by polity 1");
    // Another polity's caravan is reported as not the issuer's, never as a caravan.
    state.supplyCaravans().push_back(caravanOf(50, kOther));
    EXPECT_EQ(moveExplorer(state, 50, kStart)->reason, 14u);
}

TEST(MoveValidation, AFullDestinationIsReportedBeforeACostlyRouteButNotBeforeStandingThere) {
    SimulationState state = moveWorld();
    // Two support formations already hold the costly hill and two the near tile.
    for (const HexCoord hex : {kDearHill, kDearHill, kNear, kNear}) {
        // The count grows with each push, so the four archers get ids 22 to 25.
        state.units().push_back(unitOn(kFirstExtraUnit + state.units().size(), kPlayer, hex, kArcherKind));
    }
    state.units().push_back(unitOn(40, kPlayer, kStart, kArcherKind));
    const std::string full =
        "destination formation slots are full; move a formation of this role away first (3 frontline / 2 "
        "support per domain)";
    // For the hill two refusals apply, since the route costs 5 against 4 movement, and the full
    // tile wins over reason 18. The near tile costs 1, so there the full slots are the sole
    // obstacle.
    for (const HexCoord hex : {kDearHill, kNear}) {
        const std::optional<CommandRejection> rejection = moveUnit(state, 40, hex);
        ASSERT_TRUE(rejection.has_value());
        EXPECT_EQ(rejection->reason, 68u);
        EXPECT_EQ(rejection->message, full);
    }
    // A frontline formation still finds room beside the archers.
    EXPECT_FALSE(moveUnit(state, kWarband, kNear).has_value());
    // Three frontline formations fill the hill for a fourth.
    for (EntityId id = 30; id < 33; ++id) {
        state.units().push_back(unitOn(id, kPlayer, kDearHill, kWarbandKind));
    }
    // Ids 30 to 32 were appended behind 40; sorting restores the ascending id order in which
    // moveWorld() builds the list.
    std::sort(state.units().begin(), state.units().end(),
              [](const Unit& a, const Unit& b) { return a.id < b.id; });
    EXPECT_EQ(moveUnit(state, kWarband, kDearHill)->reason, 68u);
    // Before organized warfare any number share a tile.
    state.matchRules().gameplayRevision = 12;
    EXPECT_FALSE(moveUnit(state, 40, kNear).has_value());
    // Standing on a full, undiscovered tile is still "already there".
    state.matchRules().gameplayRevision = 22;
    // Unit 40 is relocated directly, since an order to an undiscovered tile would be refused.
    // Together with 41 and 42 it makes three archers where two support slots exist, so reasons 15
    // and 68 would both fit and 19 has to come before them.
    for (Unit& unit : state.units()) {
        if (unit.id == 40) {
            unit.location = kUnknown;
        }
    }
    state.units().push_back(unitOn(41, kPlayer, kUnknown, kArcherKind));
    state.units().push_back(unitOn(42, kPlayer, kUnknown, kArcherKind));
    const std::optional<CommandRejection> there = moveUnit(state, 40, kUnknown);
    ASSERT_TRUE(there.has_value());
    EXPECT_EQ(there->reason, 19u);
}

TEST(MoveValidation, TheEventSequenceAndItsInterceptionReserveRefuseAMove) {
    const std::string atMaximum = "domain event sequence is at its maximum and cannot advance";
    // Two polities keep 130 values free under supply routes.
    const std::uint64_t lastWithReserve = kU64Max - 1 - 130;
    // An empty reason means that the move is accepted. The explorer has no message column because
    // the one row refusing it uses atMaximum.
    struct Case {
        GameplayRevision revision;
        std::uint64_t next;
        std::optional<std::uint32_t> unitReason, explorerReason;
        std::string unitMessage;
    };
    // The second and third rows differ by one number and mark the edge of the reserve, which binds
    // units but not explorers. The last row shows that revision 19 keeps no reserve: even one
    // below the maximum both moves pass.
    const Case cases[] = {
        {22, kU64Max, 9, 9, atMaximum},
        {22, lastWithReserve + 1, 9, std::nullopt, "Not enough event capacity for occupation."},
        {22, lastWithReserve, std::nullopt, std::nullopt, ""},
        {19, kU64Max - 1, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SimulationState state = moveWorld();
        state.matchRules().gameplayRevision = c.revision;
        state.nextDomainEventSequence() = c.next;
        const std::optional<CommandRejection> unit = moveUnit(state, kWarband, kNear);
        const std::optional<CommandRejection> explorer = moveExplorer(state, kSettler, kNear);
        // Comparing presence first makes it valid to dereference both optionals below.
        ASSERT_EQ(unit.has_value(), c.unitReason.has_value()) << c.next;
        ASSERT_EQ(explorer.has_value(), c.explorerReason.has_value()) << c.next;
        if (unit) {
            EXPECT_EQ(unit->reason, *c.unitReason);
            EXPECT_EQ(unit->message, c.unitMessage);
        }
        if (explorer) {
            EXPECT_EQ(explorer->reason, *c.explorerReason);
            EXPECT_EQ(explorer->message, atMaximum);
        }
    }
}

TEST(MoveValidation, NoMoveIsAcceptedOnceTheMatchHasEnded) {
    SimulationState state = moveWorld();
    state.matchOutcome() = 1;
    // Validating and applying must both refuse. The two apply calls act on the state itself, so
    // the settler's position is checked afterwards to show that a refused order leaves no trace.
    for (const std::optional<CommandRejection>& rejection :
         {moveUnit(state, kWarband, kNear), moveExplorer(state, kSettler, kNear),
          state.applyCommand(Command{kPlayer, MoveExplorerPayload{kSettler, kNear}}).rejection,
          state.applyMoveUnit(kPlayer, MoveUnitPayload{kWarband, kNear}).rejection}) {
        ASSERT_TRUE(rejection.has_value());
        EXPECT_EQ(rejection->reason, 33u);
    }
    EXPECT_EQ(state.explorers().front().location, kStart);
}

TEST(MoveApply, ASettlerPartyWithoutABandMovesAlone) {
    SimulationState state = moveWorld();
    // The group shares the settler's tile but nothing ties it to the party, so standing together
    // must not be enough to carry it along.
    PopulationGroup group;
    group.id = 60;
    group.location = kStart;
    state.populationGroups() = {group};
    ASSERT_FALSE(state.applyCommand(Command{kPlayer, MoveExplorerPayload{kSettler, kNear}}).rejection);
    EXPECT_EQ(state.explorers().front().location, kNear);
    EXPECT_EQ(state.populationGroups().front().location, kStart);
}

TEST(MovePlans, ASuccessfulPlanHasNoRejection) {
    // A default RouteResult counts as a successful plan here. Asking for its rejection is an error
    // of the caller, so it throws instead of returning an empty or made-up reason.
    RouteResult plan;
    EXPECT_THROW(moveRejection(plan, "unit"), std::logic_error);
}

TEST(MovePlans, PreviewsMayCrossUndiscoveredTilesThePlansMayNot) {
    const SimulationState state = moveWorld();
    // An order is planned over discovered tiles, whereas a preview may look past them. The
    // previews are compared with NE because just the discovery refusal matters here, not which
    // status replaces it.
    EXPECT_EQ(state.planUnitMove(kPlayer, MoveUnitPayload{kWarband, kUnknown}).status,
              static_cast<std::uint8_t>(RouteStatus::DestinationUnknown));
    EXPECT_NE(state.previewUnitPath(kPlayer, kWarband, kUnknown).status,
              static_cast<std::uint8_t>(RouteStatus::DestinationUnknown));
    EXPECT_NE(state.previewExplorerPath(kPlayer, kSettler, kUnknown).status,
              static_cast<std::uint8_t>(RouteStatus::DestinationUnknown));
    // Passing a context may save work but must not alter the answer, so the whole results are
    // compared and not just the status.
    RouteContext context(state.worldMap(), state.climate());
    EXPECT_EQ(state.previewUnitPathWithContext(kPlayer, kWarband, kUnknown, &context),
              state.previewUnitPath(kPlayer, kWarband, kUnknown));
}

} // namespace
} // namespace tavro::test
