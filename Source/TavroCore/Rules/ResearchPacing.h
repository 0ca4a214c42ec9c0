#pragma once

#include "Rules/MatchRules.h"

#include <cstdint>

namespace tavro {

// The research cost of an art under an era pacing; 0 for art 1 and any value outside
// 2..37. A pacing byte other than Swift, Epic or Marathon uses the Standard column.
std::uint32_t paceArtCost(std::uint32_t art, std::uint8_t eraPacing);

// With the final era limits research stops at the campaign's final era; every art is within it otherwise.
bool artWithinFinalEra(std::uint32_t art, const MatchRules& rules);
// The arts within the final era as a mastered-arts mask.
std::uint64_t artsWithinFinalEra(const MatchRules& rules);

} // namespace tavro
