#pragma once

#include "World/TileGrid.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace tavro {

// The working buffers of the climate check. Every check overwrites what it reads, so reusing them never
// changes a result; only their sizes and the map's row starts carry over, while the radius stays the same.
class ClimateCheckScratch {
public:
    // A tile that drains nowhere: a terminal outlet.
    static constexpr std::uint32_t kNoTarget = std::numeric_limits<std::uint32_t>::max();
    enum WalkState : std::uint8_t { Unvisited, OnPath, Finished };

    // The scratch of the calling thread, sized for the map; a decode of the next state of the same size
    // allocates nothing.
    static ClimateCheckScratch& forMap(const WorldMap& map);

    std::int32_t radius() const { return radius_; }
    std::size_t tileCount() const { return terrainClass.size(); }

    // Canonical index of the neighbour of (q, r) in direction 0..5, or kNoTarget off the map.
    std::uint32_t neighbourOf(HexCoord h, int direction) const {
        const std::int64_t R = radius_;
        const std::int64_t q = std::int64_t{h.q} + TileGrid::kDirections[direction][0];
        const std::int64_t r = std::int64_t{h.r} + TileGrid::kDirections[direction][1];
        if (q < -R || q > R || r < -R || r > R || q + r < -R || q + r > R) {
            return kNoTarget;
        }
        const std::int64_t firstQ = std::max(-R, -R - r);
        return rowStart_[static_cast<std::size_t>(r + R)] + static_cast<std::uint32_t>(q - firstQ);
    }

    std::vector<std::uint8_t> terrainClass; // refilled from the map on every check
    std::vector<std::uint32_t> target;      // drainage target of each tile, kNoTarget for a terminal
    std::vector<std::uint8_t> walkState;    // WalkState of each tile while drainage walks run
    std::vector<std::uint64_t> inflow;      // runoff drained into each tile

private:
    void resizeFor(std::int32_t radius);

    std::int32_t radius_ = -1;
    std::vector<std::uint32_t> rowStart_; // canonical index of each row's first tile, r = -R..R
};

} // namespace tavro
