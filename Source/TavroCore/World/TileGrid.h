#pragma once

#include "World/HexCoord.h"
#include "World/WorldMap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tavro {

// Dense lookups over one map: canonical coordinates and a (2R + 1)^2 grid from (q, r) to canonical
// index, so per-tile passes never search the sparse surface or recompute indexes.
class TileGrid {
public:
    static constexpr std::int64_t kOffMap = -1;
    static constexpr std::array<std::array<std::int32_t, 2>, 6> kDirections{
        {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}}};

    explicit TileGrid(const WorldMap& map);

    std::int32_t radius() const { return radius_; }
    std::size_t size() const { return coordinates_.size(); }
    const std::vector<HexCoord>& coordinates() const { return coordinates_; }

    // Canonical index of (q, r), or kOffMap; safe for any 64-bit input.
    std::int64_t indexOf(std::int64_t q, std::int64_t r) const {
        const std::int64_t R = radius_;
        if (q < -R || q > R || r < -R || r > R || q + r < -R || q + r > R) {
            return kOffMap;
        }
        return grid_[static_cast<std::size_t>((R + r) * span_ + (R + q))];
    }

    // Canonical index of the neighbour of tile `index` in direction 0..5, or kOffMap.
    std::int64_t neighbourOf(std::size_t index, int direction) const {
        const HexCoord h = coordinates_[index];
        return indexOf(std::int64_t{h.q} + kDirections[direction][0],
                       std::int64_t{h.r} + kDirections[direction][1]);
    }

private:
    std::int32_t radius_;
    std::int64_t span_;
    std::vector<HexCoord> coordinates_;
    std::vector<std::int32_t> grid_;
};

// Elevation and terrain class of every tile, in canonical order.
struct DenseSurface {
    std::vector<Fixed> elevation;
    std::vector<std::uint8_t> terrainClass;
};
DenseSurface denseSurfaceOf(const WorldMap& map, const TileGrid& grid);
// Terrain classes alone, for passes that never read elevations.
std::vector<std::uint8_t> terrainClassesOf(const WorldMap& map);

} // namespace tavro
