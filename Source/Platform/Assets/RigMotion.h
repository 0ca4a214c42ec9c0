#pragma once

#include "Platform/World/Rotation.h"

namespace tavro::platform {

// Turns of the stand-ins' parts in their sketch frame, where figures face +Y.
// A hanging limb swings toward the facing by the angle (backward when negative).
constexpr Orientation swingForward(double degrees) {
    return {0, 0, -degrees};
}
// An upright part leans toward the facing by the angle (backward when negative).
constexpr Orientation leanForward(double degrees) {
    return {0, 0, degrees};
}
constexpr Orientation turnYaw(double degrees) {
    return {0, degrees, 0};
}
constexpr Orientation turnPitch(double degrees) {
    return {degrees, 0, 0};
}
constexpr Orientation turnRoll(double degrees) {
    return {0, 0, degrees};
}

} // namespace tavro::platform
