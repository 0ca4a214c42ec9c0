#pragma once

#include "Platform/Assets/MeshSketch.h"
#include "Platform/Assets/StandInPalette.h"

namespace tavro::platform {

// The parts of the stand-in models that rigs move apart, in the models' own frames.

// The explorers' pack mule, its head toward +X: a body carrying bundles and a civilization-coloured
// blanket, four legs hanging from (x, y, 18) and a head with ears.
inline constexpr LinearRgba kMuleCoat{0.16f, 0.10f, 0.06f, 1};
inline constexpr double kPackMuleLegsX[] = {8.0, 32.0};
inline constexpr double kPackMuleLegsY[] = {-8.0, 0.0};
void sketchPackMuleBody(MeshSketch& sketch);
void sketchPackMuleLeg(MeshSketch& sketch, double x, double y);
void sketchPackMuleHead(MeshSketch& sketch);

// The war galley along X, its bow at +X: hull with ram and stern post, a bank of six oars on one side (+1
// toward +Y, -1 toward -Y), and mast, yard and sail.
void sketchGalleyHull(MeshSketch& sketch);
void sketchGalleyOars(MeshSketch& sketch, double side);
void sketchGalleyRigging(MeshSketch& sketch);

// The siege ship along X: hull, tower, standard and the thrower's base; the thrower's arm with its iron
// ball, leaning forward from its foot at (23, 0, 25).
void sketchSiegeShipHull(MeshSketch& sketch);
void sketchSiegeShipThrowerArm(MeshSketch& sketch);

} // namespace tavro::platform
