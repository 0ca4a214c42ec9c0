#include "World/TileGrid.h"

#include <algorithm>

namespace tavro {

TileGrid::TileGrid(const WorldMap& map) : radius_(map.radius()), span_(2 * std::int64_t{map.radius()} + 1) {
    coordinates_.resize(static_cast<std::size_t>(map.tileCount()));
    grid_.assign(static_cast<std::size_t>(span_ * span_), static_cast<std::int32_t>(kOffMap));
    const std::int64_t R = radius_;
    std::int32_t index = 0;
    // Row by row: each row's on-map run is contiguous in both the grid and the canonical order.
    for (std::int64_t r = -R; r <= R; ++r) {
        const std::int64_t qFirst = std::max(-R, -R - r);
        const std::int64_t qLast = std::min(R, R - r);
        std::int32_t* row = grid_.data() + (R + r) * span_;
        for (std::int64_t q = qFirst; q <= qLast; ++q) {
            row[R + q] = index;
            coordinates_[static_cast<std::size_t>(index)] =
                HexCoord{static_cast<std::int32_t>(q), static_cast<std::int32_t>(r)};
            ++index;
        }
    }
}

DenseSurface denseSurfaceOf(const WorldMap& map, const TileGrid& grid) {
    DenseSurface surface;
    surface.elevation.reserve(grid.size());
    surface.terrainClass.reserve(grid.size());
    // The grid lists the map's tiles in canonical order, the order forEachSurfaceTile walks.
    map.forEachSurfaceTile([&](HexCoord, SurfaceTile tile) {
        surface.elevation.push_back(tile.elevation);
        surface.terrainClass.push_back(tile.terrainClass);
    });
    return surface;
}

std::vector<std::uint8_t> terrainClassesOf(const WorldMap& map) {
    std::vector<std::uint8_t> classes(static_cast<std::size_t>(map.tileCount()));
    std::size_t i = 0;
    map.forEachSurfaceTile([&](HexCoord, SurfaceTile tile) { classes[i++] = tile.terrainClass; });
    return classes;
}

} // namespace tavro
