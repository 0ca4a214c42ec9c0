#pragma once

#include "Platform/UI/UiColour.h"

#include <string>

namespace tavro::saga {

// The settings page's words and tints, from the choices in force.

// "Settings" when the menu was opened from play, else "Options".
std::string SettingsPageTitle(bool bMenuFromPlay);
std::string TravelModeText(bool bAnimated);
std::string ReducedIntroMotionCaption(bool bReduced);
std::string NarrationToggleCaption(bool bEnabled);
// Full for the choice in force, dimmed for the other.
platform::UiColour ChoiceTint(bool bChosen);

} // namespace tavro::saga
