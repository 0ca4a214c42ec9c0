#pragma once

#include "Platform/UI/Button.h"
#include "Platform/UI/Widget.h"

#include <memory>
#include <string>

namespace tavro::saga {

// The narrator's volume wherever narration is heard: a button cycling it and a caption line. Switching
// narration on and off is the settings page's.
std::shared_ptr<platform::Widget> MakeNarrationSettingsPanel(const platform::ButtonStyle& Style);
// "Voice: 100%" for the current volume.
std::string GetNarrationVoiceCaption();
// Down by a quarter, back to full from a quarter or less; never silent.
float NextNarrationVolume(float Volume);
void CycleNarrationVolume();

} // namespace tavro::saga
