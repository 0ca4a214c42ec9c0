#pragma once

#include "Platform/UI/UiGeometry.h"

#include <cstdint>
#include <vector>

namespace tavro::saga {

// One item of an icon drawing in the unit square (v grows downward): a polyline of a width in layout
// units, or a solid box.
struct FTavroIconItem {
    bool bBox = false;
    float Width = 0;
    std::vector<platform::UiVec2> Points;
    platform::UiRect Box;
};

// The items of a kind in drawing order; empty for a kind above 32.
const std::vector<FTavroIconItem>& InterfaceIconDrawing(std::uint8_t Kind);

} // namespace tavro::saga
