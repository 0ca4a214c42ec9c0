/*
 * Measures the peak of the mixed output while the game's own sounds play. The fixture swaps in a
 * null device that keeps its frames and sets the volumes to 1; frames are then pumped by hand and
 * the kept samples searched for the loudest. One test piles cues from rapid turns onto a loud
 * narration and expects the peak to stay below 1; the other expects a lone cue to keep its plain
 * level.
 */
#include "ControllerFakes.h"

#include "TavroSaga/Audio/TavroAudioSettings.h"
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Audio/TavroStandInSounds.h"
#include "TavroSaga/Audio/TavroUiCues.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Audio/Sound.h"
#include "Platform/Audio/SoundClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tavro::saga::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// The game's own cues, music and a narration at every volume the player can set, into a device that keeps
// the mix.
class MixHeadroom : public ::testing::Test {
protected:
    // The audio engine takes ownership of the device and the fixture keeps a bare pointer, valid
    // until the destructor replaces it. The settings are copied first because they are shared by
    // the whole process.
    MixHeadroom() : Saved(GetAudioSettings()) {
        RegisterStandInSounds(platform::assetRegistry());
        auto Made = std::make_unique<platform::NullAudioDevice>(true);
        Device = Made.get();
        platform::audioEngine().replaceDevice(std::move(Made));
        GetAudioSettings().Master = 1.0f;
        GetAudioSettings().Channels.fill(1.0f);
        ApplyAudioChannelVolumes();
    }
    ~MixHeadroom() override {
        StopNarration();
        platform::audioEngine().replaceDevice(std::make_unique<platform::NullAudioDevice>());
        GetAudioSettings() = Saved;
        ApplyAudioChannelVolumes();
    }

    // Frames of the game: the controller's soundscape and the mixer, as the frame loop runs them.
    void Run(double Seconds) {
        for (double Done = 0; Done < Seconds; Done += kFrame) {
            // The qualified name calls the base class version directly, past any override in the
            // fake controller.
            Play.Controller->ATavroPlayerController::UpdateSoundscape(static_cast<float>(kFrame));
            platform::audioEngine().pump(kFrame);
        }
    }

    // Plays, through the game's cue player, each cue the controller asked for since the last call.
    void PlayAskedCues() {
        // Played remembers how far the list was read, so no cue sounds twice. The name ends at the
        // first space; without one, find gives npos and the whole text is kept.
        for (; Played < Play.Cues.size(); ++Played) {
            std::string Cue = Play.Cues[Played];
            Cue = Cue.substr(0, Cue.find(' '));
            PlayUiCue(Play.Controller, Cue, 1.0f);
        }
    }

    float Loudest() const {
        float Peak = 0.0f;
        for (float Sample : Device->keptFrames()) {
            Peak = std::max(Peak, std::fabs(Sample));
        }
        return Peak;
    }

    FTavroAudioSettings Saved;
    platform::NullAudioDevice* Device = nullptr;
    FControllerWorld Play;
    std::size_t Played = 0;
};

TEST_F(MixHeadroom, TwentyQuickEndTurnsUnderMusicAndANarrationNeverReachFullScale) {
    // A narration as loud as a recording can be.
    platform::Sound Speech;
    Speech.name = "mix_headroom";
    // Twenty seconds of speech: in every 9600 samples, 7200 peak near 0.98 and the rest near
    // 0.196. The turns below take 20 × 0.25 = 5 seconds, so the narration lasts beyond them.
    for (std::size_t I = 0; I < 20 * platform::kMixRate; ++I) {
        Speech.samples.push_back(0.98f * std::sin(0.031f * static_cast<float>(I)) *
                                 (I % 9600 < 7200 ? 1.0f : 0.2f));
    }
    platform::assetRegistry().add(NarrationAssetPath("mix_headroom"),
                                  std::make_shared<const platform::SoundSource>(
                                      std::make_shared<const platform::Sound>(std::move(Speech))));
    Run(0.5);
    ASSERT_TRUE(StartNarration("mix_headroom", "A narration"));
    for (int Turn = 0; Turn < 20; ++Turn) {
        for (std::uint8_t Art = 2; Art <= 13 && Play.Controller->IsResearchChoiceDue(); ++Art) {
            Play.Controller->GetCampaignSession()->Submit(tavro::ChooseResearchPayload{Art});
        }
        Play.Controller->OnEndTurn();
        Play.Controller->OnTurnStarted();
        PlayAskedCues();
        Run(0.25);
    }
    // Guards against an empty pass: without cues the peak would say little about the mix.
    ASSERT_GT(Played, 20u) << "the turns asked for their cues";
    EXPECT_LT(Loudest(), 1.0f);
}

TEST_F(MixHeadroom, ASingleCuePlaysAtTheLevelItHad) {
    const FTavroCueSound Cue = FindOrLoadSoundCue("turn_start");
    ASSERT_TRUE(Cue);
    float Own = 0.0f;
    for (float Sample : Cue.Sound->samples) {
        Own = std::max(Own, std::fabs(Sample));
    }
    PlayUiCue(Play.Controller, "turn_start", 1.0f);
    // Pumps the engine without the soundscape update, so the peak can be compared with the cue
    // alone: a sample peak of 0.5 at class volume 0.8 must give 0.4.
    for (double Done = 0; Done < 2.0; Done += kFrame) {
        platform::audioEngine().pump(kFrame);
    }
    EXPECT_FLOAT_EQ(Loudest(), Own * Cue.Class->volume());
}

} // namespace
} // namespace tavro::saga::testing
