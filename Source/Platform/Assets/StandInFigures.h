#pragma once

#include "Platform/Assets/MeshSketch.h"

#include <cstdint>

namespace tavro::platform {

enum class Headgear : std::uint8_t { Bare, Helmet, PointedCap, TravelHat };

// A standing figure about 50 units tall with its feet at z = 0, facing +Y, in a tunic of the
// civilization colour; its hands are at (x ± 9.5, y, 22).
void sketchFigure(MeshSketch& sketch, double x, double y, Headgear headgear);
// A pole from the ground to the given height with a civilization-coloured flag at its top, flying to +X.
void sketchStandard(MeshSketch& sketch, double x, double y, double height, double flagLength);

} // namespace tavro::platform
