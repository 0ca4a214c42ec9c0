/*
 * Runs the controller's soundscape step frame by frame and checks the music, unit loops and
 * ambience beds it asks for during play, under the menu and after a concluded match. Continuous
 * sound is read from the controller's Soundscape, while one-shot cues are read from the world's
 * Cues list. Time passes only through the frame lengths handed to the step, so the fades and the
 * sampling interval can be checked exactly.
 */
#include "ControllerFakes.h"

#include "TavroSaga/Audio/TavroSoundscape.h"
#include "TavroSaga/Audio/TavroStandInSounds.h"
#include "TavroSaga/Session/TavroCampaignState.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Audio/Voice.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::saga::testing {
namespace {

// Index of the wind in TavroAmbienceBedNames and in the bed targets; it has to follow any change
// to that order.
constexpr std::size_t Wind = 5;

// The controller's own soundscape step over the recording fakes and a null device.
class ControllerSound : public ::testing::Test {
protected:
    // The Play member is built before this body runs, so the sounds and the null device are
    // installed after the world's start-up and before the test body.
    ControllerSound() {
        RegisterStandInSounds(platform::assetRegistry());
        platform::audioEngine().replaceDevice(std::make_unique<platform::NullAudioDevice>());
    }
    ~ControllerSound() override {
        // The audio engine is shared by the process, so a fresh device keeps this test's voices
        // from carrying over into the next.
        platform::audioEngine().replaceDevice(std::make_unique<platform::NullAudioDevice>());
    }

    void Run(float Seconds, float Frame = 0.05f) {
        // The half-frame margin absorbs rounding in the float sum: 0.5 seconds at 0.05 is ten
        // steps, and a sum that ends just under 0.5 does not start an eleventh.
        for (float Done = 0; Done + Frame / 2 < Seconds; Done += Frame) {
            // The qualified name bypasses virtual dispatch, so the controller's own step runs and
            // not an override.
            Play.Controller->ATavroPlayerController::UpdateSoundscape(Frame);
        }
    }
    const UTavroSoundscape& Scape() const { return *Play.Controller->Soundscape; }

    FControllerWorld Play;
};

TEST_F(ControllerSound, PlayExploresAndTheMenuBringsTheTitleAndTheFaintWind) {
    ASSERT_TRUE(Play.Controller->GetCampaignSession()->IsCampaignRunning());
    Play.Map->MarchingUnits = {{7, "march_infantry", {100, 0, 0}}, {9, "row_ship", {0, 100, 0}}};
    Run(0.5f);
    EXPECT_EQ(Scape().GetCurrentMusicCue(), "music_explore");
    EXPECT_FLOAT_EQ(Scape().GetUnitLoopVolume(7), 1.0f);
    ASSERT_NE(Scape().GetUnitLoopComponent(9), nullptr);

    Play.Shell->bMenuVisible = true;
    // Half a second covers both the fade of the unit loops and the next quarter-second sample,
    // which brings in the menu's beds.
    Run(0.5f);
    EXPECT_EQ(Scape().GetCurrentMusicCue(), "music_title");
    EXPECT_FALSE(Scape().HasUnitLoop(7)) << "the loops fade out under the menu";
    EXPECT_FALSE(Scape().HasUnitLoop(9));
    for (std::size_t Bed = 0; Bed < kTavroAmbienceBedCount; ++Bed) {
        EXPECT_FLOAT_EQ(Scape().GetBedTarget(Bed), Bed == Wind ? 0.12f : 0.0f) << TavroAmbienceBedNames[Bed];
    }
}

TEST_F(ControllerSound, TheLandIsSampledEveryQuarterSecond) {
    Play.Controller->ATavroPlayerController::UpdateSoundscape(0.01f);
    const FTavroAmbienceWeights First{
        Scape().GetBedTarget(0), Scape().GetBedTarget(1), Scape().GetBedTarget(2),
        Scape().GetBedTarget(3), Scape().GetBedTarget(4), Scape().GetBedTarget(5),
        Scape().GetBedTarget(6), Scape().GetBedTarget(7), Scape().GetBedTarget(8)};
    EXPECT_FLOAT_EQ(Play.Controller->AmbienceRefreshTimer, 0.25f);
    EXPECT_NE(First[Wind], 0.12f) << "a sample over the map at the starting height";
    Play.Shell->bMenuVisible = true;
    // Four frames of 0.05 take the timer from 0.25 down to about 0.05, so the menu has not reached
    // the beds. The two frames after that run it out and force a new sample.
    Run(0.2f);
    EXPECT_FLOAT_EQ(Scape().GetBedTarget(Wind), First[Wind]) << "not sampled again yet";
    Run(0.1f);
    EXPECT_FLOAT_EQ(Scape().GetBedTarget(Wind), 0.12f);
}

TEST_F(ControllerSound, AConcludedMatchSoundsItsResultOnceAndTheMusicFadesAway) {
    for (const auto& [Outcome, Cue] :
         {std::pair{std::uint8_t{1}, "victory"}, std::pair{std::uint8_t{2}, "defeat"}}) {
        // Each outcome gets its own world, in which no result has been sounded yet.
        FControllerWorld Match;
        // One step starts the exploring music, without which there would be no track to fade.
        Match.Controller->ATavroPlayerController::UpdateSoundscape(0.05f);
        ASSERT_EQ(Match.Controller->Soundscape->GetCurrentMusicCue(), "music_explore");
        auto Record = std::make_unique<FTavroCampaignState>();
        ASSERT_EQ(Record->Session.create(909, tavro::kMostEventWindow), tavro::kSessionDone);
        ASSERT_EQ(Record->Session.copyPresentationSnapshot(Record->Presentation), tavro::kSessionDone);
        // Writing the outcome into the presentation is enough to make the result pending; the
        // session beneath it is a newly created match.
        Record->Presentation.matchOutcome = Outcome;
        Match.Controller->GetCampaignSession()->InstallCampaignState(std::move(Record));
        ASSERT_TRUE(Match.Controller->IsMatchResultPending());
        Match.Cues.clear();
        // Twenty frames of a pending result: a cue sounded on every frame would be listed twenty
        // times.
        for (int Frame = 0; Frame < 20; ++Frame) {
            Match.Controller->ATavroPlayerController::UpdateSoundscape(0.05f);
        }
        EXPECT_EQ(Match.Cues, (std::vector<std::string>{Cue})) << "once while the result stays pending";
        // The exploring track has left the current slot for the fading one, so no cue is current
        // while it dies away.
        EXPECT_EQ(Match.Controller->Soundscape->GetCurrentMusicCue(), "");
        ASSERT_NE(Match.Controller->Soundscape->GetFadingMusic(), nullptr);
        EXPECT_EQ(Match.Controller->Soundscape->GetFadingMusic()->sound()->name, "music_explore");
    }
}

TEST_F(ControllerSound, ANewTurnSoundsItsCue) {
    Play.Cues.clear();
    Play.Controller->OnTurnStarted();
    EXPECT_EQ(Play.Cues, (std::vector<std::string>{"turn_start"}));
    Play.Cues.clear();
    // Settles a due research choice before the turn is ended. An art that is refused leaves the
    // choice due and the next one is tried.
    for (std::uint8_t Art = 2; Art <= 13 && Play.Controller->IsResearchChoiceDue(); ++Art) {
        Play.Controller->GetCampaignSession()->Submit(tavro::ChooseResearchPayload{Art});
    }
    Play.Controller->OnEndTurn();
    // Ending a turn may sound other cues too, so only the presence of this one is checked.
    EXPECT_NE(std::find(Play.Cues.begin(), Play.Cues.end(), "turn_start"), Play.Cues.end());
}

} // namespace
} // namespace tavro::saga::testing
