#pragma once

#include <cstdint>

namespace tavro {

// The code the game shows for a core rejection reason: reason + 1, or 0 for a value outside the reasons.
std::uint8_t interfaceCodeOfReason(std::uint32_t reason);

// The code of a route finder's status; each names the same condition as the move rejection it matches.
std::uint8_t interfaceCodeOfRouteStatus(std::uint8_t status);

} // namespace tavro
