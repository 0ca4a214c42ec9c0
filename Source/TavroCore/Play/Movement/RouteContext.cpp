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
    packed = static_cast<std::uint16_t>(facts.stepCost | (facts.passableOnLand ? kPassableOnLandBit : 0) |
                                        (facts.ocean ? kOceanBit : 0) | (facts.land ? kLandBit : 0));
    ++computedTiles_;
    return facts;
}

const std::vector<RouteContext::Row>& RouteContext::rows() {
    if (rows_.empty()) {
        const std::int32_t radius = map_->radius();
        rows_.reserve(static_cast<std::size_t>(2 * radius + 1));
        for (std::int32_t r = -radius; r <= radius; ++r) {
            const std::int32_t firstQ = std::max(-radius, -radius - r);
            const std::int32_t lastQ = std::min(radius, radius - r);
            rows_.push_back({*map_->tileIndex(HexCoord{firstQ, r}), firstQ, lastQ});
        }
    }
    return rows_;
}

} // namespace tavro
