/*
 * Turns distance into linear gain, settling the flat and silent ranges first.
 */
#include "Platform/Audio/Attenuation.h"

#include <cmath>

namespace tavro::platform {

float Attenuation::gainAt(double distance) const {
    if (distance <= innerRadius) {
        return 1.0f;
    }
    const double past = distance - innerRadius;
    // This also keeps a zero falloff from reaching the division.
    if (falloffDistance <= 0.0 || past > falloffDistance) {
        return 0.0f;
    }
    // Halfway to -60 dB is -30 dB, a gain of about 0.03.
    const double decibels = decibelsAtEnd * (past / falloffDistance);
    return static_cast<float>(std::pow(10.0, decibels / 20.0));
}

} // namespace tavro::platform
