#include "World/SurfaceFertility.h"

#include <algorithm>

namespace tavro {

Fixed surfaceFertility(const SurfaceTile& surface) {
    if (surface.terrainClass != kTerrainLand) {
        return Fixed();
    }
    const Fixed one = Fixed::fromInteger(1);
    const Fixed half = Fixed::fromRatio(1, 2);
    const Fixed elevation = std::clamp(surface.elevation, Fixed(), one);
    return half + (one - elevation) * half;
}

} // namespace tavro
