#pragma once

#include "World/HexCoord.h"

#include <array>

namespace tavro::saga {

// Pointy-top hexes of circumradius 100: a corner points along +Y, a flat side faces +X. q grows along
// +X, r along +Y with each row shifted half a step along +X.
inline constexpr double kMapHexSize = 100.0;
inline constexpr double kHexColumnStep = 173.20508075688772; // size times the square root of 3
inline constexpr double kHexHalfColumnStep = 86.60254037844386;
inline constexpr double kHexQuarterColumnStep = 43.30127018922193;
inline constexpr double kHexRowStep = 150.0;
inline constexpr double kHexHalfRowStep = 75.0;

// Direction i leads to the neighbour at offset i; the same order as the core's neighbour list.
inline constexpr std::array<HexCoord, 6> HexNeighbourOffsets = {
    HexCoord{1, 0}, HexCoord{1, -1}, HexCoord{0, -1}, HexCoord{-1, 0}, HexCoord{-1, 1}, HexCoord{0, 1}};

// A point or a direction on the map plane.
struct MapPlaneVector {
    double x = 0.0;
    double y = 0.0;

    friend constexpr bool operator==(MapPlaneVector, MapPlaneVector) = default;
};

// The centre of a map hex on the map plane.
constexpr MapPlaneVector HexCentreOnPlane(HexCoord hex) {
    return {hex.q * kHexColumnStep + hex.r * kHexHalfColumnStep, hex.r * kHexRowStep};
}

// The middle of the side two neighbouring hexes share.
constexpr MapPlaneVector SharedSideMidpoint(HexCoord a, HexCoord b) {
    return {(double(a.q) + b.q) * kHexHalfColumnStep + (double(a.r) + b.r) * kHexQuarterColumnStep,
            (double(a.r) + b.r) * kHexHalfRowStep};
}

// The hex under a point of a layout with the given circumradius; a size of zero or less counts as the
// smallest one, so nothing divides by zero. The map uses 100, the minimap 1.
HexCoord WorldToHex(double x, double y, float hexSize);

} // namespace tavro::saga
