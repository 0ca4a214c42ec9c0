#pragma once

#include "World/HexCoord.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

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

// The same tiles as forEachTileIndexInDisc, as one run of consecutive canonical indices per map row
// (first index, tile count), rows by r ascending: along a row the index grows by one with q, so a caller
// that only marks tiles looks up one index a row.
template <typename VisitRun>
void forEachTileIndexRunInDisc(const WorldMap& map, HexCoord centre, std::int32_t radius, VisitRun&& visit) {
    const std::int64_t R = radius;
    const std::int64_t M = map.radius();
    for (std::int64_t dr = -R; dr <= R; ++dr) {
        const std::int64_t r = centre.r + dr;
        if (r < -M || r > M) {
            continue;
        }
        const std::int64_t first = std::max({centre.q + std::max(-R, -R - dr), -M, -M - r});
        const std::int64_t last = std::min({centre.q + std::min(R, R - dr), M, M - r});
        if (first > last) {
            continue;
        }
        const std::optional<std::uint64_t> start =
            map.tileIndex(HexCoord{static_cast<std::int32_t>(first), static_cast<std::int32_t>(r)});
        visit(*start, static_cast<std::uint64_t>(last - first + 1));
    }
}

} // namespace tavro
