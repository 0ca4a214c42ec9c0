/*
 * Plans, previews, validates and carries out explorer moves. All four paths go through
 * planExplorer, which checks the mover and then runs the search it was given: discovered tiles
 * only for a real move, undiscovered ones allowed for a preview. applyMoveExplorer finishes every
 * check before it changes anything, then moves the explorer and its band, reveals tiles and
 * appends the event.
 */
#include "Play/Movement/MovePlans.h"
#include "Play/Movement/RouteFinding.h"
#include "Rules/Arts.h"
#include "Rules/MoveRejections.h"
#include "Rules/Sight.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace tavro {
namespace {

constexpr std::string_view kExplorerWord = "explorer";

// planExplorer refuses a caravan with DestinationImpassable, the same status a blocked tile gets.
// This test separates the two, so that the player reads about supply routes and not about terrain.
bool isCaravanRefusal(const RouteResult& plan, bool caravan) {
    // A missing or foreign mover is reported as such, never as a caravan.
    return caravan && plan.status != static_cast<std::uint8_t>(RouteStatus::NoSuchMover) &&
           plan.status != static_cast<std::uint8_t>(RouteStatus::NotTheIssuersMover);
}

CommandRejection caravanRefusal() {
    return {kRejectCaravanSettlerMove,
            "Supply Caravans follow assigned supply routes; they cannot use settler movement orders."};
}

// The checks before an explorer's search; the search itself differs between the plan and the preview.
template <typename Search>
RouteResult planExplorer(const SimulationState& state, EntityId issuer, EntityId explorerId,
                         HexCoord destination, Search search) {
    // The order of the checks decides which refusal is reported: a missing explorer first, then a
    // foreign one, then a caravan. Only an explorer that passes all three reaches the search.
    const Explorer* explorer = findExplorer(state.explorers(), explorerId);
    if (explorer == nullptr) {
        return refusedMovePlan(RouteStatus::NoSuchMover, issuer, explorerId, HexCoord{}, destination, 0);
    }
    if (explorer->ownerPolity != issuer) {
        return refusedMovePlan(RouteStatus::NotTheIssuersMover, issuer, explorerId, explorer->location,
                               destination, explorer->currentMovement);
    }
    if (state.isSupplyCaravan(explorerId)) {
        return refusedMovePlan(RouteStatus::DestinationImpassable, issuer, explorerId, explorer->location,
                               destination, explorer->currentMovement);
    }
    const KnownTileSet* known = findKnownTileSet(state.polityKnowledge(), issuer);
    // Owning an explorer implies having a knowledge record, so its absence is a broken state and
    // not a refusal for the player.
    if (known == nullptr) {
        throw std::logic_error("owned explorer has no polity knowledge");
    }
    const RouteMover mover{explorer->id, explorer->ownerPolity, explorer->location,
                           explorer->currentMovement};
    // The art is looked up for the issuer, who is known to be the owner by now. Plan and preview
    // share this line, so both judge coastal water by the same right.
    const bool coastalPassage = state.artEffectActive(issuer, kDugoutCanoesArt);
    RouteResult plan = search(state.worldMap(), state.climate(), mover, *known, destination,
                              state.gameplayRevision(), coastalPassage);
    // The search is given the mover but no issuer, so the issuer is filled in afterwards;
    // moveRejection prints it.
    plan.issuer = issuer;
    return plan;
}

} // namespace

RouteResult SimulationState::planExplorerMove(EntityId issuer, const MoveExplorerPayload& payload) const {
    return planExplorer(*this, issuer, payload.explorer, payload.destination, findExplorerRoute);
}

RouteResult SimulationState::previewExplorerPath(EntityId issuer, EntityId explorer,
                                                 HexCoord destination) const {
    return planExplorer(*this, issuer, explorer, destination, findExplorerPreviewRoute);
}

// Does not ask checkMatchGuard, unlike applyMoveExplorer, so a pass here says nothing about
// whether the match still accepts commands.
std::optional<CommandRejection>
SimulationState::validateMoveExplorer(EntityId issuer, const MoveExplorerPayload& payload) const {
    const RouteResult plan = planExplorerMove(issuer, payload);
    if (isCaravanRefusal(plan, isSupplyCaravan(payload.explorer))) {
        return caravanRefusal();
    }
    return finishMoveValidation(plan, nextDomainEventSequence_, kExplorerWord);
}

CommandOutcome SimulationState::applyMoveExplorer(EntityId issuer, const MoveExplorerPayload& payload) {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return CommandOutcome{std::move(rejection), 0};
    }
    // One plan serves both the checks and the move.
    const RouteResult plan = planExplorerMove(issuer, payload);
    // Must come before finishMoveValidation, which would turn the caravan's status into the
    // message about impassable land.
    if (isCaravanRefusal(plan, isSupplyCaravan(payload.explorer))) {
        return CommandOutcome{caravanRefusal(), 0};
    }
    if (std::optional<CommandRejection> rejection =
            finishMoveValidation(plan, nextDomainEventSequence_, kExplorerWord)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    // The plan was made through read-only lookups, so the records are fetched again for writing.
    // Both are checked before the first write, which keeps a failure from leaving a half-made
    // move.
    Explorer* explorer = findExplorer(explorers_, payload.explorer);
    KnownTileSet* known = findKnownTileSet(std::span<KnownTileSet>(polityKnowledge_), issuer);
    if (explorer == nullptr || known == nullptr) {
        throw std::logic_error("validated explorer move lost authoritative state");
    }
    explorer->location = payload.destination;
    explorer->currentMovement = plan.movementLeft;
    // Settlers travel with their explorer, so the group's location has to follow or the two would
    // stand on different tiles. Band 0 means that the explorer carries none.
    if (explorer->band != 0) {
        const auto band =
            std::find_if(populationGroups_.begin(), populationGroups_.end(),
                         [&](const PopulationGroup& group) { return group.id == explorer->band; });
        if (band != populationGroups_.end()) {
            band->location = payload.destination;
        }
    }
    // Tiles are revealed before the event is appended because the event carries the result.
    const std::uint64_t revealed = known->revealRadius(worldMap_, payload.destination, kExplorerSight);
    // The start comes from the plan, since the explorer's own location already holds the
    // destination.
    appendDomainEvent(ExplorerMovedEvent{0, issuer, explorer->id, plan.start, payload.destination,
                                         explorer->ownerPolity, plan.path, plan.cost, plan.movementLeft,
                                         revealed});
    return CommandOutcome{};
}

} // namespace tavro
