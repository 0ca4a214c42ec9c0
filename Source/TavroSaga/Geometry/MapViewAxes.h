#pragma once

#include "Platform/World/Rotation.h"
#include "Platform/World/Vectors.h"

namespace tavro::saga {

// The fixed direction from which the camera looks at the map; billboards face along it.
inline constexpr platform::Orientation MapViewRotation{-58.0, -35.0, 0.0};

// The map-plane axes of that view, built once: forward is X turned by its yaw, right is Y turned by it.
// A directional input (x, y) moves along x * right + y * forward.
platform::Vector3 GetMapForwardAxis();
platform::Vector3 GetMapRightAxis();

} // namespace tavro::saga
