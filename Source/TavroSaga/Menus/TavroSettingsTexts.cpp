/*
 * Turns the settings' values, passed in as plain bools, into the page's captions and button tints.
 * It keeps no state, so the page can call it again from bound attributes whenever it needs the
 * current text.
 */
#include "TavroSaga/Menus/TavroSettingsTexts.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"

namespace tavro::saga {
namespace {

constexpr platform::UiColour kChosenTint{1, 1, 1, 1};
constexpr platform::UiColour kOtherTint{0.65f, 0.65f, 0.65f, 1};

// "NARRATION [N] · ON": the toggle's name, the settings key that runs it, its state.
std::string ToggleCaption(std::string_view Label, ETavroKeyAction Action, bool bOn) {
    // The key hint comes from the key table, so the caption follows the binding instead of
    // repeating it by hand.
    return std::string(Label) + " [" + std::string(KeyHintFor(ETavroKeyScope::Settings, Action)) + "] · " +
           (bOn ? "ON" : "OFF");
}

} // namespace

std::string SettingsPageTitle(bool bMenuFromPlay) {
    return bMenuFromPlay ? "Settings" : "Options";
}

std::string TravelModeText(bool bAnimated) {
    return bAnimated ? "TRAVEL · ANIMATED" : "TRAVEL · SNAP";
}

std::string ReducedIntroMotionCaption(bool bReduced) {
    return ToggleCaption("REDUCED INTRO MOTION", ETavroKeyAction::ToggleIntroMotion, bReduced);
}

std::string NarrationToggleCaption(bool bEnabled) {
    return ToggleCaption("NARRATION", ETavroKeyAction::ToggleNarration, bEnabled);
}

platform::UiColour ChoiceTint(bool bChosen) {
    return bChosen ? kChosenTint : kOtherTint;
}

} // namespace tavro::saga
