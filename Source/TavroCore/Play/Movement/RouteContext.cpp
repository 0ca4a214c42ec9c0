#include "Play/Movement/RouteContext.h"

namespace tavro {

const TerrainFacts& RouteContext::terrainAt(std::uint64_t index, HexCoord hex) {
    if (terrain_.empty()) {
        terrain_.resize(map_->tileCount());
    }
    TerrainFacts& facts = terrain_[index];
    if (facts.stepCost != 0) {
        return facts;
    }
    facts = terrainFactsOf(map_->surfaceAt(hex).value_or(SurfaceTile{}), climateRecord(*climate_, index));
    ++computedTiles_;
    return facts;
}

} // namespace tavro
