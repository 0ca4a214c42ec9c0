#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"

namespace tavro::saga {

// The shell's style set as the front-end pages use it. The pages keep the pointers, so the shell's copies,
// rebuilt with its layout, are what they draw with; the shell outlives its pages.
struct FTavroMenuLook {
    const platform::Brush* PanelBrush = nullptr;
    // The solid veil the front end lays over the map, and the dimming behind the match result.
    const platform::Brush* VeilBrush = nullptr;
    const platform::Brush* TitleBackdropBrush = nullptr;
    const platform::Brush* VictoryBackdropBrush = nullptr;
    const platform::Brush* DefeatBackdropBrush = nullptr;
    const platform::ButtonStyle* ParchmentButtonStyle = nullptr;
    // The green confirm variant of the parchment buttons.
    const platform::ButtonStyle* ConfirmButtonStyle = nullptr;
};

} // namespace tavro::saga
