/*
 * Maps rejection reasons and route statuses to one-byte interface codes. A route status is first
 * translated to its move rejection reason through a table, then coded like any other reason, so
 * both sources give the same code for the same condition.
 */
#include "Session/InterfaceCodes.h"

#include "Play/Movement/RouteFinding.h"
#include "Rules/MoveRejections.h"

#include <array>
#include <utility>

namespace tavro {
namespace {

// Reasons above this get code 0, so a new higher reason needs it raised. It must stay below 255,
// where reason + 1 would wrap to 0 in the byte.
inline constexpr std::uint32_t kHighestRejectionReason = 70;

// One row per route status that refuses a move, with the move rejection reason naming it.
constexpr std::array<std::pair<RouteStatus, std::uint32_t>, 8> kRouteStatusReasons{{
    {RouteStatus::NoSuchMover, kRejectNoSuchExplorer},
    {RouteStatus::NotTheIssuersMover, kRejectExplorerNotOwned},
    {RouteStatus::DestinationUnknown, kRejectMoveDestinationUnknown},
    {RouteStatus::DestinationImpassable, kRejectMoveDestinationImpassable},
    {RouteStatus::NoRoute, kRejectMoveNoRoute},
    {RouteStatus::BeyondMovement, kRejectMoveBeyondMovement},
    {RouteStatus::AlreadyThere, kRejectMoveAlreadyThere},
    {RouteStatus::NoFormationSlot, kRejectNoFormationSlot},
}};

} // namespace

// Adding one keeps 0 free for unknown values: reason 0 gives 1, 70 gives 71, and 71 gives 0.
std::uint8_t interfaceCodeOfReason(std::uint32_t reason) {
    return reason <= kHighestRejectionReason ? static_cast<std::uint8_t>(reason + 1) : 0;
}

std::uint8_t interfaceCodeOfRouteStatus(std::uint8_t status) {
    for (const auto& [routeStatus, reason] : kRouteStatusReasons) {
        if (static_cast<std::uint8_t>(routeStatus) == status) {
            return interfaceCodeOfReason(reason);
        }
    }
    return 0;
}

} // namespace tavro
