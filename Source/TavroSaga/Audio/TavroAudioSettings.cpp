#include "TavroSaga/Audio/TavroAudioSettings.h"

#include "TavroSaga/Audio/TavroSoundCueCatalog.h"
#include "TavroSaga/Interface/TavroAudioChannelName.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/Attenuation.h"
#include "Platform/Audio/Sound.h"
#include "Platform/Audio/SoundClass.h"
#include "Platform/Base/Utf8Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>

namespace tavro::saga {
namespace {

// How much of the ducking amount each channel gives up; interface sounds never duck.
constexpr std::array<float, kTavroAudioChannelCount> DuckingFactors{0.88f, 0.85f, 0.6f, 0.0f};

constexpr double MapInnerRadius = 3000.0;
constexpr double MapFalloffDistance = 14000.0;
constexpr double MapDecibelsAtEnd = -30.0;

float& Ducking() {
    static float Amount = 0.0f;
    return Amount;
}

std::array<std::shared_ptr<platform::SoundClass>, kTavroAudioChannelCount>& ChannelClasses() {
    static std::array<std::shared_ptr<platform::SoundClass>, kTavroAudioChannelCount> Classes;
    return Classes;
}

std::string CacheKey(std::string_view CueName) {
    std::string Key(CueName);
    std::transform(Key.begin(), Key.end(), Key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Key;
}

} // namespace

FTavroAudioSettings& GetAudioSettings() {
    static FTavroAudioSettings Settings;
    return Settings;
}

float GetEffectiveChannelVolume(std::uint8_t Channel) {
    const FTavroAudioSettings& Settings = GetAudioSettings();
    if (Settings.bMuted || Channel >= kTavroAudioChannelCount) {
        return 0.0f;
    }
    return Settings.Master * Settings.Channels[Channel] * (1.0f - Ducking() * DuckingFactors[Channel]);
}

void ApplyAudioChannelVolumes() {
    for (std::size_t Channel = 0; Channel < kTavroAudioChannelCount; ++Channel) {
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
    return ETavroAudioChannel::Effects;
}

std::shared_ptr<platform::SoundClass> ChannelSoundClass(ETavroAudioChannel Channel) {
    const auto Index = static_cast<std::uint8_t>(Channel);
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
    if (Entry == nullptr) {
        return {};
    }
    std::shared_ptr<const platform::Sound> Sound =
        platform::assetRegistry().findSound(SoundCueAssetPath(*Entry));
    if (Sound == nullptr) {
        return {};
    }
    FTavroCueSound Loaded{std::move(Sound), ChannelSoundClass(ChannelForFolder(Entry->Folder))};
    Cache.emplace(Key, Loaded);
    return Loaded;
}

std::shared_ptr<const platform::Attenuation> GetMapSoundAttenuation() {
    static const auto Map = std::make_shared<const platform::Attenuation>(
        platform::Attenuation{"TavroAudio_Map", MapInnerRadius, MapFalloffDistance, MapDecibelsAtEnd});
    return Map;
}

} // namespace tavro::saga
