#pragma once

#include <cstdint>

namespace tavro {

// Every polity researches this much a turn before its settlements add theirs.
inline constexpr std::uint32_t kBaseResearchPerTurn = 1;
// Each unoccupied settlement of a polity that knows star reckoning.
inline constexpr std::uint32_t kStarReckoningResearch = 2;
// Each unoccupied settlement under the Learning focus.
inline constexpr std::uint32_t kLearningFocusResearch = 2;

} // namespace tavro
