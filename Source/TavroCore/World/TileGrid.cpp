#include "World/TileGrid.h"

namespace tavro {

TileGrid::TileGrid(const WorldMap& map) : radius_(map.radius()), span_(2 * std::int64_t{map.radius()} + 1) {
    coordinates_.reserve(map.tileCount());
    grid_.assign(static_cast<std::size_t>(span_ * span_), static_cast<std::int32_t>(kOffMap));
    const std::int64_t R = radius_;
    map.forEachTile([&](HexCoord h) {
        grid_[static_cast<std::size_t>((R + h.r) * span_ + (R + h.q))] =
            static_cast<std::int32_t>(coordinates_.size());
        coordinates_.push_back(h);
    });
}

DenseSurface denseSurfaceOf(const WorldMap& map, const TileGrid& grid) {
    DenseSurface surface;
    surface.elevation.reserve(grid.size());
    surface.terrainClass.reserve(grid.size());
    for (const HexCoord h : grid.coordinates()) {
        const SurfaceTile tile = *map.surfaceAt(h);
        surface.elevation.push_back(tile.elevation);
        surface.terrainClass.push_back(tile.terrainClass);
    }
    return surface;
}

} // namespace tavro
