#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::platform {
struct Attenuation;
class SoundClass;
struct Sound;
} // namespace tavro::platform

namespace tavro::saga {

enum class ETavroAudioChannel : std::uint8_t { Music = 0, Ambience = 1, Effects = 2, Interface = 3 };
inline constexpr std::size_t kTavroAudioChannelCount = 4;

// The player's volumes: a master, one per channel in channel order, and a mute switch.
struct FTavroAudioSettings {
    float Master = 0.8f;
    std::array<float, kTavroAudioChannelCount> Channels{0.7f, 0.8f, 0.9f, 0.7f};
    bool bMuted = false;
};

// The process's record, read from the settings file the start-up names. Callers that change it call
// SaveAudioSettings.
FTavroAudioSettings& GetAudioSettings();

// "Config/TavroAudio.ini" under the saved-data folder; empty when there is none.
std::string AudioSettingsPathIn(const std::string& SavedDataFolder);
// Section "Audio": a missing file, section or key keeps its default; volumes read as ReadIniVolume reads
// them, text that is no number as 0. What the file holds that cannot be read leaves the rest in force and
// its sentence for the notices. Loading never writes.
FTavroAudioSettings LoadAudioSettings(const std::string& Path);
// Where the audio settings live from now on: read once, here, and applied to the channels.
void UseAudioSettingsFile(std::string Path);
const std::string& AudioSettingsFile();
// Applies the record to the channels, then writes its keys into the file, keeping every other line. An
// unattended run or a file that cannot be written keeps the new values in force without saving them.
void SaveAudioSettings();
// Not finite -> 1, else clamped to 0..1.
float SanitizeAudioVolume(float Volume);

// Master x channel x the narration ducking (music 0.88, ambience 0.85, effects 0.6 of the amount;
// interface never), 0 while muted.
float GetEffectiveChannelVolume(std::uint8_t Channel);
// Gives every channel's sound class that exists its effective volume.
void ApplyAudioChannelVolumes();

// The narration ducking amount, 0..1; setting a different one re-applies the channel volumes. A value
// that is not finite counts as 0.
float GetAudioDucking();
void SetAudioDucking(float Amount);

// The channel a folder's cues play on: Music, Ambience and Interface by name (any letter case), every
// other folder Effects.
ETavroAudioChannel ChannelForFolder(std::string_view Folder);
// The channel's sound class "TavroAudio_<channel>", made on first use with its effective volume.
std::shared_ptr<platform::SoundClass> ChannelSoundClass(ETavroAudioChannel Channel);
// Null until a cue of the channel has been loaded.
std::shared_ptr<platform::SoundClass> FindChannelSoundClass(ETavroAudioChannel Channel);

// A cue's sound with the class of its channel.
struct FTavroCueSound {
    std::shared_ptr<const platform::Sound> Sound;
    std::shared_ptr<platform::SoundClass> Class;
    explicit operator bool() const { return Sound != nullptr; }
};

// The cue's sound from the asset registry, kept for the process once found; nothing for a name outside
// the catalog or a sound the registry lacks (tried again next time).
FTavroCueSound FindOrLoadSoundCue(std::string_view CueName);

// The one attenuation of sounds placed on the map "TavroAudio_Map": no fall inside 3000 units, then
// down to -30 dB over 14000 more.
std::shared_ptr<const platform::Attenuation> GetMapSoundAttenuation();

} // namespace tavro::saga
