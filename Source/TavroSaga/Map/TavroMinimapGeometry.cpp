/*
 * Turns hex coordinates into minimap points and points back into hexes. Hex centres are taken at
 * hex size 1, measured along the map's right and forward axes and stretched until the world's
 * extents fill the size inside the margin. The way out is folded into six coefficients for a whole
 * paint. The way back undoes the same steps with the same extents, so a change on one side needs
 * its counterpart on the other.
 */
#include "TavroSaga/Map/TavroMinimapGeometry.h"

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Geometry/MapViewAxes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavro::saga {
namespace {

constexpr double kSqrt3 = 1.7320508075688772;

// A hex centre in units of the hex size.
MapPlaneVector UnitHexCentre(HexCoord Hex) {
    // Dividing by 2.0 rather than 2 keeps the half step of odd rows: hex (0, 1) lies at about
    // (0.866, 1.5).
    return {kSqrt3 * (Hex.q + Hex.r / 2.0), 1.5 * Hex.r};
}

struct FPlaneAxes {
    MapPlaneVector Right;
    MapPlaneVector Forward;
    // The largest reach of one neighbour step along each axis.
    double StepRight = 0;
    double StepForward = 0;
};

double Dot(MapPlaneVector A, MapPlaneVector B) {
    return A.x * B.x + A.y * B.y;
}

// Worked out on first use and then kept, so the map axes are read just once.
const FPlaneAxes& PlaneAxes() {
    static const FPlaneAxes Axes = [] {
        FPlaneAxes Made;
        const platform::Vector3 Right = GetMapRightAxis();
        const platform::Vector3 Forward = GetMapForwardAxis();
        Made.Right = {Right.x, Right.y};
        Made.Forward = {Forward.x, Forward.y};
        // These tiny floors keep the extents above zero, since the projection divides by them.
        Made.StepRight = 1e-8;
        Made.StepForward = 1e-8;
        for (const HexCoord Offset : HexNeighbourOffsets) {
            const MapPlaneVector P = UnitHexCentre(Offset);
            Made.StepRight = std::max(Made.StepRight, std::abs(Dot(P, Made.Right)));
            Made.StepForward = std::max(Made.StepForward, std::abs(Dot(P, Made.Forward)));
        }
        return Made;
    }();
    return Axes;
}

double DrawingSpan(float Length) {
    // A length of 220 leaves 202 to draw in; one below 19 still gives 1, never zero or less.
    return std::max(static_cast<double>(Length) - 2 * kMinimapMargin, 1.0);
}

std::int32_t DistanceFromCentre(HexCoord Hex) {
    return std::max({std::abs(Hex.q), std::abs(Hex.r), std::abs(Hex.q + Hex.r)});
}

} // namespace

FTavroMinimapExtents MinimapHalfExtents(std::int32_t Radius) {
    const double Reach = std::max(Radius, 0) + 0.75;
    return {PlaneAxes().StepRight * Reach, PlaneAxes().StepForward * Reach};
}

FTavroMinimapProjection MinimapProjection(std::int32_t Radius, platform::UiVec2 Size) {
    // x = (P . R / (2 hR) + 0.5) x width + margin and y = (-(P . F) / (2 hF) + 0.5) x height + margin, with
    // P = (sqrt 3 (q + r / 2), 1.5 r): the map's right axis to the right, its forward axis up.
    const FTavroMinimapExtents Half = MinimapHalfExtents(Radius);
    const FPlaneAxes& Axes = PlaneAxes();
    const double Across = DrawingSpan(Size.x) / (2 * Half.Right);
    const double Down = -DrawingSpan(Size.y) / (2 * Half.Forward);
    // The mapping is linear and puts (0, 0) at the origin, so the images of these two unit steps
    // supply every coefficient.
    const MapPlaneVector PerQ = UnitHexCentre({1, 0});
    const MapPlaneVector PerR = UnitHexCentre({0, 1});
    return {Dot(PerQ, Axes.Right) * Across,
            Dot(PerR, Axes.Right) * Across,
            0.5 * DrawingSpan(Size.x) + kMinimapMargin,
            Dot(PerQ, Axes.Forward) * Down,
            Dot(PerR, Axes.Forward) * Down,
            0.5 * DrawingSpan(Size.y) + kMinimapMargin};
}

platform::UiVec2 MinimapPointOfHex(HexCoord Hex, std::int32_t Radius, platform::UiVec2 Size) {
    return MinimapProjection(Radius, Size).PointOf(Hex);
}

HexCoord MinimapHexAtPoint(platform::UiVec2 Point, std::int32_t Radius, platform::UiVec2 Size) {
    if (Radius <= 0) {
        return {0, 0};
    }
    const FTavroMinimapExtents Half = MinimapHalfExtents(Radius);
    // Points in the margin or outside the widget count as the nearest edge of the drawn area.
    const double U = std::clamp((Point.x - kMinimapMargin) / DrawingSpan(Size.x), 0.0, 1.0);
    const double V = std::clamp((Point.y - kMinimapMargin) / DrawingSpan(Size.y), 0.0, 1.0);
    const double A = (2 * U - 1) * Half.Right;
    const double B = (2 * V - 1) * Half.Forward;
    const FPlaneAxes& Axes = PlaneAxes();
    // V grows downwards, so the forward part is subtracted. Adding the two parts undoes the dot
    // products only while the axes have unit length and stand at right angles.
    const HexCoord Hex =
        WorldToHex(A * Axes.Right.x - B * Axes.Forward.x, A * Axes.Right.y - B * Axes.Forward.y, 1.0f);
    const std::int32_t Distance = DistanceFromCentre(Hex);
    if (Distance <= Radius) {
        return Hex;
    }
    const MapPlaneVector Centre = UnitHexCentre(Hex);
    // With radius 4, a hex at distance 5 has its centre scaled by 0.8 before it is turned into a
    // hex again.
    const double Pull = static_cast<double>(Radius) / Distance;
    return WorldToHex(Centre.x * Pull, Centre.y * Pull, 1.0f);
}

} // namespace tavro::saga
