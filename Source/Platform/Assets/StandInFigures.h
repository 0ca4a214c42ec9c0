#pragma once

#include "Platform/Assets/MeshSketch.h"

#include <cstdint>

namespace tavro::platform {

// The figures are drawn at a walker's size and then enlarged so that a party reads at map distance.
inline constexpr double kPartyEnlargement = 1.35;

enum class Headgear : std::uint8_t { Bare, Helmet, PointedCap, TravelHat };

// A standing figure about 50 units tall with its feet at z = 0, facing +Y, in a tunic of the
// civilization colour; its hands are at (x ± 9.5, y, 22).
void sketchFigure(MeshSketch& sketch, double x, double y, Headgear headgear);
// The same figure part by part, for rigs that move the parts apart: side -1 is the figure's left (-X), +1
// its right. Legs hang from (x ± 3.5, y, 16), arms from the shoulders at (x ± 9.5, y, 36), the head sits on
// (x, y, 36).
void sketchFigureLeg(MeshSketch& sketch, double x, double y, double side);
void sketchFigureBody(MeshSketch& sketch, double x, double y);
void sketchFigureArm(MeshSketch& sketch, double x, double y, double side);
void sketchFigureHead(MeshSketch& sketch, double x, double y, Headgear headgear);

// What figures carry. A round shield held before a figure standing at (x, y), rim of bronze, face of the
// civilization colour; a spear standing at (x, y); a bow held upright at (x, y), its staves bent toward the
// viewer; a quiver on the back of a figure at (x, y).
void sketchShield(MeshSketch& sketch, double x, double y);
void sketchSpear(MeshSketch& sketch, double x, double y);
void sketchBow(MeshSketch& sketch, double x, double y);
void sketchQuiver(MeshSketch& sketch, double x, double y);

// A pole from the ground to the given height with a civilization-coloured flag at its top, flying to +X.
void sketchStandard(MeshSketch& sketch, double x, double y, double height, double flagLength);

} // namespace tavro::platform
