#pragma once

#include "Platform/World/Vectors.h"
#include "World/HexCoord.h"

#include <optional>

namespace tavro::saga {

// Where a ray from the camera meets the map plane z = 0; none when it runs along the plane or away from it.
std::optional<platform::Vector3> RayOntoMapPlane(const platform::Ray& Ray);

// Pending: the map's HexToWorld and WorldToHex replace these two (hex size 100).
platform::Vector3 HexCentreOnMap(tavro::HexCoord Hex);
tavro::HexCoord HexUnderMapPoint(const platform::Vector3& Point);

} // namespace tavro::saga
