#pragma once

#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/UiColour.h"

#include <cstdint>

namespace tavro::saga {

// What the map panel's yield display button shows in one mode: its badge, caption, tooltip and tint.
struct FTavroYieldDisplayLook {
    const char* Badge;
    const char* Caption;
    const char* ToolTip;
    platform::UiColour ButtonColour;
};

// The look of the mode; a mode beyond Hidden reads as Full.
const FTavroYieldDisplayLook& YieldDisplayLookFor(ETavroYieldDisplayMode Mode);
// The look of the mode the interface settings hold now.
const FTavroYieldDisplayLook& CurrentYieldDisplayLook();

// Full, Subtle, Hidden, then Full again; an unknown mode counts as Full.
std::uint8_t NextYieldDisplayMode(std::uint8_t Mode);

} // namespace tavro::saga
