/*
 * Derives a tile's fertility from its elevation, and an integer weight from that fertility.
 */
#include "World/SurfaceFertility.h"

#include <algorithm>

namespace tavro {
namespace {

constexpr std::int64_t kSelectionWeightScale = 256;

} // namespace

Fixed surfaceFertility(const SurfaceTile& surface) {
    if (surface.terrainClass != kTerrainLand) {
        return Fixed();
    }
    const Fixed one = Fixed::fromInteger(1);
    const Fixed half = Fixed::fromRatio(1, 2);
    const Fixed elevation = std::clamp(surface.elevation, Fixed(), one);
    // Elevation 1/2 gives 1/2 + 1/2 * 1/2 = 3/4.
    return half + (one - elevation) * half;
}

// Land weighs from 128 at elevation 1 and above to 256 at elevation 0 and below; other tiles weigh
// 0.
std::uint32_t selectionWeight(const SurfaceTile& surface) {
    const Fixed fertility = surfaceFertility(surface);
    if (fertility.raw() == 0) {
        return 0;
    }
    return static_cast<std::uint32_t>(
        Fixed::floorToInteger(fertility * Fixed::fromInteger(kSelectionWeightScale)));
}

} // namespace tavro
