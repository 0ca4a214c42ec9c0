/*
 * Turns route plans into command rejections, for units and explorers alike. refusedMovePlan builds
 * a plan that failed before any search, moveRejection words the reason a plan failed, and
 * finishMoveValidation combines that with the check for room in the event sequence. A plan travels
 * through all of them as a RouteResult whose status byte says how it ended.
 */
#include "Play/Movement/MovePlans.h"
#include "Rules/EventCapacity.h"
#include "Rules/MoveRejections.h"
#include "Rules/RejectionReasons.h"
#include "State/SimulationState.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace tavro {
namespace {

// Any word other than "unit" selects the explorer codes.
bool isUnitWord(std::string_view moverWord) {
    return moverWord == "unit";
}

} // namespace

// Nothing has been spent, so movementLeft is simply what the caller knows the mover still has;
// planExplorer passes 0 when there is no mover.
RouteResult refusedMovePlan(RouteStatus status, EntityId issuer, EntityId mover, HexCoord start,
                            HexCoord destination, std::uint32_t movementLeft) {
    RouteResult plan;
    plan.status = static_cast<std::uint8_t>(status);
    plan.issuer = issuer;
    plan.mover = mover;
    plan.start = start;
    plan.destination = destination;
    plan.movementLeft = movementLeft;
    return plan;
}

// Only the first two reasons have separate codes for units and explorers; the others share one
// code and differ, if at all, in the mover word. The plan must have failed, as Found ends in the
// exception below.
CommandRejection moveRejection(const RouteResult& plan, std::string_view moverWord) {
    const std::string word(moverWord);
    const std::string coord = formatHexCoord(plan.destination);
    switch (static_cast<RouteStatus>(plan.status)) {
    case RouteStatus::NoSuchMover:
        return {isUnitWord(moverWord) ? kRejectNoSuchUnit : kRejectNoSuchExplorer,
                word + " " + std::to_string(plan.mover) + " does not exist"};
    case RouteStatus::NotTheIssuersMover:
        return {isUnitWord(moverWord) ? kRejectUnitNotOwned : kRejectExplorerNotOwned,
                word + " " + std::to_string(plan.mover) + " is not owned by polity " +
                    std::to_string(plan.issuer)};
    case RouteStatus::DestinationUnknown:
        return {kRejectMoveDestinationUnknown, word + " destination " + coord + " has not been discovered"};
    case RouteStatus::DestinationImpassable:
        return {kRejectMoveDestinationImpassable, word + " destination " + coord + " is not passable Land"};
    case RouteStatus::NoRoute:
        return {kRejectMoveNoRoute, "no discovered Land path reaches " + word + " destination " + coord};
    case RouteStatus::BeyondMovement:
        // A cost of 5 with 3 left reads "unit move costs 5 but only 3 movement is available", so
        // the plan has to carry both numbers.
        return {kRejectMoveBeyondMovement, word + " move costs " + std::to_string(plan.cost) + " but only " +
                                               std::to_string(plan.movementLeft) + " movement is available"};
    case RouteStatus::AlreadyThere:
        return {kRejectMoveAlreadyThere, word + " is already at destination " + coord};
    case RouteStatus::NoFormationSlot:
        return {kRejectNoFormationSlot, "destination formation slots are full; move a formation of this role "
                                        "away first (3 frontline / 2 support per domain)"};
    case RouteStatus::Found:
        break;
    }
    // There is no default case, so a status byte outside the enum also ends up here.
    throw std::logic_error("successful move plan has no rejection");
}

std::optional<CommandRejection> SimulationState::finishMoveValidation(const RouteResult& plan,
                                                                      std::uint64_t nextDomainEventSequence,
                                                                      std::string_view moverWord) {
    // A failed plan is reported ahead of a full event sequence. Asking about capacity here lets
    // applyMoveExplorer refuse before it changes state, as a successful move must append an event.
    // An empty result means the move may go ahead.
    if (plan.status != static_cast<std::uint8_t>(RouteStatus::Found)) {
        return moveRejection(plan, moverWord);
    }
    return domainEventCapacityRejection(nextDomainEventSequence);
}

} // namespace tavro
