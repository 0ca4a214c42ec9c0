#pragma once

#include <cstdint>

namespace tavro {

// An explorer's movement each turn, before the Wayfaring settlements of its owner add one each.
inline constexpr std::uint64_t kExplorerBaseMovement = 4;
// What each Wayfaring settlement adds to its owner's explorers.
inline constexpr std::uint64_t kWayfaringExplorerMovement = 1;

// An explorer's movement each turn with its owner's Wayfaring settlements.
constexpr std::uint64_t explorerMovementLimit(std::uint64_t wayfaringSettlements) {
    return kExplorerBaseMovement + kWayfaringExplorerMovement * wayfaringSettlements;
}

} // namespace tavro
