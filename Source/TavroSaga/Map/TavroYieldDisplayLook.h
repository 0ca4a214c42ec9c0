#pragma once

#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/UiColour.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// What the map panel's yield display button shows in one mode: its badge, caption, tooltip and tint. The
// caption and tooltip name the map's yields key, so they are built with it.
struct FTavroYieldDisplayLook {
    const char* Badge;
    // "YIELDS · FULL".
    const char* Label;
    // The mode's sentence, and where the next press or click goes: "for Subtle.".
    const char* ToolTipLead;
    const char* ToolTipNext;
    platform::UiColour ButtonColour;
};

// "YIELDS · FULL  [Y]".
std::string YieldDisplayCaption(const FTavroYieldDisplayLook& Look);
// "Full — … Press Y or click for Subtle.".
std::string YieldDisplayToolTip(const FTavroYieldDisplayLook& Look);

// The look of the mode; a mode beyond Hidden reads as Full.
const FTavroYieldDisplayLook& YieldDisplayLookFor(ETavroYieldDisplayMode Mode);
// The look of the mode the interface settings hold now.
const FTavroYieldDisplayLook& CurrentYieldDisplayLook();

// Full, Subtle, Hidden, then Full again; an unknown mode counts as Full.
std::uint8_t NextYieldDisplayMode(std::uint8_t Mode);

} // namespace tavro::saga
