/*
 * Plays one recorded narration at a time through a single voice that is created on first use and
 * then reused. StartNarration checks the switch and the name, stops the current reading and hands
 * the asset path to PlayNarration; pause, resume and stop then act on that same voice. One
 * process-wide state holds the voice, its two flags and the caches of existence and duration. The
 * enabled switch and volume live in NarrationSettings, and their setters apply a change to the
 * voice before saving it.
 */
#include "TavroSaga/Audio/TavroNarration.h"

#include "TavroSaga/Audio/TavroNarrationSettings.h"
#include "TavroSaga/Audio/TavroSoundCueCatalog.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/Sound.h"
#include "Platform/Audio/Voice.h"
#include "Platform/Base/FileOperations.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/Base/IniFile.h"
#include "Platform/Base/ProcessFlags.h"

#include <charconv>
#include <map>
#include <memory>

namespace tavro::saga {
namespace {

constexpr std::string_view Section = "Narration";

// While paused both flags are true, since a paused reading still counts as playing; bPaused
// without bPlaying means nothing. The maps use std::less<> so that a string_view can be looked up
// without building a string.
struct FNarrationState {
    std::unique_ptr<platform::Voice> Component;
    bool bPlaying = false;
    bool bPaused = false;
    std::map<std::string, bool, std::less<>> Exists;
    std::map<std::string, float, std::less<>> Durations;
};

FNarrationState& State() {
    // The mixer is made first so that it outlives the narration's voice at exit.
    (void)platform::audioEngine();
    static FNarrationState Narration;
    return Narration;
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// std::to_chars ignores the locale and writes the shortest text that reads back as the same float,
// such as 0.75, which fits well within 32 characters.
std::string FloatText(float Value) {
    char Buffer[32];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, Result.ptr);
}

void OnNarrationAudioFinished() {
    FNarrationState& Narration = State();
    // A finish report that arrives when the voice is already playing again must not clear the
    // flags of the newer reading.
    if (Narration.Component == nullptr || !Narration.Component->isPlaying()) {
        Narration.bPaused = false;
        Narration.bPlaying = false;
    }
}

} // namespace

std::string NarrationAssetPath(std::string_view AssetName) {
    return platform::assetPath(std::string(kTavroAudioRoot) + "/Narration", AssetName);
}

bool IsNarrationAssetName(std::string_view AssetName) {
    if (AssetName.empty()) {
        return false;
    }
    for (char c : AssetName) {
        if (!IsAsciiLetterOrDigit(c) && c != '_') {
            return false;
        }
    }
    return true;
}

// Replacement goes byte by byte, so "war-galley" under "quote" becomes "quote_war_galley" and a
// two-byte UTF-8 letter becomes two underscores. Ids that differ just in such bytes, like "a-b"
// and "a_b", share one name.
std::string MakeNarrationAssetName(std::string_view Prefix, std::string_view Id) {
    std::string Name(Prefix);
    Name += '_';
    for (char c : Id) {
        Name += IsAsciiLetterOrDigit(c) ? c : '_';
    }
    return Name;
}

bool IsNarrationEnabled() {
    return NarrationSettings().bEnabled;
}

bool IsNarrationSupported() {
    return true;
}

bool IsNarrationSpeaking() {
    return State().bPlaying;
}

bool IsNarrationPaused() {
    return State().bPaused && State().bPlaying;
}

bool IsNarrationAvailable(std::string_view AssetName) {
    return IsNarrationEnabled() && !AssetName.empty() && NarrationAssetExists(AssetName);
}

// A negative answer is cached as well, so recordings have to be registered before their names are
// first asked for.
bool NarrationAssetExists(std::string_view AssetName) {
    FNarrationState& Narration = State();
    if (const auto Found = Narration.Exists.find(AssetName); Found != Narration.Exists.end()) {
        return Found->second;
    }
    // The name is checked first, so a malformed one never forms a path or reaches the registry.
    const bool bExists =
        IsNarrationAssetName(AssetName) && platform::assetRegistry().contains(NarrationAssetPath(AssetName));
    Narration.Exists.emplace(std::string(AssetName), bExists);
    return bExists;
}

float GetNarrationDuration(std::string_view AssetName) {
    FNarrationState& Narration = State();
    if (const auto Found = Narration.Durations.find(AssetName); Found != Narration.Durations.end()) {
        return Found->second;
    }
    // Stays 0 when the name or its sound is not found, and that 0 is cached too.
    float Seconds = 0.0f;
    if (!AssetName.empty() && NarrationAssetExists(AssetName)) {
        if (const auto Sound = platform::assetRegistry().findSound(NarrationAssetPath(AssetName))) {
            Seconds = static_cast<float>(Sound->durationSeconds());
        }
    }
    Narration.Durations.emplace(std::string(AssetName), Seconds);
    return Seconds;
}

bool StartNarration(std::string_view AssetName, std::string_view FallbackText) {
    (void)FallbackText;
    if (!IsNarrationEnabled()) {
        return false;
    }
    // Stopping comes before the name check, so a bad name still ends the previous reading.
    StopNarration();
    if (!IsNarrationAssetName(AssetName)) {
        return false;
    }
    return PlayNarration(NarrationAssetPath(AssetName));
}

// Does not look at the enabled switch; StartNarration does that. A sound that is absent or has no
// frames returns before the voice is touched.
bool PlayNarration(std::string_view AssetPath) {
    std::shared_ptr<const platform::Sound> Sound = platform::assetRegistry().findSound(AssetPath);
    if (Sound == nullptr || Sound->frameCount() == 0) {
        return false;
    }
    FNarrationState& Narration = State();
    if (Narration.Component == nullptr) {
        Narration.Component = std::make_unique<platform::Voice>(nullptr, nullptr);
        Narration.Component->onFinished(OnNarrationAudioFinished);
    }
    Narration.Component->stop();
    Narration.Component->setSound(std::move(Sound));
    // The reused voice is given the current setting on every start, which also covers a volume
    // changed before the voice existed.
    Narration.Component->setVolume(GetNarrationVolume());
    Narration.bPaused = false;
    Narration.Component->play(0.0);
    // Asks the voice instead of assuming success, so a start that did not take is answered with
    // false.
    Narration.bPlaying = Narration.Component->isPlaying();
    return Narration.bPlaying;
}

void StopNarration() {
    FNarrationState& Narration = State();
    if (Narration.Component != nullptr) {
        Narration.Component->stop();
        // The voice is kept for the next narration, so its pause is lifted here; otherwise that
        // reading could begin paused.
        Narration.Component->setPaused(false);
    }
    Narration.bPlaying = false;
    Narration.bPaused = false;
}

bool PauseNarration() {
    FNarrationState& Narration = State();
    if (!IsNarrationEnabled() || !Narration.bPlaying) {
        return false;
    }
    if (Narration.Component != nullptr) {
        Narration.Component->setPaused(true);
    }
    Narration.bPaused = true;
    return true;
}

// Needs both flags, so a reading that was stopped or has finished cannot be resumed.
bool ResumeNarration() {
    FNarrationState& Narration = State();
    if (!Narration.bPaused || !Narration.bPlaying) {
        return false;
    }
    if (Narration.Component != nullptr) {
        Narration.Component->setPaused(false);
    }
    Narration.bPaused = false;
    return true;
}

void SetNarrationEnabled(bool bEnabled) {
    NarrationSettings().bEnabled = bEnabled;
    // Switching off silences a reading in progress; switching on starts nothing.
    if (!bEnabled) {
        StopNarration();
    }
    SaveNarrationSettings();
}

void SetNarrationVolume(float Volume) {
    // The sanitized value is stored first and then passed on, so the voice and the file get the
    // same number.
    NarrationSettings().Volume = SanitizeNarrationVolume(Volume);
    if (State().Component != nullptr) {
        State().Component->setVolume(NarrationSettings().Volume);
    }
    SaveNarrationSettings();
}

float GetNarrationVolume() {
    return NarrationSettings().Volume;
}

void SaveNarrationSettings() {
    const std::string& Path = NarrationSettingsFile();
    if (platform::ProcessFlags::isUnattended() || Path.empty()) {
        return;
    }
    platform::FileSystem& Files = platform::fileSystem();
    // The folder has to exist before the first key can be written to a new file.
    if (!platform::makeFolderTree(Files, platform::parentFolder(Path))) {
        return;
    }
    // Each key is a read-modify-write of the whole file; a file that cannot be read stops the first.
    const FTavroNarrationSettings& Settings = NarrationSettings();
    if (platform::setIniValue(Files, Path, Section, "Enabled", Settings.bEnabled ? "True" : "False")) {
        (void)platform::setIniValue(Files, Path, Section, "Volume", FloatText(Settings.Volume));
    }
}

} // namespace tavro::saga
