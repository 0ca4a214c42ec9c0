/*
 * Converts between pitch, yaw and roll in degrees and unit quaternions, and turns vectors with
 * either. Orientation does no turning itself: its axes and rotate go through toQuaternion and
 * Quaternion::rotate. toOrientation works backwards, turning the X and Z axes and reading the
 * angles off the results.
 */
#include "Platform/World/Rotation.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform {

// fmod keeps the sign of its input and stays within 360 of zero, so one correction is enough: 270
// becomes -90 and -190 becomes 170. Both ends stay, so -540 gives -180.
double wrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped > 180.0) {
        wrapped -= 360.0;
    } else if (wrapped < -180.0) {
        wrapped += 360.0;
    }
    return wrapped;
}

Quaternion Quaternion::fromAxisAngle(const Vector3& axis, double radians) {
    const Vector3 unit = axis.normalized();
    // A quaternion acts twice on a vector, hence half the angle: 90 degrees about Z gives z and w
    // of about 0.707.
    const double half = radians * 0.5;
    const double s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Quaternion Quaternion::normalized() const {
    const double size = std::sqrt(x * x + y * y + z * z + w * w);
    // A zero quaternion has no direction to keep, so it becomes the identity instead of dividing
    // by zero.
    if (size <= 0.0) {
        return identity();
    }
    return {x / size, y / size, z / size, w / size};
}

Vector3 Quaternion::rotate(const Vector3& v) const {
    const Vector3 axis{x, y, z};
    // A shorter form of q * v * inverse(q) that holds only for unit length. With z and w at 0.707
    // and v = X, t is (0, 1.414, 0) and the sum is (0, 1, 0).
    const Vector3 t = axis.cross(v) * 2.0;
    return v + t * w + axis.cross(t);
}

Orientation Quaternion::toOrientation() const {
    const Vector3 forward = rotate({1.0, 0.0, 0.0});
    const Vector3 up = rotate({0.0, 0.0, 1.0});
    // Rounding can push forward.z just past 1, where asin would give NaN.
    const double pitch = radiansToDegrees(std::asin(std::clamp(forward.z, -1.0, 1.0)));
    const double horizontal = std::sqrt(forward.x * forward.x + forward.y * forward.y);
    double yaw = 0.0;
    double roll = 0.0;
    if (horizontal > 1e-9) {
        yaw = radiansToDegrees(std::atan2(forward.y, forward.x));
        // Roll is measured against the up vector the same pitch and yaw give without roll.
        const Orientation level{pitch, yaw, 0.0};
        const Vector3 levelUp = level.up();
        const Vector3 levelRight = level.right();
        roll = radiansToDegrees(std::atan2(up.dot(levelRight), up.dot(levelUp)));
    } else {
        // Looking straight up or down: fold the turn into yaw.
        const Vector3 right = rotate({0.0, 1.0, 0.0});
        // Roll stays 0 here. At pitch 90 and yaw 30, right is (-0.5, 0.866, 0), which gives 30
        // back.
        yaw = radiansToDegrees(std::atan2(-right.x, right.y));
    }
    return {pitch, wrapDegrees(yaw), wrapDegrees(roll)};
}

bool Quaternion::nearlyEquals(const Quaternion& o, double tolerance) const {
    const double dotProduct = x * o.x + y * o.y + z * o.z + w * o.w;
    // The dot product is the cosine of half the angle between the two, so the tolerance is no
    // angle: 10 degrees apart gives about 0.004.
    return 1.0 - std::abs(dotProduct) <= tolerance;
}

Quaternion Orientation::toQuaternion() const {
    // Pitch lifts X towards Z, the opposite of a right-hand turn about Y; roll tips Z towards Y, the
    // opposite of a right-hand turn about X.
    const Quaternion yawTurn = Quaternion::fromAxisAngle({0.0, 0.0, 1.0}, degreesToRadians(yaw));
    const Quaternion pitchTurn = Quaternion::fromAxisAngle({0.0, 1.0, 0.0}, -degreesToRadians(pitch));
    const Quaternion rollTurn = Quaternion::fromAxisAngle({1.0, 0.0, 0.0}, -degreesToRadians(roll));
    return yawTurn * pitchTurn * rollTurn;
}

Vector3 Orientation::rotate(const Vector3& vector) const {
    return toQuaternion().rotate(vector);
}
Vector3 Orientation::forward() const {
    return rotate({1.0, 0.0, 0.0});
}
Vector3 Orientation::right() const {
    return rotate({0.0, 1.0, 0.0});
}
Vector3 Orientation::up() const {
    return rotate({0.0, 0.0, 1.0});
}

bool Orientation::nearlyEquals(const Orientation& other, double toleranceDegrees) const {
    // Differences are wrapped so that 179 and -179 count as 2 degrees apart.
    return std::abs(wrapDegrees(pitch - other.pitch)) <= toleranceDegrees &&
           std::abs(wrapDegrees(yaw - other.yaw)) <= toleranceDegrees &&
           std::abs(wrapDegrees(roll - other.roll)) <= toleranceDegrees;
}

} // namespace tavro::platform
