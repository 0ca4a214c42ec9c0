#include "TavroSaga/Menus/TavroSettingsTexts.h"

namespace tavro::saga {
namespace {

constexpr platform::UiColour kChosenTint{1, 1, 1, 1};
constexpr platform::UiColour kOtherTint{0.65f, 0.65f, 0.65f, 1};

} // namespace

std::string SettingsPageTitle(bool bMenuFromPlay) {
    return bMenuFromPlay ? "Settings" : "Options";
}

std::string TravelModeText(bool bAnimated) {
    return bAnimated ? "TRAVEL · ANIMATED" : "TRAVEL · SNAP";
}

std::string ReducedIntroMotionCaption(bool bReduced) {
    return bReduced ? "REDUCED INTRO MOTION [R] · ON" : "REDUCED INTRO MOTION [R] · OFF";
}

std::string NarrationToggleCaption(bool bEnabled) {
    return bEnabled ? "NARRATION [N] · ON" : "NARRATION [N] · OFF";
}

platform::UiColour ChoiceTint(bool bChosen) {
    return bChosen ? kChosenTint : kOtherTint;
}

} // namespace tavro::saga
