#pragma once

#include <string>
#include <string_view>

namespace tavro::saga {

// Recorded narrations are sounds named "<folder>/<name>.<name>" under this folder.
std::string NarrationAssetPath(std::string_view AssetName);
// Only such names ([A-Za-z0-9_]+, what MakeNarrationAssetName makes) are ever looked up.
bool IsNarrationAssetName(std::string_view AssetName);
// The prefix, "_", and the id with every byte that is not an ASCII letter or digit made "_".
std::string MakeNarrationAssetName(std::string_view Prefix, std::string_view Id);

// At most one narration plays at a time, on its own voice outside the mixer's channels (the master
// volume, mute and ducking do not reach it); the player can switch it off and set its volume.
bool IsNarrationEnabled();
bool IsNarrationSupported();
bool IsNarrationSpeaking();
bool IsNarrationPaused();
bool IsNarrationAvailable(std::string_view AssetName);
// Cached for the process from the first answer.
bool NarrationAssetExists(std::string_view AssetName);
// Seconds; 0 for a missing name, and cached like existence.
float GetNarrationDuration(std::string_view AssetName);

// Stops what plays and starts the named narration; false, leaving silence, when it is off or missing.
// The text is what the narration says; nothing here speaks it.
bool StartNarration(std::string_view AssetName, std::string_view FallbackText);
bool PlayNarration(std::string_view AssetPath);
void StopNarration();
// Whether anything changed (a second pause answers true again).
bool PauseNarration();
bool ResumeNarration();

void SetNarrationEnabled(bool bEnabled);
// Not finite -> 1, else clamped to 0..1; reaches a playing narration at once.
void SetNarrationVolume(float Volume);
float GetNarrationVolume();
// Section "Narration", keys Enabled and Volume, other lines kept; nothing in an unattended run, and a
// file that cannot be read is left as it is.
void SaveNarrationSettings();

} // namespace tavro::saga
