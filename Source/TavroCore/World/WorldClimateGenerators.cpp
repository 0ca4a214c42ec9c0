/*
 * Derives temperature and rainfall for every tile from the map's surface, by the formulas of one
 * of two revisions, and passes both bands to build for drainage and rivers. Both revisions start
 * from the step distance to the Ocean and compare a tile's elevation with its west neighbour's.
 * The arithmetic is on raw fixed-point integers, where 1.0 is kOne, so the order of shifts and
 * divisions affects the exact result.
 */
#include "Foundation/SerializationError.h"
#include "World/TileGrid.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace tavro {
namespace {

constexpr std::int64_t kOne = Fixed::kOneRaw;

// Step distance of every tile to the nearest Ocean tile; -1 everywhere on a map without Ocean.
std::vector<std::int32_t> oceanDistances(const TileGrid& grid, const DenseSurface& surface) {
    // The -1 also marks tiles not yet visited. All Ocean tiles enter the queue at distance 0, so
    // the first visit to a tile comes by a shortest route.
    std::vector<std::int32_t> distance(grid.size(), -1);
    std::deque<std::size_t> queue;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (surface.terrainClass[i] == kTerrainOcean) {
            distance[i] = 0;
            queue.push_back(i);
        }
    }
    while (!queue.empty()) {
        const std::size_t t = queue.front();
        queue.pop_front();
        for (int j = 0; j < 6; ++j) {
            const std::int64_t n = grid.neighbourOf(t, j);
            if (n != TileGrid::kOffMap && distance[static_cast<std::size_t>(n)] == -1) {
                distance[static_cast<std::size_t>(n)] = distance[t] + 1;
                queue.push_back(static_cast<std::size_t>(n));
            }
        }
    }
    return distance;
}

std::int64_t clampUnit(std::int64_t raw) {
    return std::clamp<std::int64_t>(raw, 0, kOne);
}

// Clamps while still in 128 bits, so narrowing can't wrap a value outside the 64-bit range.
std::int64_t clampUnit(__int128 raw) {
    return static_cast<std::int64_t>(std::clamp<__int128>(raw, 0, kOne));
}

// Elevation of the west neighbour (q - 1, r), when it is on the map.
std::optional<std::int64_t> westElevation(const TileGrid& grid, const DenseSurface& surface, HexCoord h) {
    const std::int64_t west = grid.indexOf(std::int64_t{h.q} - 1, h.r);
    if (west == TileGrid::kOffMap) {
        return std::nullopt;
    }
    return surface.elevation[static_cast<std::size_t>(west)].raw();
}

// A quarter of the height difference to the west neighbour, positive when the ground rises from
// the west and capped at 0.25. A rise of 0.4 adds 0.1 and a drop of 0.4 takes 0.1 away. The
// difference is taken in 128 bits because it may not fit in 64.
std::int64_t revision1Adjustment(std::int64_t e, std::int64_t m) {
    const __int128 d = e >= m ? __int128{e} - m : __int128{m} - e;
    const std::int64_t step = d >= kOne ? kOne / 4 : static_cast<std::int64_t>(d / 4);
    return e >= m ? step : -step;
}

// Adds up terms for sea distance h, latitude f (0 mid-Land, 1 at its extremes), east-west position
// and slope, and clamps only at the end, so the sum may leave [0, 1] on the way.
std::int64_t revision2Rainfall(std::int64_t h, std::int64_t f, HexCoord at, std::int32_t radius,
                               std::int64_t e, std::optional<std::int64_t> west) {
    if (h == 0) {
        return kOne;
    }
    __int128 v = 0;
    // Three tiles from the sea gives 9/12 * 17/20 = 0.6375. Without Ocean (h is -1), or from 12
    // tiles on, this term is zero but the others still apply.
    if (h != -1 && h < kRainfallReach) {
        v = ((((kRainfallReach - h) << 32) / kRainfallReach) * 17) / 20;
    }
    // Up to about 0.3 the latitude adds rain, from there to about 0.65 it takes rain away, and
    // beyond that it adds a little.
    if (f <= 0x4CCCCCCC) {
        v += 0x3851EB85;
    } else if (f <= 0xA6666666) {
        v -= 0x5C28F5C2;
    } else {
        v += 0x0CCCCCCC;
    }
    const std::int64_t m = std::max<std::int64_t>(radius, 1);
    // 2q + r grows towards the east, so eastern tiles lose up to 0.4 and western tiles gain as
    // much. Using at least 1 for m avoids dividing by zero on a map of radius 0.
    const std::int64_t x = std::clamp<std::int64_t>(2 * std::int64_t{at.q} + at.r, -2 * m, 2 * m);
    v -= (x * kOne) / (5 * m);
    if (west) {
        const __int128 slope = (__int128{e} - *west) / 3;
        v += std::clamp<__int128>(slope, -0x33333333, 0x33333333);
    }
    // Tests the sum of all terms before clamping: exactly 0.5 stays as it is, while 0.6 becomes
    // about 0.72.
    if (v > 0x80000000) {
        v += 0x1EB851EB;
    }
    return clampUnit(v);
}

} // namespace

WorldClimate WorldClimate::generate(const WorldMap& map, std::uint8_t worldGenerationRevision) {
    if (worldGenerationRevision == 1) {
        return generateRevision1(map);
    }
    if (worldGenerationRevision == 2) {
        return generateRevision2(map);
    }
    throw SerializationError("world generation revision is invalid");
}

WorldClimate WorldClimate::generateRevision1(const WorldMap& map) {
    const TileGrid grid(map);
    const DenseSurface surface = denseSurfaceOf(map, grid);
    const std::vector<std::int32_t> distance = oceanDistances(grid, surface);
    const std::int64_t R = map.radius();
    std::vector<Fixed> temperatures(grid.size());
    std::vector<Fixed> rainfalls(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const HexCoord h = grid.coordinates()[i];
        const std::int64_t e = surface.elevation[i].raw();
        // Warmth falls with the distance from row r = 0. Dividing by R + 1 keeps the outermost
        // rows above zero, 0.1 for radius 9, and also works for radius 0.
        const std::int64_t g = kOne - ((std::llabs(h.r) << 32) / (R + 1));
        const std::int64_t c = e > 0 ? e / 4 : 0;
        temperatures[i] = Fixed::fromRaw(c < g ? g - c : 0);

        const std::int64_t d = distance[i];
        // Tiles out of reach of the sea stay fully dry; the slope adjustment is skipped for them
        // as well.
        if (d == -1 || d >= kRainfallReach) {
            rainfalls[i] = Fixed::fromRaw(0);
            continue;
        }
        const std::int64_t base = d == 0 ? kOne : ((kRainfallReach - d) << 32) / kRainfallReach;
        const std::optional<std::int64_t> west = westElevation(grid, surface, h);
        const std::int64_t adjustment = west ? revision1Adjustment(e, *west) : 0;
        rainfalls[i] = Fixed::fromRaw(clampUnit(base + adjustment));
    }
    return build(map, temperatures, rainfalls);
}

WorldClimate WorldClimate::generateRevision2(const WorldMap& map) {
    const TileGrid grid(map);
    const DenseSurface surface = denseSurfaceOf(map, grid);
    const std::vector<std::int32_t> distance = oceanDistances(grid, surface);

    // Latitude runs along 2r + q between the extremes of the Land.
    bool anyLand = false;
    std::int64_t yMin = 0;
    std::int64_t yMax = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (surface.terrainClass[i] != kTerrainLand) {
            continue;
        }
        const std::int64_t y = 2 * std::int64_t{grid.coordinates()[i].r} + grid.coordinates()[i].q;
        yMin = anyLand ? std::min(yMin, y) : y;
        yMax = anyLand ? std::max(yMax, y) : y;
        anyLand = true;
    }
    const std::int64_t span = yMax - yMin;

    std::vector<Fixed> temperatures(grid.size());
    std::vector<Fixed> rainfalls(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const HexCoord h = grid.coordinates()[i];
        const std::int64_t e = surface.elevation[i].raw();
        const std::int64_t y = 2 * std::int64_t{h.r} + h.q;
        // Distance from the middle of the Land's latitudes, scaled to 1 at its extremes. With Land
        // from -6 to 10, y = 2 gives 0, y = 6 gives 0.5 and y = 10 gives 1; Ocean tiles beyond
        // that are clamped to 1. A zero span, from no Land or a single latitude, gives 0
        // everywhere instead of a division by zero.
        const std::int64_t f =
            span == 0 ? 0 : clampUnit(std::int64_t{(std::llabs(2 * y - yMin - yMax) << 32) / span});
        const std::int64_t cooling = e > 0 ? e / 5 : 0;
        // With f = 0.5 and elevation 0.5 this is 1 - 0.45 - 0.1 = 0.45.
        temperatures[i] = Fixed::fromRaw(clampUnit(__int128{kOne} - (9 * f) / 10 - cooling));
        rainfalls[i] = Fixed::fromRaw(
            revision2Rainfall(distance[i], f, h, map.radius(), e, westElevation(grid, surface, h)));
    }
    return build(map, temperatures, rainfalls);
}

} // namespace tavro
