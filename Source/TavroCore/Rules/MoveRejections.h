#pragma once

#include <cstdint>

namespace tavro {

// Reason codes of the two move commands. A plan that fails before any search names the mover, so the
// explorer and the unit each have their own codes for it; the search's own failures share one code.
inline constexpr std::uint32_t kRejectNoSuchExplorer = 13;
inline constexpr std::uint32_t kRejectExplorerNotOwned = 14;
inline constexpr std::uint32_t kRejectMoveDestinationUnknown = 15;
inline constexpr std::uint32_t kRejectMoveDestinationImpassable = 16;
inline constexpr std::uint32_t kRejectMoveNoRoute = 17;
inline constexpr std::uint32_t kRejectMoveBeyondMovement = 18;
inline constexpr std::uint32_t kRejectMoveAlreadyThere = 19;
inline constexpr std::uint32_t kRejectCaravanSettlerMove = 25;
inline constexpr std::uint32_t kRejectNoSuchUnit = 26;
inline constexpr std::uint32_t kRejectUnitNotOwned = 27;
inline constexpr std::uint32_t kRejectForeignOccupant = 31;
inline constexpr std::uint32_t kRejectNoFormationSlot = 68;

} // namespace tavro
