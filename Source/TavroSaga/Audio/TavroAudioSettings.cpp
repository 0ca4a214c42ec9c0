/*
 * Keeps the player's volumes, the ducking amount, one sound class per channel and the loaded cues
 * as process-wide state, each created on first use. Settings flow from the ini file into the
 * record, and from there through GetEffectiveChannelVolume into the sound classes; a change to the
 * record is not heard until ApplyAudioChannelVolumes runs, which saving does first. Cues join a
 * channel through their catalog folder, and loading one creates its channel's class when needed.
 * No lock guards this state, so calls belong on one thread.
 */
#include "TavroSaga/Audio/TavroAudioSettings.h"

#include "TavroSaga/Audio/TavroIniVolume.h"
#include "TavroSaga/Audio/TavroSoundCueCatalog.h"
#include "TavroSaga/Interface/TavroAudioChannelName.h"
#include "TavroSaga/Storage/TavroSettingsFile.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/Attenuation.h"
#include "Platform/Audio/Sound.h"
#include "Platform/Audio/SoundClass.h"
#include "Platform/Base/FileOperations.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/Base/IniFile.h"
#include "Platform/Base/ProcessFlags.h"
#include "Platform/Base/UserFolders.h"
#include "Platform/Base/Utf8Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace tavro::saga {
namespace {

// How much of the ducking amount each channel gives up; interface sounds never duck.
constexpr std::array<float, kTavroAudioChannelCount> DuckingFactors{0.88f, 0.85f, 0.6f, 0.0f};

// Distances are measured from the sound, so the end level is reached at 3000 + 14000 = 17000
// units.
constexpr double MapInnerRadius = 3000.0;
constexpr double MapFalloffDistance = 14000.0;
constexpr double MapDecibelsAtEnd = -30.0;

float& Ducking() {
    static float Amount = 0.0f;
    return Amount;
}

// A slot stays null until ChannelSoundClass fills it, so readers must expect null.
std::array<std::shared_ptr<platform::SoundClass>, kTavroAudioChannelCount>& ChannelClasses() {
    static std::array<std::shared_ptr<platform::SoundClass>, kTavroAudioChannelCount> Classes;
    return Classes;
}

constexpr std::string_view SettingsSection = "Audio";
constexpr std::string_view MasterKey = "Master";
constexpr std::string_view MutedKey = "Muted";

// The key of each channel's volume, in channel order.
std::string ChannelKey(std::size_t Channel) {
    return AudioChannelName(static_cast<std::uint8_t>(Channel));
}

// Text that is no number silences its volume, as settings files have always read it.
constexpr float NotANumberVolume = 0.0f;

// "True", "Yes" and "On" in any case, or a number other than 0.
bool ParseSwitchText(const std::string& Text) {
    for (std::string_view Yes : {"True", "Yes", "On"}) {
        if (platform::equalsIgnoringAsciiCase(Text, Yes)) {
            return true;
        }
    }
    // The number must start at the first character, and what follows its digits is ignored: "2 "
    // switches on, while a leading blank or a number too large for the type is an error and reads
    // as off.
    long long Number = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Number);
    return Error == std::errc() && Number != 0;
}

// Nine significant digits, so a stored float reads back as the same float.
std::string VolumeText(float Volume) {
    char Buffer[32];
    const int Length = std::snprintf(Buffer, sizeof Buffer, "%.9g", static_cast<double>(Volume));
    return std::string(Buffer, static_cast<std::size_t>(std::max(Length, 0)));
}

std::string& SettingsFile() {
    static std::string Path;
    return Path;
}

// Lower case lets every spelling of a cue share one cache entry. The unsigned char matters because
// std::tolower is undefined for negative values other than EOF.
std::string CacheKey(std::string_view CueName) {
    std::string Key(CueName);
    std::transform(Key.begin(), Key.end(), Key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Key;
}

} // namespace

FTavroAudioSettings& GetAudioSettings() {
    // The path is read only at the first call; a later change of file reaches the record through
    // UseAudioSettingsFile.
    static FTavroAudioSettings Settings = LoadAudioSettings(SettingsFile());
    return Settings;
}

std::string AudioSettingsPathIn(const std::string& SavedDataFolder) {
    // An empty folder stays an empty path, which loading answers with the defaults and saving
    // skips, instead of becoming a path relative to the working folder.
    return SavedDataFolder.empty() ? std::string()
                                   : platform::joinPath(SavedDataFolder, "Config/TavroAudio.ini");
}

float SanitizeAudioVolume(float Volume) {
    return SanitizeSettingsVolume(Volume);
}

FTavroAudioSettings LoadAudioSettings(const std::string& Path) {
    FTavroAudioSettings Settings;
    if (Path.empty()) {
        return Settings;
    }
    const platform::IniDocument Document = ReadTavroSettingsFile(Path);
    // The default already in the record is passed as the fallback for a missing key, while text
    // that is no number takes the separate last argument.
    Settings.Master = ReadIniVolume(Document, SettingsSection, MasterKey, Settings.Master, NotANumberVolume);
    for (std::size_t Channel = 0; Channel < kTavroAudioChannelCount; ++Channel) {
        Settings.Channels[Channel] = ReadIniVolume(Document, SettingsSection, ChannelKey(Channel),
                                                   Settings.Channels[Channel], NotANumberVolume);
    }
    if (const auto Muted = Document.value(SettingsSection, MutedKey)) {
        Settings.bMuted = ParseSwitchText(*Muted);
    }
    return Settings;
}

void UseAudioSettingsFile(std::string Path) {
    // The path is stored first because the load below reads it. The record is then assigned in
    // place, so references handed out earlier see the new values.
    SettingsFile() = std::move(Path);
    GetAudioSettings() = LoadAudioSettings(SettingsFile());
    ApplyAudioChannelVolumes();
}

const std::string& AudioSettingsFile() {
    return SettingsFile();
}

void SaveAudioSettings() {
    // Applying comes before every early return, so the change is heard even when nothing can be
    // written.
    ApplyAudioChannelVolumes();
    const std::string& Path = SettingsFile();
    if (platform::ProcessFlags::isUnattended() || Path.empty()) {
        return;
    }
    platform::FileSystem& Files = platform::fileSystem();
    if (!platform::makeFolderTree(Files, platform::parentFolder(Path))) {
        return;
    }
    // Key by key through the file's read-modify-write, so other sections and keys survive; a write that
    // fails stops here and the values stay in force.
    const FTavroAudioSettings& Settings = GetAudioSettings();
    if (!platform::setIniValue(Files, Path, SettingsSection, MasterKey, VolumeText(Settings.Master))) {
        return;
    }
    // Each key is a write of its own: if the second channel fails, the file already holds the new
    // master and first channel, with the remaining keys as they were.
    for (std::size_t Channel = 0; Channel < kTavroAudioChannelCount; ++Channel) {
        if (!platform::setIniValue(Files, Path, SettingsSection, ChannelKey(Channel),
                                   VolumeText(Settings.Channels[Channel]))) {
            return;
        }
    }
    (void)platform::setIniValue(Files, Path, SettingsSection, MutedKey, Settings.bMuted ? "True" : "False");
}

// With the default settings music plays at 0.8 * 0.7 = 0.56, and full ducking leaves 0.12 of that,
// about 0.067. Muting returns 0 without touching the stored volumes, so unmuting brings them back.
// The range check must come before the arrays are indexed.
float GetEffectiveChannelVolume(std::uint8_t Channel) {
    const FTavroAudioSettings& Settings = GetAudioSettings();
    if (Settings.bMuted || Channel >= kTavroAudioChannelCount) {
        return 0.0f;
    }
    return Settings.Master * Settings.Channels[Channel] * (1.0f - Ducking() * DuckingFactors[Channel]);
}

void ApplyAudioChannelVolumes() {
    for (std::size_t Channel = 0; Channel < kTavroAudioChannelCount; ++Channel) {
        // Channels without a class are skipped without loss, since a class made later starts at
        // the effective volume of that moment.
        if (const auto& Class = ChannelClasses()[Channel]) {
            Class->setVolume(GetEffectiveChannelVolume(static_cast<std::uint8_t>(Channel)));
        }
    }
}

float GetAudioDucking() {
    return Ducking();
}

void SetAudioDucking(float Amount) {
    const float Clean = std::isfinite(Amount) ? std::clamp(Amount, 0.0f, 1.0f) : 0.0f;
    // The cleaned value is compared, so asking for 1.5 while the amount is 1 does nothing. A NaN
    // let through would differ from itself and re-apply the volumes at every call.
    if (Clean != Ducking()) {
        Ducking() = Clean;
        ApplyAudioChannelVolumes();
    }
}

ETavroAudioChannel ChannelForFolder(std::string_view Folder) {
    for (ETavroAudioChannel Channel :
         {ETavroAudioChannel::Music, ETavroAudioChannel::Ambience, ETavroAudioChannel::Interface}) {
        if (platform::equalsIgnoringAsciiCase(Folder, AudioChannelName(static_cast<std::uint8_t>(Channel)))) {
            return Channel;
        }
    }
    // Effects is left out of the names tried above because it is the answer for whatever matches
    // none of them.
    return ETavroAudioChannel::Effects;
}

std::shared_ptr<platform::SoundClass> ChannelSoundClass(ETavroAudioChannel Channel) {
    const auto Index = static_cast<std::uint8_t>(Channel);
    // The reference to the slot is what makes the new class stay for later calls. The index is not
    // checked, so the channel must be one of the enumeration's values.
    std::shared_ptr<platform::SoundClass>& Class = ChannelClasses()[Index];
    if (Class == nullptr) {
        Class = std::make_shared<platform::SoundClass>("TavroAudio_" + AudioChannelName(Index),
                                                       GetEffectiveChannelVolume(Index));
    }
    return Class;
}

std::shared_ptr<platform::SoundClass> FindChannelSoundClass(ETavroAudioChannel Channel) {
    return ChannelClasses()[static_cast<std::uint8_t>(Channel)];
}

FTavroCueSound FindOrLoadSoundCue(std::string_view CueName) {
    static std::map<std::string, FTavroCueSound, std::less<>> Cache;
    const std::string Key = CacheKey(CueName);
    if (const auto Found = Cache.find(Key); Found != Cache.end()) {
        return Found->second;
    }
    const FTavroSoundCueEntry* Entry = FindSoundCue(CueName);
    // Neither failure below is put in the cache, so an empty result never blocks a later attempt.
    if (Entry == nullptr) {
        return {};
    }
    std::shared_ptr<const platform::Sound> Sound =
        platform::assetRegistry().findSound(SoundCueAssetPath(*Entry));
    if (Sound == nullptr) {
        return {};
    }
    // The channel's class is asked for only once the sound is found, so a failed cue does not
    // create one and FindChannelSoundClass can still return null.
    FTavroCueSound Loaded{std::move(Sound), ChannelSoundClass(ChannelForFolder(Entry->Folder))};
    Cache.emplace(Key, Loaded);
    return Loaded;
}

std::shared_ptr<const platform::Attenuation> GetMapSoundAttenuation() {
    // The static is built once, so all map sounds share one attenuation object.
    static const auto Map = std::make_shared<const platform::Attenuation>(
        platform::Attenuation{"TavroAudio_Map", MapInnerRadius, MapFalloffDistance, MapDecibelsAtEnd});
    return Map;
}

} // namespace tavro::saga
