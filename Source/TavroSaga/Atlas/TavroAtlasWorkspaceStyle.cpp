/*
 * Fills the one style record the workspace's builders draw from: two button styles, the search
 * box, the panels and the accent rule. Colours come from the shared theme, and the order of
 * assignments matters where one entry is made from another.
 */
#include "TavroSaga/Atlas/TavroAtlasWorkspaceStyle.h"

#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

namespace tavro::saga {
namespace {

platform::Brush Outlined(platform::UiColour Fill, float Radius, platform::UiColour Outline, float Width) {
    return MakeOutlinedRoundedBoxBrush(Fill, Radius, Outline, Width);
}

} // namespace

FTavroAtlasWorkspaceStyle MakeAtlasWorkspaceStyle() {
    using namespace TavroUiTheme;
    FTavroAtlasWorkspaceStyle Style;
    Style.ParchmentButton = MakeParchmentButtonStyle();

    // Starts as the parchment style, so whatever is not replaced below, beyond the four brushes
    // and four text colours, stays the same as on the other buttons.
    Style.ToggleButton = MakeParchmentButtonStyle();
    Style.ToggleButton.normal = Outlined(Panel, 5, Umber, 1);
    Style.ToggleButton.hovered = Outlined(Background, 5, Bronze, 1);
    Style.ToggleButton.pressed = Outlined(Background, 5, Navy, 1);
    // The same brush as the normal state; only the muted foreground tells them apart, and it
    // reaches only content that uses the button's foreground.
    Style.ToggleButton.disabled = Outlined(Panel, 5, Umber, 1);
    Style.ToggleButton.normalForeground = Ink;
    Style.ToggleButton.hoveredForeground = Ink;
    Style.ToggleButton.pressedForeground = Ink;
    Style.ToggleButton.disabledForeground = InkMuted;

    Style.SearchBox.font = MakeUiFont(15, "Regular");
    Style.SearchBox.foreground = Ink;
    Style.SearchBox.focusedForeground = Ink;
    Style.SearchBox.readOnlyForeground = InkMuted;
    Style.SearchBox.padding = platform::UiMargin::symmetric(8, 6);
    Style.SearchBox.normal = Outlined(Background, 5, Umber, 1);
    Style.SearchBox.hovered = Outlined(Background, 5, Bronze, 1);
    // The outline grows from 1 to 2 as well as changing colour, so focus stands out from hovering.
    Style.SearchBox.focused = Outlined(Background, 5, Navy, 2);
    Style.SearchBox.readOnly = Outlined(Panel, 5, Umber, 1);

    // Has to be set before PagePanel, which takes its fill from here.
    Style.PageFill = Background;
    Style.TopicsPanel = Outlined(Panel, 7, Umber, 1);
    Style.ResultsPanel = Style.TopicsPanel;
    Style.PagePanel = Outlined(Style.PageFill, 7, Bronze, 1);
    // With an outline of width 0 the rule is a plain bronze bar.
    Style.AccentRule = Outlined(Bronze, 2, Bronze, 0);
    return Style;
}

} // namespace tavro::saga
