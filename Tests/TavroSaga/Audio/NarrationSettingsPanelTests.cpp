/*
 * Checks how the narration volume steps down and how its caption shows it in percent.
 */
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Audio/TavroNarrationSettingsPanel.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

TEST(NarrationSettingsPanel, TheVoiceStepsDownAndNeverFallsSilent) {
    struct FCase {
        float Volume;
        float Next;
    };
    // Each step takes off 0.25 without snapping to quarters, so 0.6 gives 0.35; where nothing
    // would remain, as from 0.25 or 0.1, it returns to full.
    for (const FCase& Case : {FCase{1.0f, 0.75f}, FCase{0.75f, 0.5f}, FCase{0.5f, 0.25f}, FCase{0.25f, 1.0f},
                              FCase{0.6f, 0.35f}, FCase{0.1f, 1.0f}, FCase{0.0f, 1.0f}}) {
        EXPECT_NEAR(NextNarrationVolume(Case.Volume), Case.Next, 1e-6f) << Case.Volume;
    }
}

TEST(NarrationSettingsPanel, TheCaptionShowsTheVolumeInWholePercent) {
    // The volume outlives the test, so it is put back at the end.
    const float Before = GetNarrationVolume();
    SetNarrationVolume(0.75f);
    EXPECT_EQ(GetNarrationVoiceCaption(), "Voice: 75%");
    SetNarrationVolume(1.0f);
    EXPECT_EQ(GetNarrationVoiceCaption(), "Voice: 100%");
    SetNarrationVolume(Before);
}

} // namespace
} // namespace tavro::saga
