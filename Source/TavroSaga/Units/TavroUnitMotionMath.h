#pragma once

#include "Platform/World/Transform.h"
#include "Platform/World/Vectors.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {

// Eases in and out: 0 and 1 are held still.
inline double SmoothStep(double u) {
    return (3.0 - 2.0 * u) * u * u;
}

inline double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

inline bool IsFiniteVector(const platform::Vector3& vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

inline bool IsFiniteTransform(const platform::Transform& transform) {
    const platform::Quaternion& q = transform.rotation;
    return IsFiniteVector(transform.location) && IsFiniteVector(transform.scale) && std::isfinite(q.x) &&
           std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Unit length, or the zero vector when shorter than the tolerance (squared length below 1e-8).
inline platform::Vector3 NormalizedOrZero(const platform::Vector3& vector) {
    const double lengthSquared = vector.lengthSquared();
    return lengthSquared < 1e-8 ? platform::Vector3{} : vector / std::sqrt(lengthSquared);
}

// The direction on the map plane from one point to another.
inline platform::Vector3 HorizontalDirection(const platform::Vector3& from, const platform::Vector3& to) {
    return NormalizedOrZero({to.x - from.x, to.y - from.y, 0.0});
}

// The rotation about Z alone whose forward axis points that way on the map plane.
inline platform::Quaternion YawRotation(double yawDegrees) {
    return platform::Orientation{0.0, yawDegrees, 0.0}.toQuaternion();
}

} // namespace tavro::saga
