#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/ProgressBar.h"

#include <cstdint>
#include <string_view>

namespace tavro::saga {

// The interface font: "Regular", "Bold" or "Italic" at a size in points. Every screen builds its fonts with
// it.
platform::FontSetting MakeUiFont(std::int32_t Size, std::string_view Typeface);
// The body font of the HUD's main texts (the top bar's status line among them): Regular 17.
platform::FontSetting MakeBodyFont();

// A white rounded box, tinted when drawn; rounding 0 keeps the radius, 1 rounds to half the height.
platform::Brush MakeRoundedBoxBrush(std::uint8_t Rounding, float CornerRadius);
platform::Brush MakeOutlinedRoundedBoxBrush(platform::UiColour Fill, float CornerRadius,
                                            platform::UiColour Outline, float OutlineWidth);

// The one button style of the game's screens; its colours are fixed, so it looks the same in both modes.
platform::ButtonStyle MakeParchmentButtonStyle();
// The parchment style's light variant for choices on a page: ink on the panel shade, a thin outline.
platform::ButtonStyle MakePageButtonStyle();
// The veil between the map and a screen laid over it.
platform::Brush MakeDimmingBrush();
// The bar of the health and loading meters: a night track and a white fill, tinted by the bar's colour.
platform::ProgressBarStyle MakeProgressBarStyle();

} // namespace tavro::saga
