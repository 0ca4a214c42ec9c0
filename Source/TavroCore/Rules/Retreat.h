#pragma once

#include <cstdint>

namespace tavro {

// A retreat order fires at a health threshold in this range.
inline constexpr std::uint32_t kLowestRetreatThreshold = 1;
inline constexpr std::uint32_t kHighestRetreatThreshold = 99;

} // namespace tavro
