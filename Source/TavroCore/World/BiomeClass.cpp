/*
 * Sorts a tile into one biome by a chain of threshold tests in which the first match wins. Cold is
 * tested before dryness and dryness before wetness, so each test may rely on the earlier ones
 * having failed. Inputs are clamped to 0..1 and compared as raw fixed-point integers.
 */
#include "World/BiomeClass.h"

#include <algorithm>

namespace tavro {
namespace {

std::int64_t clampUnit(Fixed value) {
    return std::clamp<std::int64_t>(value.raw(), 0, Fixed::kOneRaw);
}

struct BiomeThresholds {
    std::int64_t snow = Fixed::fromRatio(4, 25).raw();
    std::int64_t tundra = Fixed::fromRatio(3, 10).raw();
    std::int64_t desert = Fixed::fromRatio(9, 50).raw();
    std::int64_t lowland = Fixed::fromRatio(17, 50).raw();
    std::int64_t wet = Fixed::fromRatio(3, 5).raw();
    std::int64_t marsh = Fixed::fromRatio(43, 50).raw();
    std::int64_t hot = Fixed::fromRatio(17, 25).raw();
    std::int64_t jungleRain = Fixed::fromRatio(31, 50).raw();
    std::int64_t steppe = Fixed::fromRatio(17, 50).raw();
};

} // namespace

BiomeClass biomeClass(const SurfaceTile& surface, const ClimateTile& climate) {
    if (surface.terrainClass == kTerrainOcean) {
        return BiomeClass::Ocean;
    }
    if (surface.terrainClass != kTerrainLand) {
        return BiomeClass::None;
    }
    static const BiomeThresholds limit;
    const std::int64_t t = clampUnit(climate.temperature);
    const std::int64_t p = clampUnit(climate.rainfall);
    const std::int64_t e = clampUnit(surface.elevation);
    if (t < limit.snow) {
        return BiomeClass::SnowAndIce;
    }
    if (t < limit.tundra) {
        return BiomeClass::FrozenTundra;
    }
    if (p <= limit.desert) {
        return BiomeClass::Desert;
    }
    // Fresh water lowers the rainfall a lowland swamp needs from 43/50 to 3/5. At elevation 0.3
    // and rainfall 0.7 a tile with fresh water is Swamp; without it the tile goes on to Jungle or
    // Woods.
    if (e < limit.lowland && climate.freshwaterClass != 0 && p > limit.wet) {
        return BiomeClass::Swamp;
    }
    if (e < limit.lowland && p > limit.marsh) {
        return BiomeClass::Swamp;
    }
    if (t > limit.hot && p > limit.jungleRain) {
        return BiomeClass::Jungle;
    }
    if (p > limit.wet) {
        return BiomeClass::Woods;
    }
    // Rainfall here lies above 9/50 and at most 3/5.
    if (p <= limit.steppe) {
        return BiomeClass::DrySteppe;
    }
    return BiomeClass::Grassland;
}

} // namespace tavro
