/*
 * Turns a camera ray into a point on the map plane, and such a point into its hex.
 */
#include "TavroSaga/Controller/TavroMapPlane.h"

#include "TavroSaga/Geometry/HexLayout.h"

#include <cmath>

namespace tavro::saga {
namespace {

constexpr double PlaneGrazing = 1e-8;

} // namespace

std::optional<platform::Vector3> RayOntoMapPlane(const platform::Ray& Ray) {
    const double Rise = Ray.direction.z;
    if (std::abs(Rise) <= PlaneGrazing) {
        return std::nullopt;
    }
    // With origin z 10 and direction z -2 this is -5, and subtracting it moves five directions
    // forward, down to z = 0.
    const double Along = Ray.origin.z / Rise;
    if (Along > 0) {
        return std::nullopt;
    }
    return Ray.origin - Ray.direction * Along;
}

tavro::HexCoord HexUnderMapPoint(const platform::Vector3& Point) {
    return WorldToHex(Point.x, Point.y, static_cast<float>(kMapHexSize));
}

} // namespace tavro::saga
