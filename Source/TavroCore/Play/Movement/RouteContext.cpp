#include "Play/Movement/RouteContext.h"

namespace tavro {

namespace {

constexpr std::uint16_t kPassableOnLandBit = 1u << 8;
constexpr std::uint16_t kOceanBit = 1u << 9;
constexpr std::uint16_t kLandBit = 1u << 10;

} // namespace

TerrainFacts RouteContext::terrainAt(std::uint64_t index, HexCoord hex) {
    if (terrain_.empty()) {
        terrain_.resize(map_->tileCount());
    }
    std::uint16_t& packed = terrain_[index];
    if ((packed & 0xFF) != 0) {
        return TerrainFacts{static_cast<std::uint8_t>(packed & 0xFF), (packed & kPassableOnLandBit) != 0,
                            (packed & kOceanBit) != 0, (packed & kLandBit) != 0};
    }
    const TerrainFacts facts =
        terrainFactsOf(map_->surfaceAt(hex).value_or(SurfaceTile{}), climateRecord(*climate_, index));
    packed = static_cast<std::uint16_t>(facts.stepCost | (facts.passableOnLand ? kPassableOnLandBit : 0) |
                                        (facts.ocean ? kOceanBit : 0) | (facts.land ? kLandBit : 0));
    ++computedTiles_;
    return facts;
}

} // namespace tavro
