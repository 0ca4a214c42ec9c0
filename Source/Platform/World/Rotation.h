#pragma once

#include "Platform/World/Vectors.h"

namespace tavro::platform {

struct Quaternion;

// An orientation in degrees. Yaw turns forward (X) towards right (Y) about up (Z); pitch lifts forward
// towards up; roll tilts up towards right about forward. Applied roll first, then pitch, then yaw.
struct Orientation {
    double pitch = 0.0;
    double yaw = 0.0;
    double roll = 0.0;

    constexpr bool operator==(const Orientation&) const = default;

    Quaternion toQuaternion() const;
    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    Vector3 rotate(const Vector3& vector) const;
    bool nearlyEquals(const Orientation& other, double toleranceDegrees) const;
};

// A unit quaternion; composition a * b applies b first, then a.
struct Quaternion {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;

    static Quaternion identity() { return {}; }
    // Right-hand rotation by the angle about the axis (which need not be unit length).
    static Quaternion fromAxisAngle(const Vector3& axis, double radians);

    Quaternion operator*(const Quaternion& other) const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;
    Vector3 rotate(const Vector3& vector) const;
    // Pitch in -90..90, yaw and roll in -180..180.
    Orientation toOrientation() const;
    // Same orientation (q and -q are the same rotation).
    bool nearlyEquals(const Quaternion& other, double tolerance) const;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double degreesToRadians(double degrees) {
    return degrees * (kPi / 180.0);
}
constexpr double radiansToDegrees(double radians) {
    return radians * (180.0 / kPi);
}
// The same angle in -180..180 (180 stays 180).
double wrapDegrees(double degrees);

} // namespace tavro::platform
