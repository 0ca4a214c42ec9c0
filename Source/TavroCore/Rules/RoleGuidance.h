#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tavro {

// How to use each playable kind and what threatens it, for the unit cards.
struct RoleGuidance {
    std::uint8_t unitKind;
    std::string_view guidance;
    std::string_view counter;
};

// The ten kinds in kind order.
std::span<const RoleGuidance> roleGuidanceTable();
// nullptr for a byte that is not a playable kind.
const RoleGuidance* findRoleGuidance(std::uint8_t unitKind);

} // namespace tavro
