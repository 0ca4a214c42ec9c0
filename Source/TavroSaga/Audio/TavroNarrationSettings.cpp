#include "TavroSaga/Audio/TavroNarrationSettings.h"

#include "Platform/Base/FileSystem.h"
#include "Platform/Base/IniFile.h"
#include "Platform/Base/UserFolders.h"
#include "Platform/Base/Utf8Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace tavro::saga {
namespace {

constexpr std::string_view Section = "Narration";
constexpr std::string_view EnabledKey = "Enabled";
constexpr std::string_view VolumeKey = "Volume";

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

std::optional<float> ParseNumber(std::string_view Text) {
    float Value = 0.0f;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc() || End != Text.data() + Text.size()) {
        return std::nullopt;
    }
    return Value;
}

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
    return std::isfinite(Volume) ? std::clamp(Volume, 0.0f, 1.0f) : 1.0f;
}

FTavroNarrationSettings LoadNarrationSettings(const std::string& Path) {
    FTavroNarrationSettings Settings;
    if (Path.empty()) {
        return Settings;
    }
    auto Read = platform::readIniFile(platform::fileSystem(), Path);
    if (!Read) {
        return Settings;
    }
    const platform::IniDocument& Document = Read.value();
    if (const auto Enabled = Document.value(Section, EnabledKey)) {
        Settings.bEnabled = ParseFlag(*Enabled).value_or(true);
    }
    if (const auto Volume = Document.value(Section, VolumeKey)) {
        Settings.Volume = SanitizeNarrationVolume(ParseNumber(*Volume).value_or(1.0f));
    }
    return Settings;
}

void UseNarrationSettingsFile(std::string Path) {
    SettingsFile() = std::move(Path);
    NarrationSettings() = LoadNarrationSettings(SettingsFile());
}

const std::string& NarrationSettingsFile() {
    return SettingsFile();
}

FTavroNarrationSettings& NarrationSettings() {
    static FTavroNarrationSettings Settings = LoadNarrationSettings(SettingsFile());
    return Settings;
}

} // namespace tavro::saga
