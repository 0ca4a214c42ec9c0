#pragma once

#include "Platform/World/Vectors.h"
#include "World/HexCoord.h"

#include <optional>

namespace tavro::saga {

// Where a ray from the camera meets the map plane z = 0; none when it runs along the plane or away from it.
std::optional<platform::Vector3> RayOntoMapPlane(const platform::Ray& Ray);

// The hex under a point of the map plane.
tavro::HexCoord HexUnderMapPoint(const platform::Vector3& Point);

} // namespace tavro::saga
