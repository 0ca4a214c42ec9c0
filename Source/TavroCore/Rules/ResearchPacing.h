#pragma once

#include "Rules/MatchRules.h"

#include <cstdint>
#include <optional>

namespace tavro {

// The research cost of an art under an era pacing; 0 for art 1 and any value outside
// 2..37. A pacing byte other than Swift, Epic or Marathon uses the Standard column.
std::uint32_t paceArtCost(std::uint32_t art, std::uint8_t eraPacing);

// The progress of an art after a turn's points, or empty when they reach its cost and master it; points
// beyond the cost are lost.
constexpr std::optional<std::uint32_t> progressAfterPoints(std::uint32_t progress, std::uint32_t points,
                                                           std::uint32_t cost) {
    if (points < cost - progress) {
        return progress + points;
    }
    return std::nullopt;
}

// With the final era limits research stops at the campaign's final era; every art is within it otherwise.
bool artWithinFinalEra(std::uint32_t art, const MatchRules& rules);
// The arts within the final era as a mastered-arts mask.
std::uint64_t artsWithinFinalEra(const MatchRules& rules);

} // namespace tavro
