/*
 * Makes the fonts, brushes and widget styles the screens share. Each call returns a new value
 * built from the theme's colours at that moment, so a style that uses switching colours has to be
 * made again after a theme change.
 */
#include "TavroSaga/Interface/TavroUiStyle.h"

#include "TavroSaga/Interface/TavroUiTheme.h"

namespace tavro::saga {

using platform::Brush;
using platform::UiColour;

platform::FontSetting MakeUiFont(std::int32_t Size, std::string_view Typeface) {
    // A face the interface does not carry falls back to the regular one.
    auto face = platform::FontFace::Regular;
    // The comparison is exact, so "bold" in lower case also ends up regular.
    if (Typeface == "Bold") {
        face = platform::FontFace::Bold;
    } else if (Typeface == "Italic") {
        face = platform::FontFace::Italic;
    }
    return {face, static_cast<float>(Size)};
}

platform::FontSetting MakeBodyFont() {
    return MakeUiFont(17, "Regular");
}

Brush MakeRoundedBoxBrush(std::uint8_t Rounding, float CornerRadius) {
    Brush brush = Brush::roundedBox(UiColour::white(), CornerRadius);
    // Any value other than 1 leaves the given radius in force.
    brush.roundToHalfHeight = Rounding == 1;
    return brush;
}

Brush MakeOutlinedRoundedBoxBrush(UiColour Fill, float CornerRadius, UiColour Outline, float OutlineWidth) {
    return Brush::roundedBox(Fill, CornerRadius, Outline, OutlineWidth);
}

platform::ButtonStyle MakeParchmentButtonStyle() {
    using namespace TavroUiTheme;
    platform::ButtonStyle style;
    // Every state has the same radius and outline width, so a button changes colour but not shape
    // when hovered or pressed.
    style.normal = MakeOutlinedRoundedBoxBrush(Navy, 5, Navy, 1);
    style.hovered = MakeOutlinedRoundedBoxBrush(Azure, 5, Bronze, 1);
    style.pressed = MakeOutlinedRoundedBoxBrush(Night, 5, Bronze, 1);
    style.disabled = MakeOutlinedRoundedBoxBrush(Pewter, 5, Pewter, 1);
    style.normalForeground = Cream;
    style.hoveredForeground = UiColour::white();
    style.pressedForeground = UiColour::white();
    style.disabledForeground = Cream;
    style.hoveredSound = "ui_hover";
    style.pressedSound = "ui_click";
    return style;
}

platform::ButtonStyle MakePageButtonStyle() {
    using namespace TavroUiTheme;
    // Starts from the parchment style and replaces only the normal and hovered looks; pressed,
    // disabled and both sounds stay as they are there. Panel, page and ink follow the dark mode.
    platform::ButtonStyle style = MakeParchmentButtonStyle();
    style.normal = MakeOutlinedRoundedBoxBrush(PanelBackground, 5, Sand, 1);
    style.hovered = MakeOutlinedRoundedBoxBrush(PageBackground, 5, Navy, 1);
    style.normalForeground = Ink;
    style.hoveredForeground = Ink;
    return style;
}

platform::Brush MakeDimmingBrush() {
    // Nearly black and 68 percent opaque, so the map stays faintly visible.
    return platform::Brush::solid({0.015f, 0.01f, 0.005f, 0.68f});
}

platform::ProgressBarStyle MakeProgressBarStyle() {
    platform::ProgressBarStyle Style;
    Style.background = MakeRoundedBoxBrush(0, 3);
    // The box itself is white, so the tint alone gives the track its colour; the fill keeps white
    // so that the bar's own colour comes through unchanged.
    Style.background.tint = TavroUiTheme::Night;
    Style.fill = MakeRoundedBoxBrush(0, 3);
    Style.fill.tint = platform::UiColour::white();
    return Style;
}

} // namespace tavro::saga
