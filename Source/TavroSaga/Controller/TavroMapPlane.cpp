#include "TavroSaga/Controller/TavroMapPlane.h"

#include <cmath>

namespace tavro::saga {
namespace {

constexpr double PlaneGrazing = 1e-8;
constexpr double HexSize = 100.0;

} // namespace

std::optional<platform::Vector3> RayOntoMapPlane(const platform::Ray& Ray) {
    const double Rise = Ray.direction.z;
    if (std::abs(Rise) <= PlaneGrazing) {
        return std::nullopt;
    }
    const double Along = Ray.origin.z / Rise;
    if (Along > 0) {
        return std::nullopt;
    }
    return Ray.origin - Ray.direction * Along;
}

platform::Vector3 HexCentreOnMap(tavro::HexCoord Hex) {
    return {Hex.q * 173.20508075688772 + Hex.r * 86.60254037844386, Hex.r * 150.0, 0.0};
}

tavro::HexCoord HexUnderMapPoint(const platform::Vector3& Point) {
    // Axial coordinates by cube rounding: the component with the largest rounding error gives way.
    const double Q = (std::sqrt(3.0) / 3.0 * Point.x - Point.y / 3.0) / HexSize;
    const double R = (2.0 / 3.0 * Point.y) / HexSize;
    const double S = -Q - R;
    double RoundedQ = std::round(Q), RoundedR = std::round(R), RoundedS = std::round(S);
    const double ErrorQ = std::abs(RoundedQ - Q), ErrorR = std::abs(RoundedR - R),
                 ErrorS = std::abs(RoundedS - S);
    if (ErrorQ > ErrorR && ErrorQ > ErrorS) {
        RoundedQ = -RoundedR - RoundedS;
    } else if (ErrorR > ErrorS) {
        RoundedR = -RoundedQ - RoundedS;
    }
    return {static_cast<std::int32_t>(RoundedQ), static_cast<std::int32_t>(RoundedR)};
}

} // namespace tavro::saga
