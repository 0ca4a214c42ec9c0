#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavro::platform {
class CommandLine;
class World;
} // namespace tavro::platform

namespace tavro::saga {

// Test-only: the game mixes onto a null device and writes what it mixed to this WAV file when it ends.
inline constexpr const char* TavroAudioCaptureSwitch = "TavroAudioCapture";

// Opens the machine's sound device (else the null device, said once on stderr), registers the stand-in
// cues and the recorded narrations in the asset registry and names the narration settings file.
void StartTavroAudio(const platform::CommandLine& CommandLine, const std::string& NarrationFolder);
// The controller's interface cues and the buttons' sounds play with the world's player controller as their
// world context.
std::function<void(std::string_view Cue, float Volume)> MakeTavroUiCuePlayer(platform::World& World);
void BindTavroInterfaceSounds(platform::World& World);
// One frame: the camera becomes the listener and the mixer fills the device.
void PumpTavroAudio(const platform::World& World, double FrameSeconds);
// Stops every voice; with the capture switch, writes the mix.
void FinishTavroAudio();

} // namespace tavro::saga
