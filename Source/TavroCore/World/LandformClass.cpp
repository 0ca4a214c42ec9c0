/*
 * Classes land by relief and, below the hill threshold, by rainfall. The order matters: high
 * ground is settled before rainfall is looked at, so a dry mountain is still Mountains.
 */
#include "World/LandformClass.h"

namespace tavro {

LandformClass landformClass(const SurfaceTile& surface, const ClimateTile& climate) {
    if (surface.terrainClass != kTerrainLand) {
        return LandformClass::NotLand;
    }
    static const std::int64_t mountains = Fixed::fromRatio(3, 4).raw();
    static const std::int64_t hills = Fixed::fromRatio(13, 25).raw();
    static const std::int64_t dry = Fixed::fromRatio(9, 50).raw();
    static const std::int64_t moderate = Fixed::fromRatio(19, 50).raw();
    const std::int64_t e = surface.elevation.raw();
    const std::int64_t p = climate.rainfall.raw();
    if (e >= mountains) {
        return LandformClass::Mountains;
    }
    if (e >= hills) {
        return LandformClass::Hills;
    }
    // Only elevation below 13/25 gets here. Rainfall 0.1 gives dry, 0.3 moderate and 0.5 wet
    // flatlands.
    if (p <= dry) {
        return LandformClass::DryFlatlands;
    }
    if (p <= moderate) {
        return LandformClass::ModerateFlatlands;
    }
    return LandformClass::WetFlatlands;
}

} // namespace tavro
