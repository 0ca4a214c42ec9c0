#pragma once

#include "World/HexCoord.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tavro {

// Visits the canonical index of every on-map tile within `radius` of `centre`, in offset order
// (dq ascending, then dr). Sums are formed in 64 bits, so a centre near the 32-bit edge never wraps;
// offsets outside the i32 range or off the map are skipped. The visitor returns false to stop early;
// the result is false when it did.
template <typename Visit>
bool forEachTileIndexInDisc(const WorldMap& map, HexCoord centre, std::int32_t radius, Visit&& visit) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    const std::int64_t R = radius;
    for (std::int64_t dq = -R; dq <= R; ++dq) {
        const std::int64_t q = centre.q + dq;
        if (q < kLow || q > kHigh) {
            continue;
        }
        for (std::int64_t dr = std::max(-R, -R - dq); dr <= std::min(R, R - dq); ++dr) {
            const std::int64_t r = centre.r + dr;
            if (r < kLow || r > kHigh) {
                continue;
            }
            const auto index =
                map.tileIndex(HexCoord{static_cast<std::int32_t>(q), static_cast<std::int32_t>(r)});
            if (index && !visit(*index)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace tavro
