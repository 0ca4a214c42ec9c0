#pragma once

#include <cstdint>

namespace tavro {

// The two starting hexes of a match lie at least this far apart.
inline constexpr std::uint32_t kMinimumStartDistance = 6;

} // namespace tavro
