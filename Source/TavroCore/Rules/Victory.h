#pragma once

#include "Rules/Arts.h"

#include <cstdint>

namespace tavro {

// The Wealth victory: a treasury of at least the balance at this many consecutive ends of turn.
inline constexpr std::uint64_t kWealthVictoryBalance = 500;
inline constexpr std::uint8_t kWealthStreakTarget = 10;

// The Mastery victory: every art of the final era.
inline constexpr std::uint32_t kMasteryEraArts = kArtsPerEra;

} // namespace tavro
