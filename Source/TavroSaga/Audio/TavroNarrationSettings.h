#pragma once

#include <string>

namespace tavro::saga {

struct FTavroNarrationSettings {
    bool bEnabled = true;
    float Volume = 1.0f;
};

// "Config/TavroNarration.ini" under the saved-data folder; empty when there is none.
std::string NarrationSettingsPathIn(const std::string& SavedDataFolder);

// Reads the file's section "Narration": a missing or unreadable file or key keeps the default; the volume
// reads as ReadIniVolume reads it, text that is no number as 1. What the file holds that cannot be read
// leaves the rest in force and its sentence for the notices.
FTavroNarrationSettings LoadNarrationSettings(const std::string& Path);
// Where the narration settings live from now on, read at once; start-up names it before anything plays.
void UseNarrationSettingsFile(std::string Path);
const std::string& NarrationSettingsFile();
FTavroNarrationSettings& NarrationSettings();

// Not finite -> 1, else clamped to 0..1.
float SanitizeNarrationVolume(float Volume);

} // namespace tavro::saga
