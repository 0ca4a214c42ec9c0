/*
 * Keeps the narration switch and volume in one process-wide record, together with the path of the
 * file they come from. UseNarrationSettingsFile sets the path and then reloads the record; later
 * calls to NarrationSettings hand out that record by reference for reading and changing. Writing
 * it back is done elsewhere, using NarrationSettingsFile.
 */
#include "TavroSaga/Audio/TavroNarrationSettings.h"

#include "TavroSaga/Audio/TavroIniVolume.h"
#include "TavroSaga/Storage/TavroSettingsFile.h"

#include "Platform/Base/IniFile.h"
#include "Platform/Base/UserFolders.h"
#include "Platform/Base/Utf8Text.h"

#include <optional>

namespace tavro::saga {
namespace {

constexpr std::string_view Section = "Narration";
constexpr std::string_view EnabledKey = "Enabled";
constexpr std::string_view VolumeKey = "Volume";

// Ignores ASCII case but not surrounding text: "yes" is true, "OFF" is false, and "2" gives no
// answer, leaving the choice to the caller.
std::optional<bool> ParseFlag(std::string_view Text) {
    for (std::string_view Yes : {"True", "Yes", "On", "1"}) {
        if (platform::equalsIgnoringAsciiCase(Text, Yes)) {
            return true;
        }
    }
    for (std::string_view No : {"False", "No", "Off", "0"}) {
        if (platform::equalsIgnoringAsciiCase(Text, No)) {
            return false;
        }
    }
    return std::nullopt;
}

// Text that is no number leaves narration at full volume.
constexpr float NotANumberVolume = 1.0f;

std::string& SettingsFile() {
    static std::string Path;
    return Path;
}

} // namespace

std::string NarrationSettingsPathIn(const std::string& SavedDataFolder) {
    return SavedDataFolder.empty() ? std::string()
                                   : platform::joinPath(SavedDataFolder, "Config/TavroNarration.ini");
}

float SanitizeNarrationVolume(float Volume) {
    return SanitizeSettingsVolume(Volume);
}

FTavroNarrationSettings LoadNarrationSettings(const std::string& Path) {
    FTavroNarrationSettings Settings;
    if (Path.empty()) {
        return Settings;
    }
    const platform::IniDocument Document = ReadTavroSettingsFile(Path);
    if (const auto Enabled = Document.value(Section, EnabledKey)) {
        // Text that is neither yes nor no counts as on, the same as a missing key.
        Settings.bEnabled = ParseFlag(*Enabled).value_or(true);
    }
    Settings.Volume = ReadIniVolume(Document, Section, VolumeKey, Settings.Volume, NotANumberVolume);
    return Settings;
}

void UseNarrationSettingsFile(std::string Path) {
    // The path is stored first because the load on the next line reads it. The record is assigned
    // in place, so references already handed out see the new values.
    SettingsFile() = std::move(Path);
    NarrationSettings() = LoadNarrationSettings(SettingsFile());
}

const std::string& NarrationSettingsFile() {
    return SettingsFile();
}

FTavroNarrationSettings& NarrationSettings() {
    // Loaded on first use; while no path is set this gives the defaults.
    static FTavroNarrationSettings Settings = LoadNarrationSettings(SettingsFile());
    return Settings;
}

} // namespace tavro::saga
