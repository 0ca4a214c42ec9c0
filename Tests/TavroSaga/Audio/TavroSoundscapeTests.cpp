/*
 * Checks the soundscape that runs over time: ambience beds, loops of walking units, music and the
 * ducking under narration. A sample of the map becomes a target weight for each bed, and Update
 * moves the weights, loop volumes and ducking towards their targets by the length of the frame.
 * Targets are set first and take effect over later updates, whereas a change of music acts at
 * once. Update does not mix sound, so tests that need voices to move on call Mix as well.
 */
#include "AudioTestWorld.h"

#include "TavroSaga/Audio/TavroSoundscape.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/SoundClass.h"
#include "Platform/Audio/Voice.h"

namespace tavro::saga::testing {
namespace {

// Places of three beds in the weights and in TavroAmbienceBedNames; they must follow the order of
// those arrays.
constexpr std::size_t Shore = 0;
constexpr std::size_t Sea = 1;
constexpr std::size_t Wind = 5;

class Soundscape : public AudioTestWorld {
protected:
    Soundscape() { Scape.Initialize(Owner); }

    // Runs frames of a fixed length, as the game's loop would.
    void Run(float Seconds, float Frame = 1.0f / 60) {
        // The half frame absorbs rounding in the sum, so the number of frames is exact: 0.35 s in
        // frames of 0.05 s makes seven.
        for (float Done = 0; Done + Frame / 2 < Seconds; Done += Frame) {
            Scape.Update(Frame);
        }
    }

    // Destroyed before the base class, so its voices stop while the test world still exists.
    UTavroSoundscape Scape;
};

TEST(AmbienceWeights, TheHeightDecidesWhatIsHeard) {
    const FTavroAmbienceWeights Empty = ComputeAmbienceWeights({});
    // With nothing on the map, the wind alone is heard, at its lowest weight.
    for (std::size_t Bed = 0; Bed < kTavroAmbienceBedCount; ++Bed) {
        EXPECT_FLOAT_EQ(Empty[Bed], Bed == Wind ? 0.12f : 0.0f) << TavroAmbienceBedNames[Bed];
    }
    FTavroAmbienceSample Everything{1, 0.5f, 1, 1, 1, 1, 1, true, true};
    const FTavroAmbienceWeights High = ComputeAmbienceWeights(Everything);
    for (std::size_t Bed = 0; Bed < kTavroAmbienceBedCount; ++Bed) {
        // From the greatest height only sea and wind remain, and the sea follows its share: 0.3 *
        // 0.5 = 0.15.
        const float Expected = Bed == Sea ? 0.3f * 0.5f : (Bed == Wind ? 0.3f : 0.0f);
        EXPECT_NEAR(High[Bed], Expected, 1e-6) << TavroAmbienceBedNames[Bed];
    }
    Everything.Zoom = 0;
    const FTavroAmbienceWeights Low = ComputeAmbienceWeights(Everything);
    EXPECT_FLOAT_EQ(Low[Wind], 0.12f);
    EXPECT_FLOAT_EQ(Low[Shore], 1.0f);
    EXPECT_FLOAT_EQ(Low[Sea], 0.35f * 0.5f);
    EXPECT_FLOAT_EQ(Low[3], 0.5f) << "countryside halves under full forest";
    EXPECT_FLOAT_EQ(Low[8], 0.8f) << "battle";
    Everything.OpenWaterShare = 7.0f;
    // A share of 7 counts as 1, which gives 0.35 and not 2.45.
    EXPECT_FLOAT_EQ(ComputeAmbienceWeights(Everything)[Sea], 0.35f) << "shares are held to 0..1";
}

TEST(AmbienceWeights, BedsAndLoopsStartAtTheirOwnPlaces) {
    EXPECT_EQ(AmbienceBedStartSeconds("amb_Shore"), AmbienceBedStartSeconds("amb_shore"));
    // The places are checked by range alone, since they derive from the names.
    for (std::string_view Bed : TavroAmbienceBedNames) {
        EXPECT_GE(AmbienceBedStartSeconds(Bed), 0.0);
        EXPECT_LT(AmbienceBedStartSeconds(Bed), 20.0);
    }
    EXPECT_EQ(UnitLoopStartSeconds(0), 0.0);
    EXPECT_NEAR(UnitLoopStartSeconds(1), 0.137 * 8, 1e-9);
    // Unit 98 starts where unit 1 does, so the places repeat after 97 units. Within that, the
    // number times 0.137 keeps its fraction and is scaled to 8 s: for unit 10 that is 1.37, then
    // 0.37, then 2.96 s.
    EXPECT_NEAR(UnitLoopStartSeconds(98), 0.137 * 8, 1e-9);
    EXPECT_NEAR(UnitLoopStartSeconds(10), 0.37 * 8, 1e-9);
}

TEST_F(Soundscape, ABedRisesAtHalfASecondAndStopsAtTheFloor) {
    FTavroAmbienceSample Coast;
    Coast.CoastShare = 1;
    Scape.SetAmbienceSample(Coast);
    Run(1.0f);
    // The tolerance covers one frame, which moves the weight by about 0.008.
    EXPECT_NEAR(Scape.GetBedWeight(Shore), 0.5f, 0.01f);
    ASSERT_NE(Scape.GetBedComponent(Shore), nullptr);
    EXPECT_TRUE(Scape.GetBedComponent(Shore)->isPlaying());
    Run(1.5f);
    EXPECT_FLOAT_EQ(Scape.GetBedWeight(Shore), 1.0f);

    Scape.SetAmbienceSample({});
    // Falling from 1 at 0.5 a second takes 2 s. After 1.9 s about 0.05 is left, so the voice must
    // still be there; the next run passes the end, and the voice is stopped and released.
    Run(1.9f);
    EXPECT_NE(Scape.GetBedComponent(Shore), nullptr) << "still falling";
    Run(0.15f);
    EXPECT_EQ(Scape.GetBedWeight(Shore), 0.0f);
    EXPECT_EQ(Scape.GetBedComponent(Shore), nullptr);
    EXPECT_EQ(CountOf(platform::AudioEventKind::Stop, "amb_shore"), 1u);
    EXPECT_NEAR(Scape.GetBedWeight(Wind), 0.12f, 1e-6) << "the faint wind stays";
    ASSERT_NE(Scape.GetBedComponent(Wind), nullptr);
    EXPECT_FLOAT_EQ(Scape.GetBedComponent(Wind)->volume(), 0.12f);
}

TEST_F(Soundscape, AUnitLoopFadesOutWhenItStopsAndBackWhenItWalksAgain) {
    const auto Walk = [&](float Seconds) {
        for (float Done = 0; Done < Seconds - 1e-4f; Done += 0.05f) {
            // The loop is asked for again before each update; one that is not renewed begins to
            // fade out. Five frames of 0.05 s bring it to full volume.
            Scape.SetUnitLoop(41, "march_infantry", {100, 0, 0}, 1.0f);
            Scape.Update(0.05f);
        }
    };
    Walk(0.25f);
    EXPECT_FLOAT_EQ(Scape.GetUnitLoopVolume(41), 1.0f) << "in within a quarter second";
    const platform::Voice* First = Scape.GetUnitLoopComponent(41);
    ASSERT_NE(First, nullptr);
    EXPECT_TRUE(First->isPlaying());
    EXPECT_EQ(Device->events().back().kind, platform::AudioEventKind::Volume);

    // Seven of the eight frames of the 0.4 s fade: the loop is nearly silent but still held. The
    // next frame ends it.
    Run(0.35f, 0.05f);
    EXPECT_TRUE(Scape.HasUnitLoop(41));
    Run(0.05f, 0.05f);
    EXPECT_FALSE(Scape.HasUnitLoop(41)) << "gone after 0.4 s";
    EXPECT_EQ(CountOf(platform::AudioEventKind::Stop, "march_infantry"), 1u);

    Walk(0.25f);
    EXPECT_FLOAT_EQ(Scape.GetUnitLoopVolume(41), 1.0f);
    // The faded loop was removed, so walking again starts a second voice and does not revive the
    // first.
    EXPECT_EQ(CountOf(platform::AudioEventKind::Start, "march_infantry"), 2u) << "a new voice";
}

TEST_F(Soundscape, TwoMusicSwitchesWithinTheFadeEndTheFirstTrack) {
    Scape.SetMusic("music_title", 2.5f);
    Run(1.0f);
    Scape.SetMusic("music_explore", 2.5f);
    Run(1.0f);
    // The first track has had 1 s of its 2.5 s fade.
    ASSERT_NE(Scape.GetFadingMusic(), nullptr);
    EXPECT_EQ(Scape.GetFadingMusic()->sound()->name, "music_title");
    Scape.SetMusic("music_title", 2.5f);
    // There is room for one fading track. The old title voice is cut off to make way for
    // music_explore, and the title starts again as a new voice.
    EXPECT_EQ(CountOf(platform::AudioEventKind::Stop, "music_title"), 1u) << "the first track ends at once";
    ASSERT_NE(Scape.GetFadingMusic(), nullptr);
    EXPECT_EQ(Scape.GetFadingMusic()->sound()->name, "music_explore");
    EXPECT_TRUE(Scape.GetFadingMusic()->isPlaying());
    EXPECT_EQ(CountOf(platform::AudioEventKind::Start, "music_title"), 2u);
    Scape.SetMusic("music_title", 2.5f);
    EXPECT_EQ(CountOf(platform::AudioEventKind::Start, "music_title"), 2u) << "the same cue changes nothing";

    // The faded track stops once its fade has been mixed.
    for (int Frame = 0; Frame < 4; ++Frame) {
        Mix(48000);
    }
    EXPECT_FALSE(Scape.GetFadingMusic()->isPlaying());
    Scape.SetMusic("", 2.5f);
    // An empty cue leaves no current track.
    EXPECT_EQ(Scape.GetCurrentMusic(), nullptr);
    EXPECT_EQ(Scape.GetCurrentMusicCue(), "");
}

TEST_F(Soundscape, NarrationDucksTheMusicAndAPauseBringsItBack) {
    platform::Sound Speech;
    Speech.name = "speech";
    Speech.samples.assign(48000 * 4, 0.1f);
    platform::assetRegistry().add(
        NarrationAssetPath("duck_test"),
        std::make_shared<const platform::SoundSource>(std::make_shared<const platform::Sound>(Speech)));
    const auto MusicClass = ChannelSoundClass(ETavroAudioChannel::Music);
    // Taken before the narration starts, as the undisturbed volume to compare with.
    const float Full = MusicClass->volume();
    ASSERT_TRUE(StartNarration("duck_test", ""));
    Run(0.2f, 0.05f);
    // Ducking rises by 3 a second, so 0.2 s gives 0.6. At 0.35 s it would be 1.05 and is held at
    // 1.
    EXPECT_NEAR(GetAudioDucking(), 0.6f, 1e-5);
    Run(0.15f, 0.05f);
    EXPECT_FLOAT_EQ(GetAudioDucking(), 1.0f);
    EXPECT_NEAR(MusicClass->volume(), Full * 0.12f, 1e-6);
    // A paused narration counts as silence, so the music comes back, more slowly than it was
    // lowered.
    ASSERT_TRUE(PauseNarration());
    Run(0.5f, 0.05f);
    EXPECT_NEAR(GetAudioDucking(), 0.5f, 1e-5) << "back at one per second";
    Run(0.5f, 0.05f);
    EXPECT_EQ(GetAudioDucking(), 0.0f);
    EXPECT_FLOAT_EQ(MusicClass->volume(), Full);
}

TEST_F(Soundscape, NarrationPausedAtOnceLeavesTheMusicAlone) {
    platform::Sound Speech;
    Speech.name = "speech";
    Speech.samples.assign(48000, 0.1f);
    platform::assetRegistry().add(
        NarrationAssetPath("duck_at_once"),
        std::make_shared<const platform::SoundSource>(std::make_shared<const platform::Sound>(Speech)));
    ASSERT_TRUE(StartNarration("duck_at_once", ""));
    // Paused before the first update, so no frame sees the narration speaking and ducking never
    // leaves 0.
    ASSERT_TRUE(PauseNarration());
    Run(0.5f, 0.05f);
    EXPECT_EQ(GetAudioDucking(), 0.0f);
    EXPECT_FLOAT_EQ(ChannelSoundClass(ETavroAudioChannel::Music)->volume(), GetEffectiveChannelVolume(0));
    EXPECT_NEAR(GetEffectiveChannelVolume(0), 0.8f * 0.7f, 1e-6);
}

TEST_F(Soundscape, WithoutAWorldNothingSoundsAndEndingItStopsItsVoices) {
    // Never initialized, so it has no owner through which to reach a world.
    UTavroSoundscape Lonely;
    Lonely.SetMusic("music_title", 1.0f);
    Lonely.SetAmbienceSample({});
    Lonely.SetUnitLoop(3, "row_ship", {}, 1.0f);
    Lonely.Update(1.0f);
    EXPECT_EQ(Lonely.GetCurrentMusic(), nullptr);
    EXPECT_EQ(Lonely.GetBedComponent(Wind), nullptr);
    // The loop's fade still runs without a voice.
    EXPECT_FLOAT_EQ(Lonely.GetUnitLoopVolume(3), 1.0f) << "silent, yet kept";
    EXPECT_TRUE(Device->events().empty());
    {
        UTavroSoundscape Ending;
        Ending.Initialize(Owner);
        Ending.SetMusic("music_explore", 1.0f);
        Ending.SetAmbienceSample({});
        Ending.SetUnitLoop(3, "row_ship", {}, 1.0f);
        // One update is enough to start the wind bed. The object then goes out of scope, and its
        // destructor stops the music, the loop and the bed.
        Ending.Update(0.5f);
    }
    EXPECT_EQ(CountOf(platform::AudioEventKind::Stop, "music_explore"), 1u);
    EXPECT_EQ(CountOf(platform::AudioEventKind::Stop, "row_ship"), 1u);
    EXPECT_EQ(CountOf(platform::AudioEventKind::Stop, "amb_wind"), 1u);
    Mix(1);
    // The count covers the whole engine. The fixture's own soundscape adds nothing, as it was
    // never updated.
    EXPECT_EQ(platform::audioEngine().voiceCount(), 0u);
}

} // namespace
} // namespace tavro::saga::testing
