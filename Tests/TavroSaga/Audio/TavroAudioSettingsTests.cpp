/*
 * Checks how the settings, the ducking level and mute combine into a channel's volume, and how
 * that volume reaches a cue through the sound class of its folder. Ducking is a level from 0 to 1
 * that lowers three channels and spares the interface. The later tests turn to cues placed on the
 * map: their attenuation curve, and the loudness left and right in mixed samples. The tests change
 * process-wide settings through references, so each sets the values it counts on or starts from
 * the defaults.
 */
#include "AudioTestWorld.h"

#include "TavroSaga/Audio/TavroMapCues.h"

#include "Platform/Audio/Attenuation.h"
#include "Platform/Audio/SoundClass.h"

#include <cmath>

namespace tavro::saga::testing {
namespace {

using AudioVolumes = AudioTestWorld;

float Effective(ETavroAudioChannel Channel) {
    return GetEffectiveChannelVolume(static_cast<std::uint8_t>(Channel));
}

TEST_F(AudioVolumes, FullDuckingLowersAllButTheInterface) {
    // With the other factors at 1, the effective volume is the ducking factor alone.
    GetAudioSettings() = {1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, false};
    SetAudioDucking(1.0f);
    EXPECT_NEAR(Effective(ETavroAudioChannel::Music), 0.12f, 1e-6);
    EXPECT_NEAR(Effective(ETavroAudioChannel::Ambience), 0.15f, 1e-6);
    EXPECT_NEAR(Effective(ETavroAudioChannel::Effects), 0.4f, 1e-6);
    EXPECT_EQ(Effective(ETavroAudioChannel::Interface), 1.0f);
    GetAudioSettings().bMuted = true;
    for (std::uint8_t Channel = 0; Channel < 4; ++Channel) {
        EXPECT_EQ(GetEffectiveChannelVolume(Channel), 0.0f);
    }
}

TEST_F(AudioVolumes, DefaultsAndHalfDuckingGiveTheirProducts) {
    SetAudioDucking(0.5f);
    // Half ducking lies halfway between 1 and the full factor: 1 - 0.5 * (1 - 0.12) = 0.56. The
    // interface's 0.56 is its own volume without ducking.
    EXPECT_NEAR(Effective(ETavroAudioChannel::Music), 0.8f * 0.7f * 0.56f, 1e-6);
    EXPECT_NEAR(Effective(ETavroAudioChannel::Interface), 0.56f, 1e-6);
    SetAudioDucking(std::nanf(""));
    EXPECT_EQ(GetAudioDucking(), 0.0f);
    SetAudioDucking(3.0f);
    EXPECT_EQ(GetAudioDucking(), 1.0f);
}

TEST_F(AudioVolumes, ACueGetsTheClassOfItsFolderAndItsVolumeFollows) {
    EXPECT_EQ(ChannelForFolder("MUSIC"), ETavroAudioChannel::Music);
    EXPECT_EQ(ChannelForFolder("ambience"), ETavroAudioChannel::Ambience);
    for (std::string_view Folder : {"Combat", "Events", "Units"}) {
        EXPECT_EQ(ChannelForFolder(Folder), ETavroAudioChannel::Effects);
    }
    EXPECT_FALSE(FindOrLoadSoundCue("not_a_cue"));
    const FTavroCueSound Music = FindOrLoadSoundCue("music_explore");
    ASSERT_TRUE(Music);
    EXPECT_EQ(Music.Class->name(), "TavroAudio_Music");
    EXPECT_EQ(FindOrLoadSoundCue("MUSIC_EXPLORE").Sound, Music.Sound) << "made once, kept by name";
    EXPECT_EQ(FindOrLoadSoundCue("bow_loose_2").Class->name(), "TavroAudio_Effects");

    GetAudioSettings().Channels[0] = 0.5f;
    // The line above writes plain data, so this call carries it to the class; SetAudioDucking
    // below does that by itself.
    ApplyAudioChannelVolumes();
    EXPECT_FLOAT_EQ(Music.Class->volume(), 0.8f * 0.5f);
    SetAudioDucking(1.0f);
    EXPECT_FLOAT_EQ(Music.Class->volume(), 0.8f * 0.5f * 0.12f) << "ducking re-applies the classes";
}

TEST_F(AudioVolumes, TheMapAttenuationFallsToMinusThirtyDecibels) {
    const auto Map = GetMapSoundAttenuation();
    EXPECT_EQ(Map, GetMapSoundAttenuation());
    EXPECT_EQ(Map->name, "TavroAudio_Map");
    EXPECT_EQ(Map->gainAt(3000.0), 1.0f);
    // Minus thirty decibels as amplitude is 10^(-30/20), about 0.032.
    EXPECT_NEAR(Map->gainAt(17000.0), std::pow(10.0f, -1.5f), 1e-5);
}

TEST_F(AudioVolumes, AFarMapCueIsQuieterAndOneToTheRightLouderThere) {
    GetAudioSettings() = {1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, false};
    ApplyAudioChannelVolumes();
    // Plays one cue and sums the squares of the interleaved left and right samples, so the results
    // are energies: a quarter of the energy is half the amplitude.
    const auto Loudness = [&](const platform::Vector3& At) {
        PlayMapCue(Owner, "bolt_hit", At, 1.0f);
        const std::vector<float> Out = Mix(48000);
        double Left = 0;
        double Right = 0;
        for (std::size_t i = 0; i < Out.size(); i += 2) {
            Left += Out[i] * Out[i];
            Right += Out[i + 1] * Out[i + 1];
        }
        return std::pair{Left, Right};
    };
    const auto [NearLeft, NearRight] = Loudness({1000, 0, 0});
    const auto [FarLeft, FarRight] = Loudness({12000, 0, 0});
    const auto [SideLeft, SideRight] = Loudness({0, 1000, 0});
    EXPECT_GT(NearLeft, 0.0);
    EXPECT_LT(FarLeft, NearLeft / 4);
    EXPECT_NEAR(NearLeft, NearRight, NearLeft * 1e-6);
    EXPECT_GT(SideRight, 10 * SideLeft);
    PlayMapCue(nullptr, "bolt_hit", {}, 1.0f);
    PlayMapCue(Owner, "no_such_cue", {}, 1.0f);
    // The three starts come from the Loudness calls; a null owner and an unknown cue add none.
    EXPECT_EQ(CountOf(platform::AudioEventKind::Start, "bolt_hit"), 3u);
}

} // namespace
} // namespace tavro::saga::testing
