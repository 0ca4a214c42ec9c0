#pragma once

#include "ScriptedRun.h"

#include <string>
#include <vector>

namespace tavro::game::scripted {

// Reads the run's audio capture and answers, window by window, where the sound stays at silence: the
// failures found, none when every window holds sound.
std::vector<std::string> checkAudioWindows(const std::string& capturePath,
                                           const std::vector<AudioWindow>& windows);

} // namespace tavro::game::scripted
