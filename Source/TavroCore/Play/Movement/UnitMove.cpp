/*
 * Plans, previews, checks and carries out the move of one unit. Plans and previews share planUnit,
 * which checks the unit and its owner, runs the search it is handed and then lets
 * finishUnitMovePlan test the destination for formation room. A command is planned first and the
 * finished plan is passed to unitMoveRefusal; only when that returns nothing does applyMoveUnit
 * write to the state. Validation and application go through the same guard, plan and refusal, so a
 * new reason to refuse belongs in one of those and not in applyMoveUnit alone.
 */
#include "Play/Combat/FormationCapacity.h"
#include "Play/Movement/MovePlans.h"
#include "Play/Movement/RouteFinding.h"
#include "Rules/MoveRejections.h"
#include "Rules/RejectionReasons.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavro {
namespace {

constexpr std::string_view kUnitWord = "unit";

// The checks before a unit's search and the formation slots after it; the search differs between the
// plan and the previews.
template <typename Search>
RouteResult planUnit(const SimulationState& state, EntityId issuer, EntityId unitId, HexCoord destination,
                     Search search) {
    const Unit* unit = findUnit(state.units(), unitId);
    // With no unit to read from, the refused plan carries a default start and 0 movement.
    if (unit == nullptr) {
        return refusedMovePlan(RouteStatus::NoSuchMover, issuer, unitId, HexCoord{}, destination, 0);
    }
    if (unit->ownerPolity != issuer) {
        return refusedMovePlan(RouteStatus::NotTheIssuersMover, issuer, unitId, unit->location, destination,
                               unit->currentMovement);
    }
    const KnownTileSet* known = findKnownTileSet(state.polityKnowledge(), issuer);
    // A unit whose owner has no knowledge set means the state itself is inconsistent, so this
    // throws instead of refusing the command.
    if (known == nullptr) {
        throw std::logic_error("owned unit has no polity knowledge");
    }
    const RouteMover mover{unit->id, unit->ownerPolity, unit->location, unit->currentMovement};
    // The arguments go on to the route functions in this order, after the context or the map and
    // climate, so it must match the parameters of all four.
    RouteResult route =
        search(mover, *known, destination, static_cast<MovementDomain>(unitKindMovementDomain(unit->kind)),
               state.gameplayRevision(), unitKindMovement(unit->kind));
    route.issuer = issuer;
    return finishUnitMovePlan(std::move(route), *unit, state.units(), state.gameplayRevision());
}

} // namespace

RouteResult finishUnitMovePlan(RouteResult route, const Unit& unit, const std::vector<Unit>& units,
                               GameplayRevision revision) {
    // BeyondMovement counts as reachable, so a destination that is both too far and full reports
    // NoFormationSlot. Other statuses pass through untouched and keep their own reason.
    const bool reachable = route.status == static_cast<std::uint8_t>(RouteStatus::Found) ||
                           route.status == static_cast<std::uint8_t>(RouteStatus::BeyondMovement);
    if (reachable &&
        !hasFormationRoom(units, unit.ownerPolity, route.destination, unit.kind, revision, unit.id)) {
        route.status = static_cast<std::uint8_t>(RouteStatus::NoFormationSlot);
        // A found route has already had its cost taken off: with 5 movement and a cost of 3 it
        // holds 2. The refused move spends nothing, so the full 5 is put back; path and cost stay
        // as found.
        route.movementLeft = unit.currentMovement;
    }
    return route;
}

RouteResult SimulationState::planUnitMove(EntityId issuer, const MoveUnitPayload& payload,
                                          RouteContext* context) const {
    // A given context replaces this state's map and climate in the search, so it must have been
    // made for the same world.
    return planUnit(*this, issuer, payload.unit, payload.destination, [&](auto&&... args) {
        return context != nullptr ? findUnitRouteInContext(*context, args...)
                                  : findUnitRoute(worldMap_, climate_, args...);
    });
}

RouteResult SimulationState::previewUnitPath(EntityId issuer, EntityId unit, HexCoord destination) const {
    return previewUnitPathWithContext(issuer, unit, destination, nullptr);
}

RouteResult SimulationState::previewUnitPathWithContext(EntityId issuer, EntityId unit, HexCoord destination,
                                                        RouteContext* context) const {
    // Only the search differs from planUnitMove; ownership and formation room are checked the same
    // way, and the state is left unchanged.
    return planUnit(*this, issuer, unit, destination, [&](auto&&... args) {
        return context != nullptr ? findUnitRouteThroughUnknownInContext(*context, args...)
                                  : findUnitRouteThroughUnknown(worldMap_, climate_, args...);
    });
}

std::optional<CommandRejection> SimulationState::validateMoveUnit(EntityId issuer,
                                                                  const MoveUnitPayload& payload) const {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }
    return unitMoveRefusal(issuer, payload, planUnitMove(issuer, payload));
}

std::optional<CommandRejection> SimulationState::unitMoveRefusal(EntityId issuer,
                                                                 const MoveUnitPayload& payload,
                                                                 const RouteResult& plan) const {
    // Runs before the capacity check, whose subtraction relies on the sequence having been checked
    // here.
    if (std::optional<CommandRejection> rejection =
            finishMoveValidation(plan, nextDomainEventSequence_, kUnitWord)) {
        return rejection;
    }
    // The sequence is below 2^64 - 1 here, so the room left cannot wrap.
    if (reservedEventCapacity() > std::numeric_limits<std::uint64_t>::max() - 1 - nextDomainEventSequence_) {
        // If the next sequence is 2^64 - 5, the room is 3: a reserved capacity of 3 passes and 4
        // is refused.
        return CommandRejection{kRejectSequenceExhausted, "Not enough event capacity for occupation."};
    }
    const HexCoord destination = payload.destination;
    // Only other owners' units block the move; the issuer's own were already weighed by the
    // formation check in the plan. Units are tested before settlements, so a foreign settlement
    // with foreign units on it is refused for the units.
    const bool foreignUnitThere = std::any_of(units_.begin(), units_.end(), [&](const Unit& other) {
        return other.ownerPolity != issuer && other.location == destination;
    });
    if (foreignUnitThere) {
        return CommandRejection{kRejectForeignOccupant, "hostile forces hold " + formatHexCoord(destination) +
                                                            "; attack them instead of moving in"};
    }
    const auto foreignSettlement =
        std::find_if(settlements_.begin(), settlements_.end(), [&](const Settlement& s) {
            return s.ownerPolity != issuer && s.location == destination;
        });
    if (foreignSettlement != settlements_.end()) {
        return CommandRejection{kRejectForeignOccupant,
                                "settlement " + std::to_string(foreignSettlement->id) + " holds " +
                                    formatHexCoord(destination) + "; attack it instead of moving in"};
    }
    return std::nullopt;
}

CommandOutcome SimulationState::applyMoveUnit(EntityId issuer, const MoveUnitPayload& payload) {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return CommandOutcome{std::move(rejection), 0};
    }
    // One plan serves both the checks and the move.
    const RouteResult plan = planUnitMove(issuer, payload);
    // Every refusal returns before the first write below, so a rejected move leaves the state as
    // it was.
    if (std::optional<CommandRejection> rejection = unitMoveRefusal(issuer, payload, plan)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    Unit* unit = findUnit(units_, payload.unit);
    KnownTileSet* known = findKnownTileSet(std::span<KnownTileSet>(polityKnowledge_), issuer);
    // The plan has just found both records, so a missing one is a broken state and not a bad
    // command.
    if (unit == nullptr || known == nullptr) {
        throw std::logic_error("validated unit move lost authoritative state");
    }
    // A move replaces any standing order to fall back.
    std::erase_if(retreatOrders_, [&](const RetreatOrder& order) { return order.unit == unit->id; });
    unit->location = payload.destination;
    unit->currentMovement = plan.movementLeft;
    unit->posture = kPostureNone;
    if (hasSkirmisherTactics(gameplayRevision())) {
        unit->movedMarker = true;
    }
    // Sight opens around the destination only, not along the path. It comes before the event
    // because the event carries the revealed count.
    const std::uint64_t revealed = known->revealRadius(worldMap_, payload.destination,
                                                       static_cast<std::int32_t>(unitKindSight(unit->kind)));
    // The start is taken from the plan, since unit->location already holds the destination by now.
    appendDomainEvent(UnitMovedEvent{0, issuer, unit->id, plan.start, payload.destination, unit->ownerPolity,
                                     plan.path, plan.cost, plan.movementLeft, revealed});
    // Interception comes last, once the unit stands on its destination and the move event has been
    // appended; only Land units take part.
    if (unitKindMovementDomain(unit->kind) == static_cast<std::uint8_t>(MovementDomain::Land)) {
        interceptCaravans(issuer, payload.destination);
    }
    return CommandOutcome{};
}

} // namespace tavro
