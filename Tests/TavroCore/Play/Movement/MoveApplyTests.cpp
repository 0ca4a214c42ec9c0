/*
 * Moves settler parties and units through real commands and checks what a move changes: position,
 * movement, known tiles, events and the canonical bytes. Two scripted openings play several turns
 * twice from the same start and compare the bytes after every command, so any difference between
 * runs fails. The other tests make one move and look at its effects closely. The helpers pick the
 * party, the target and the next step from the state itself, so the scripts do not depend on fixed
 * coordinates.
 */
#include "Play/Setup/SetupWorlds.h"
#include "Support/ScriptedGameChecks.h"

#include "Play/Movement/RouteFinding.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"
#include "World/HexCoord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = 1;

SimulationState setUp(SimulationState state, const SetupMatchPayload& payload) {
    const CommandOutcome outcome = state.applyCommand(Command{kPlayer, payload});
    if (outcome.rejection) {
        // An exception is used because this helper returns a value, which rules out fatal test
        // assertions, and no test can go on without a finished setup.
        throw std::logic_error("setup refused: " + outcome.rejection->message);
    }
    expectDecodesToSameBytes(state);
    return state;
}

// Seed 909, the radius-14 living world and the two-band skirmish; a third-era start hands the player a
// warband and an archer.
SimulationState generatedCampaign(std::uint8_t startingEra = 1) {
    const MatchRules rules{3, 150, 1, startingEra, 3, 22};
    return setUp(stateWithGeneratedWorld(14, kSetupSeed),
                 setupPayload(2, 2, CivilizationKind::Greece, rules));
}

SimulationState authoredCampaign() {
    return setUp(stateWithAuthoredWorld(plainAuthoredWorld(10, 40, {-5, 0}, {5, 0})), setupPayload(2));
}

// The result refers into the state's explorer list, so callers that need the values from before a
// move take a copy first. Supply caravans are explorers too and have to be skipped.
const Explorer& settlerParty(const SimulationState& state) {
    for (const Explorer& explorer : state.explorers()) {
        if (explorer.ownerPolity == kPlayer && !state.isSupplyCaravan(explorer.id)) {
            return explorer;
        }
    }
    throw std::logic_error("the player has no settler party");
}

// The result is dereferenced without a check, so the polity must already have a known tile set.
const KnownTileSet& knowledgeOf(const SimulationState& state, EntityId polity) {
    return *findKnownTileSet(state.polityKnowledge(), polity);
}

// The cheapest neighbouring step the plan accepts that brings the mover closer to the site, the first in
// neighbour order on a tie.
template <typename Plan> std::optional<HexCoord> bestStepToward(HexCoord from, HexCoord site, Plan plan) {
    std::optional<HexCoord> best;
    std::uint32_t bestCost = 0;
    for (const HexCoord n : hexNeighbours(from)) {
        const RouteResult route = plan(n);
        // A neighbour must be strictly nearer and accepted by the plan. The strict cost comparison
        // keeps the earlier neighbour on a tie: with costs 2, 1 and 1 the second one wins. The
        // cost of the best step is read only once there is one.
        if (hexDistance(n, site) < hexDistance(from, site) && route.status == 0 &&
            (!best || route.cost < bestCost)) {
            best = n;
            bestCost = route.cost;
        }
    }
    return best;
}

// A route longer than the movement left also counts, because the party walks to the site over
// several turns.
bool reachableThroughUnknown(const RouteResult& preview) {
    return preview.status == static_cast<std::uint8_t>(RouteStatus::Found) ||
           preview.status == static_cast<std::uint8_t>(RouteStatus::BeyondMovement);
}

// The site: the tile farthest from the party within ten hexes that a route reaches, known or not.
HexCoord siteFor(const SimulationState& state, HexCoord from) {
    // The search starts at the party's own tile with distance 0, and that tile is returned when
    // nothing else qualifies. The distance tests stand before the route preview, so a route is
    // looked for only when the tile would beat the best one so far.
    HexCoord site = from;
    state.worldMap().forEachTile([&](HexCoord h) {
        if (hexDistance(h, from) <= 10 && hexDistance(h, from) > hexDistance(site, from) &&
            reachableThroughUnknown(state.previewExplorerPath(kPlayer, settlerParty(state).id, h))) {
            site = h;
        }
    });
    return site;
}

// Each turn the settler party takes one step toward the site, then the turn ends; the party spends the
// movement it started with. Returns the bytes after every command.
std::vector<std::vector<std::uint8_t>> playOpening(SimulationState state, int turns) {
    // The state came in by value, so playing it leaves the caller's start untouched and the same
    // start can be played again for comparison.
    std::vector<std::vector<std::uint8_t>> steps;
    const HexCoord site = siteFor(state, settlerParty(state).location);
    // The site must lie at least five hexes away, so that a few single steps do not use up the
    // distance.
    EXPECT_GE(hexDistance(site, settlerParty(state).location), 5u);
    for (int turn = 0; turn < turns; ++turn) {
        const Explorer party = settlerParty(state);
        const std::optional<HexCoord> step = bestStepToward(party.location, site, [&](HexCoord h) {
            return state.planExplorerMove(kPlayer, MoveExplorerPayload{party.id, h});
        });
        // Stopping early leaves fewer snapshots than two per turn, which the callers notice by
        // their size check.
        if (!step) {
            break;
        }
        const std::uint64_t knownBefore = knowledgeOf(state, kPlayer).knownCount();
        const std::uint32_t distanceBefore = hexDistance(party.location, site);
        const CommandOutcome moved =
            state.applyCommand(Command{kPlayer, MoveExplorerPayload{party.id, *step}});
        EXPECT_FALSE(moved.rejection.has_value()) << turn;
        EXPECT_LT(hexDistance(settlerParty(state).location, site), distanceBefore) << turn;
        // Read straight after the move, while the movement event is still the last one in the log.
        const auto* event = std::get_if<ExplorerMovedEvent>(&state.domainEvents().back());
        EXPECT_NE(event, nullptr);
        if (event != nullptr) {
            // The event has to report newly known tiles, so its number equals the growth of the
            // known count and not the size of the sight area.
            EXPECT_EQ(event->tilesRevealed, knowledgeOf(state, kPlayer).knownCount() - knownBefore);
        }
        expectDecodesToSameBytes(state);
        steps.push_back(state.writeCanonical());
        EXPECT_FALSE(state.applyCommand(Command{kPlayer, EndTurnPayload{}}).rejection.has_value()) << turn;
        expectDecodesToSameBytes(state);
        steps.push_back(state.writeCanonical());
    }
    return steps;
}

TEST(ScriptedOpening, TheSettlerPartyMovesTowardASiteOnTheGeneratedWorldTheSameOnEveryRun) {
    const SimulationState start = generatedCampaign();
    const std::uint64_t knownAtStart = knowledgeOf(start, kPlayer).knownCount();
    const std::vector<std::vector<std::uint8_t>> first = playOpening(start, 2);
    // Two turns with a move and a turn end in both give 2 * 2 = 4 snapshots.
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(playOpening(start, 2), first);
    // The end state is decoded from the last snapshot, since the opening changed only its own
    // copy.
    const SimulationState end = SimulationState::readCanonical(first.back());
    EXPECT_GT(knowledgeOf(end, kPlayer).knownCount(), knownAtStart);
}

TEST(ScriptedOpening, TheSettlerPartyMovesTowardASiteOnTheAuthoredWorldTheSameOnEveryRun) {
    const SimulationState start = authoredCampaign();
    const std::uint64_t knownAtStart = knowledgeOf(start, kPlayer).knownCount();
    const std::vector<std::vector<std::uint8_t>> first = playOpening(start, 4);
    // Four turns with two commands in each give 8 snapshots.
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(playOpening(start, 4), first);
    const SimulationState end = SimulationState::readCanonical(first.back());
    EXPECT_GT(knowledgeOf(end, kPlayer).knownCount(), knownAtStart);
}

// Tiles the polity knows within the radius of the hex, and whether it knows any tile just beyond.
std::uint64_t knownWithin(const SimulationState& state, HexCoord centre, std::uint32_t radius) {
    std::uint64_t count = 0;
    state.worldMap().forEachTile([&](HexCoord h) {
        if (hexDistance(h, centre) <= radius && knowledgeOf(state, kPlayer).contains(state.worldMap(), h)) {
            ++count;
        }
    });
    return count;
}

std::uint64_t tilesWithin(const SimulationState& state, HexCoord centre, std::uint32_t radius) {
    std::uint64_t count = 0;
    // Counts tiles that exist on the map, so a circle cut off by the map's edge gives a smaller
    // number. When the known count equals it, no tile of the circle is left unknown.
    state.worldMap().forEachTile([&](HexCoord h) { count += hexDistance(h, centre) <= radius ? 1 : 0; });
    return count;
}

TEST(MoveApply, ASettlerPartyRevealsThreeTilesAroundItAndTakesItsBandAlong) {
    SimulationState state = authoredCampaign();
    const Explorer party = settlerParty(state);
    ASSERT_NE(party.band, 0u);
    // The target lies two hexes away along one axis. On this plain world a step costs one, so the
    // path has two entries, the route costs 2 and the party loses 2 movement.
    const HexCoord to{party.location.q + 2, party.location.r};
    const std::uint64_t sequence = state.nextDomainEventSequence();
    ASSERT_FALSE(state.applyCommand(Command{kPlayer, MoveExplorerPayload{party.id, to}}).rejection);
    expectDecodesToSameBytes(state);
    EXPECT_EQ(knownWithin(state, to, 3), tilesWithin(state, to, 3));
    const Explorer& moved = settlerParty(state);
    EXPECT_EQ(moved.location, to);
    EXPECT_EQ(moved.currentMovement, party.currentMovement - 2);
    // The band is a population group of its own, and its location must follow the explorer that
    // carries it.
    for (const PopulationGroup& group : state.populationGroups()) {
        if (group.id == party.band) {
            EXPECT_EQ(group.location, to);
        }
    }
    const auto& event = std::get<ExplorerMovedEvent>(state.domainEvents().back());
    // The event takes the number that was next before the move, and the counter then stands one
    // higher, so the move logged a single event.
    EXPECT_EQ(event.sequence, sequence);
    EXPECT_EQ(state.nextDomainEventSequence(), sequence + 1);
    EXPECT_EQ(event.issuer, kPlayer);
    EXPECT_EQ(event.explorer, party.id);
    EXPECT_EQ(event.from, party.location);
    EXPECT_EQ(event.to, to);
    EXPECT_EQ(event.ownerPolity, kPlayer);
    EXPECT_EQ(event.path.size(), 2u);
    EXPECT_EQ(event.routeCost, 2u);
    EXPECT_EQ(event.movementLeft, moved.currentMovement);
    // Part of the new sight was known from the start.
    EXPECT_GT(event.tilesRevealed, 0u);
    EXPECT_LT(event.tilesRevealed, tilesWithin(state, to, 3));
}

TEST(MoveApply, AUnitMoveRevealsItsSightEndsItsPostureMarksItMovedAndDropsItsRetreat) {
    SimulationState withOrder = generatedCampaign(3);
    const Unit* unitPtr = nullptr;
    for (const Unit& u : withOrder.units()) {
        // The first unit of the player is kept and then copied, as the original changes in the
        // move.
        if (u.ownerPolity == kPlayer && unitPtr == nullptr) {
            unitPtr = &u;
        }
    }
    ASSERT_NE(unitPtr, nullptr);
    const Unit unit = *unitPtr;
    std::optional<HexCoord> to;
    for (const HexCoord n : hexNeighbours(unit.location)) {
        // Validation alone leaves the state unchanged, so neighbours can be tried until the first
        // legal one is found.
        if (!to && withOrder.validateMoveUnit(kPlayer, MoveUnitPayload{unit.id, n}) == std::nullopt) {
            to = n;
        }
    }
    ASSERT_TRUE(to.has_value());
    // Copied before the order is added, so the two states differ by the retreat order and nothing
    // else.
    SimulationState withoutOrder = withOrder;
    withOrder.retreatOrders().push_back(
        RetreatOrder{unit.id, kPlayer, unit.location, *to, kLowestRetreatThreshold, 0});
    for (SimulationState* state : {&withOrder, &withoutOrder}) {
        for (Unit& u : state->units()) {
            if (u.id == unit.id) {
                u.posture = kPostureResting;
            }
        }
    }
    expectDecodesToSameBytes(withOrder);
    // The states must differ before the move and match after it. Without this check the equality
    // below could hold simply because the order was never encoded.
    ASSERT_NE(withOrder.writeCanonical(), withoutOrder.writeCanonical());
    const std::uint64_t knownBefore = knowledgeOf(withOrder, kPlayer).knownCount();
    for (SimulationState* state : {&withOrder, &withoutOrder}) {
        ASSERT_FALSE(state->applyCommand(Command{kPlayer, MoveUnitPayload{unit.id, *to}}).rejection);
        expectDecodesToSameBytes(*state);
    }
    EXPECT_EQ(withOrder.writeCanonical(), withoutOrder.writeCanonical());
    EXPECT_TRUE(withOrder.retreatOrders().empty());
    const Unit& moved = *findUnit(withOrder.units(), unit.id);
    EXPECT_EQ(moved.location, *to);
    EXPECT_EQ(moved.posture, kPostureNone);
    EXPECT_TRUE(moved.movedMarker);
    EXPECT_EQ(knownWithin(withOrder, *to, 2), tilesWithin(withOrder, *to, 2));
    const auto& event = std::get<UnitMovedEvent>(withOrder.domainEvents().back());
    EXPECT_EQ(event.unit, unit.id);
    EXPECT_EQ(event.from, unit.location);
    EXPECT_EQ(event.to, *to);
    EXPECT_EQ(event.ownerPolity, kPlayer);
    EXPECT_EQ(event.movementLeft, moved.currentMovement);
    // The route cost is checked against the movement actually spent, as the generated terrain
    // decides what the step costs.
    EXPECT_EQ(event.routeCost, unit.currentMovement - moved.currentMovement);
    EXPECT_EQ(event.tilesRevealed, knowledgeOf(withOrder, kPlayer).knownCount() - knownBefore);
}

TEST(MoveApply, TheMovedMarkerIsSetFromSkirmisherTacticsOn) {
    for (const GameplayRevision revision : {GameplayRevision{6}, GameplayRevision{7}}) {
        SimulationState state = generatedCampaign(3);
        // Set after the world is generated, so both runs move the same unit on the same map and
        // differ in the revision alone.
        state.matchRules().gameplayRevision = revision;
        const Unit unit = state.units()[1];
        ASSERT_EQ(unit.ownerPolity, kPlayer);
        bool movedOnce = false;
        for (const HexCoord n : hexNeighbours(unit.location)) {
            // Refused neighbours are passed over until one move succeeds, and the flag then stops
            // a second move.
            if (!movedOnce && !state.applyMoveUnit(kPlayer, MoveUnitPayload{unit.id, n}).rejection) {
                movedOnce = true;
            }
        }
        ASSERT_TRUE(movedOnce);
        // Revision 6 must leave the marker unset and revision 7 must set it.
        EXPECT_EQ(findUnit(state.units(), unit.id)->movedMarker, revision >= 7) << int(revision);
    }
}

} // namespace
} // namespace tavro::test
