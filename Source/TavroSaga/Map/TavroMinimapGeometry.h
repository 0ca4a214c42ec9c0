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

// Where hex centres land in a minimap of one radius and local size: a linear map of the axial
// coordinates, worked out once for a whole paint.
struct FTavroMinimapProjection {
    double XPerQ = 0;
    double XPerR = 0;
    double X0 = 0;
    double YPerQ = 0;
    double YPerR = 0;
    double Y0 = 0;

    platform::UiVec2 PointOf(HexCoord Hex) const {
        return {static_cast<float>(XPerQ * Hex.q + XPerR * Hex.r + X0),
                static_cast<float>(YPerQ * Hex.q + YPerR * Hex.r + Y0)};
    }
};
FTavroMinimapProjection MinimapProjection(std::int32_t Radius, platform::UiVec2 Size);
// Where a hex's centre lands in a minimap of the given local size.
platform::UiVec2 MinimapPointOfHex(HexCoord Hex, std::int32_t Radius, platform::UiVec2 Size);
// The hex under a local point; a point beyond the world's rim answers the rim hex on the way to the
// centre, and a world of radius 0 or less answers (0, 0) everywhere.
HexCoord MinimapHexAtPoint(platform::UiVec2 Point, std::int32_t Radius, platform::UiVec2 Size);

} // namespace tavro::saga
