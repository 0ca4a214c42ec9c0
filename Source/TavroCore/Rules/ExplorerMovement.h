#pragma once

#include <cstdint>

namespace tavro {

// An explorer's movement each turn, before the Wayfaring settlements of its owner add one each.
inline constexpr std::uint64_t kExplorerBaseMovement = 4;

} // namespace tavro
