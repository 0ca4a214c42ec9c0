#include "TavroSaga/Geometry/HexLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavro::saga {
namespace {

constexpr float kSmallestHexSize = 1e-8f;
constexpr double kInverseSquareRootOfThree = 0.5773502691896257;

// Halves go up, toward +infinity: 0.5 gives 1, -0.5 gives 0.
double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

// A ray that grazes the map plane can land far beyond any map: such a point saturates at the edge of the
// coordinate range instead of overflowing the conversion.
std::int32_t saturatingHexIndex(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double clamped = std::clamp(value, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                      static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(clamped);
}

} // namespace

HexCoord WorldToHex(double x, double y, float hexSize) {
    const double size = std::max(static_cast<double>(hexSize), static_cast<double>(kSmallestHexSize));
    const double fq = (x * kInverseSquareRootOfThree - y / 3.0) / size;
    const double fr = (y * 2.0 / 3.0) / size;
    // The third cube coordinate comes from the point itself, not from the other two.
    const double fs = (-x * kInverseSquareRootOfThree - y / 3.0) / size;

    double q = roundHalfUp(fq);
    double r = roundHalfUp(fr);
    const double s = roundHalfUp(fs);
    const double dq = std::abs(q - fq);
    const double dr = std::abs(r - fr);
    const double ds = std::abs(s - fs);
    // Strict comparisons: a tie of q and r recomputes r; a tie of q and s recomputes nothing.
    if (dq > dr && dq > ds) {
        q = -r - s;
    } else if (dr > ds) {
        r = -q - s;
    }
    return {saturatingHexIndex(q), saturatingHexIndex(r)};
}

} // namespace tavro::saga
