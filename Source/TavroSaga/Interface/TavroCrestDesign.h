#pragma once

#include "Platform/UI/UiGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::saga {

// A civilization's emblem as shapes in fractions of the crest's side ((0, 0) top-left, y downward).
// Colour indices: 0 Navy, 1 Bronze, 2 Cream.
struct FTavroCrestLine {
    std::vector<platform::UiVec2> Points; // a closed outline repeats its first point
    std::uint8_t ColorIndex = 1;
    float Thickness = 0.03f;
};

struct FTavroCrestDot {
    float CenterX = 0.5f;
    float CenterY = 0.5f;
    float Radius = 0.05f;
    std::uint8_t ColorIndex = 1;
};

struct FTavroCrestOval {
    float CenterX = 0.5f;
    float CenterY = 0.5f;
    float HalfWidth = 0.05f;
    float HalfHeight = 0.05f;
    float AngleDegrees = 0; // clockwise on screen
    std::uint8_t ColorIndex = 1;
};

struct FTavroCrestDesign {
    std::uint8_t Civilization = 0; // 0: no design
    std::vector<FTavroCrestLine> Lines;
    std::vector<FTavroCrestDot> Dots;
    std::vector<FTavroCrestOval> Ovals;
    std::string FallbackGlyph = "?"; // drawn when there is no design
};

// The design of kinds 1 and 2; any other kind gives the empty design with the fallback glyph.
FTavroCrestDesign BuildCrestDesign(std::uint8_t Civilization);

} // namespace tavro::saga
