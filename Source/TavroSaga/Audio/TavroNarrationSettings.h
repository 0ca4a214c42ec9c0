#pragma once

#include <string>

namespace tavro::saga {

struct FTavroNarrationSettings {
    bool bEnabled = true;
    float Volume = 1.0f;
};

// "Config/TavroNarration.ini" under the saved-data folder; empty when there is none.
std::string NarrationSettingsPathIn(const std::string& SavedDataFolder);

// Reads the file's section "Narration": a missing or unreadable file or key keeps the default, a volume
// that is not a number or not finite reads 1, others are clamped to 0..1.
FTavroNarrationSettings LoadNarrationSettings(const std::string& Path);
// Where the narration settings live from now on, read at once; start-up names it before anything plays.
void UseNarrationSettingsFile(std::string Path);
const std::string& NarrationSettingsFile();
FTavroNarrationSettings& NarrationSettings();

// Not finite -> 1, else clamped to 0..1.
float SanitizeNarrationVolume(float Volume);

} // namespace tavro::saga
