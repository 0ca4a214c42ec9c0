/*
 * Applies, undoes and combines transforms. within and relativeTo are each other's inverse as long
 * as the parent's scale is uniform and not zero, and both lean on the point functions for the
 * location.
 */
#include "Platform/World/Transform.h"

namespace tavro::platform {
namespace {

// An axis scaled to zero cannot be recovered, so it maps to 0 rather than to infinity.
double inverseOf(double value) {
    return value != 0.0 ? 1.0 / value : 0.0;
}

} // namespace

Vector3 Transform::transformPoint(const Vector3& point) const {
    return location + rotation.rotate(point.scaledBy(scale));
}

Vector3 Transform::inverseTransformPoint(const Vector3& point) const {
    // Undoes transformPoint in reverse order: location, rotation, then scale.
    const Vector3 unrotated = rotation.inverse().rotate(point - location);
    return unrotated.scaledBy({inverseOf(scale.x), inverseOf(scale.y), inverseOf(scale.z)});
}

Transform Transform::within(const Transform& parent) const {
    // The parent's rotation stands on the left so that the child's own turn comes first.
    // Normalizing keeps rounding errors from piling up along a chain.
    return {parent.transformPoint(location), (parent.rotation * rotation).normalized(),
            parent.scale.scaledBy(scale)};
}

Transform Transform::relativeTo(const Transform& parent) const {
    const Vector3 parentScaleInverse{inverseOf(parent.scale.x), inverseOf(parent.scale.y),
                                     inverseOf(parent.scale.z)};
    // A world scale of 6 under a parent scale of 2 gives a relative scale of 3.
    return {parent.inverseTransformPoint(location), (parent.rotation.inverse() * rotation).normalized(),
            scale.scaledBy(parentScaleInverse)};
}

bool Transform::nearlyEquals(const Transform& other, double tolerance) const {
    return location.nearlyEquals(other.location, tolerance) &&
           rotation.nearlyEquals(other.rotation, tolerance) && scale.nearlyEquals(other.scale, tolerance);
}

} // namespace tavro::platform
