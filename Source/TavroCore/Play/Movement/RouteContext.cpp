/*
 * Fills the context's two caches on first use: packed terrain facts per tile, and the table of map
 * rows.
 */
#include "Play/Movement/RouteContext.h"

#include <algorithm>

namespace tavro {

TerrainFacts RouteContext::computeTerrainAt(std::uint64_t index, HexCoord hex) {
    if (terrain_.empty()) {
        terrain_.resize(map_->tileCount());
    }
    std::uint16_t& packed = terrain_[index];
    const TerrainFacts facts =
        terrainFactsOf(map_->surfaceAt(hex).value_or(SurfaceTile{}), climateRecord(*climate_, index));
    // Cost 2 on passable land packs to 2 + 256 + 1024 = 1282. The low byte doubles as the mark for
    // a computed tile, so a cost of 0 would be worked out and counted again on each ask.
    packed = static_cast<std::uint16_t>(facts.stepCost | (facts.passableOnLand ? kPassableOnLandBit : 0) |
                                        (facts.ocean ? kOceanBit : 0) | (facts.land ? kLandBit : 0));
    ++computedTiles_;
    return facts;
}

const std::vector<RouteContext::Row>& RouteContext::rows() {
    if (rows_.empty()) {
        const std::int32_t radius = map_->radius();
        rows_.reserve(static_cast<std::size_t>(2 * radius + 1));
        // Canonical order runs row after row, so each row starts where the one before it ends.
        std::uint64_t start = 0;
        // With radius 2 the rows hold 3, 4, 5, 4 and 3 tiles and start at 0, 3, 7, 12 and 16. Row
        // r = -1 runs from q = -1 to q = 2.
        for (std::int32_t r = -radius; r <= radius; ++r) {
            const std::int32_t firstQ = std::max(-radius, -radius - r);
            const std::int32_t lastQ = std::min(radius, radius - r);
            rows_.push_back({start, firstQ, lastQ});
            start += static_cast<std::uint64_t>(lastQ - firstQ + 1);
        }
    }
    return rows_;
}

} // namespace tavro
