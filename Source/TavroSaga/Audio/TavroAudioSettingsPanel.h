#pragma once

#include "Platform/UI/Button.h"
#include "Platform/UI/Widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavro::saga {

// The sound page's rows: the mute switch, the master volume and one volume a channel. Each press changes
// its setting at once, applies it and saves the audio settings.
std::shared_ptr<platform::Widget> MakeAudioSettingsPanel(const platform::ButtonStyle& Style);
std::shared_ptr<platform::Widget> MakeAudioSettingsRow(const platform::ButtonStyle& Style,
                                                       std::string ToolTip, std::function<void()> Click,
                                                       platform::Attribute<std::string> Caption);

// Down to the quarter below, back to full from silence.
float NextAudioVolume(float Volume);
// Each answers whether it handled the press; a channel beyond the four is handled and changes nothing.
bool StepMasterVolume();
bool StepAudioChannelVolume(std::uint8_t Channel);
bool ToggleAudioMute();

// "SOUND · ON" or "SOUND · OFF"; "Master  ·  80%"; "Music  ·  70%" and so on (empty beyond the four).
std::string GetMuteRowText();
std::string GetMasterRowText();
std::string AudioChannelRowText(std::uint8_t Channel);

} // namespace tavro::saga
