#pragma once

#include "Platform/World/Rotation.h"
#include "Platform/World/Vectors.h"

namespace tavro::platform {

// Scale, then rotation, then location.
struct Transform {
    Vector3 location;
    Quaternion rotation;
    Vector3 scale{1.0, 1.0, 1.0};

    static Transform identity() { return {}; }
    static Transform at(const Vector3& location, const Orientation& rotation = {},
                        const Vector3& scale = {1.0, 1.0, 1.0}) {
        return {location, rotation.toQuaternion(), scale};
    }

    Orientation orientation() const { return rotation.toOrientation(); }
    Vector3 transformPoint(const Vector3& point) const;
    Vector3 transformDirection(const Vector3& direction) const { return rotation.rotate(direction); }
    Vector3 inverseTransformPoint(const Vector3& point) const;
    // This transform seen from inside Parent: the world transform of a child whose relative transform this
    // is. Exact while the parent's scale is uniform; otherwise scales multiply axis by axis.
    Transform within(const Transform& parent) const;
    // The relative transform that, within Parent, gives this world transform.
    Transform relativeTo(const Transform& parent) const;
    bool nearlyEquals(const Transform& other, double tolerance) const;
};

} // namespace tavro::platform
