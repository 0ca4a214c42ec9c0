#pragma once

#include "World/HexCoord.h"

#include "Platform/UI/UiGeometry.h"

#include <cstdint>

namespace tavro::saga {

// The minimap draws the world turned as the camera sees it: the map's right axis to the right, its
// forward axis up, a world of radius N filling the area inside the margin with three quarters of a hex
// to spare.
inline constexpr float kMinimapMargin = 9;
inline constexpr platform::UiVec2 kMinimapDesiredSize{220, 164};

// Half the drawn world along the map's right and forward axes, in hex sizes.
struct FTavroMinimapExtents {
    double Right = 0;
    double Forward = 0;
};

FTavroMinimapExtents MinimapHalfExtents(std::int32_t Radius);
// Where a hex's centre lands in a minimap of the given local size.
platform::UiVec2 MinimapPointOfHex(HexCoord Hex, std::int32_t Radius, platform::UiVec2 Size);
// The hex under a local point; a point beyond the world's rim answers the rim hex on the way to the
// centre, and a world of radius 0 or less answers (0, 0) everywhere.
HexCoord MinimapHexAtPoint(platform::UiVec2 Point, std::int32_t Radius, platform::UiVec2 Size);

} // namespace tavro::saga
