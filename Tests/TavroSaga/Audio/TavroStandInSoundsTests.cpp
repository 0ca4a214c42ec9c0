/*
 * Checks the sounds that are computed for the cues of the catalog. Each row is turned into samples
 * by MakeStandInSound, and the tests measure those samples directly, without a device or a mixer.
 * They hold the sounds to a range of length and loudness, to being different from one another and
 * repeatable, and to loops that join smoothly.
 */
#include "TavroSaga/Audio/TavroAudioSettings.h"
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Audio/TavroStandInSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace tavro::saga::testing {
namespace {

// The largest sample by size, whatever its sign; 0 for a sound without samples.
float Peak(const platform::Sound& Sound) {
    float Loudest = 0.0f;
    for (float Sample : Sound.samples) {
        Loudest = std::max(Loudest, std::abs(Sample));
    }
    return Loudest;
}

// The largest jump between neighbouring samples, within the sound and across its seam.
float LargestStep(const std::vector<float>& Samples, std::size_t From, std::size_t To) {
    // Compares neighbours from From up to but not including To; fewer than two samples give 0. The
    // seam is measured by the caller.
    float Step = 0.0f;
    for (std::size_t i = From + 1; i < To; ++i) {
        Step = std::max(Step, std::abs(Samples[i] - Samples[i - 1]));
    }
    return Step;
}

TEST(StandInSounds, EveryCueHasItsOwnSoundMadeTheSameEachTime) {
    // Holds whole sample lists, so two cues with equal samples would leave it smaller than the
    // catalog.
    std::set<std::vector<float>> Distinct;
    for (const FTavroSoundCueEntry& Entry : SoundCueCatalog()) {
        const platform::Sound Sound = MakeStandInSound(Entry);
        EXPECT_EQ(Sound.name, Entry.Name);
        EXPECT_EQ(Sound.channels, 1);
        EXPECT_GT(Sound.durationSeconds(), 0.03) << Entry.Name;
        EXPECT_LT(Sound.durationSeconds(), 40.0) << Entry.Name;
        const ETavroAudioChannel Channel = ChannelForFolder(Entry.Folder);
        const bool bBedOrMusic =
            Channel == ETavroAudioChannel::Ambience || Channel == ETavroAudioChannel::Music;
        if (bBedOrMusic) {
            EXPECT_TRUE(Sound.looping) << Entry.Name;
        }
        EXPECT_GT(Peak(Sound), 0.2f) << Entry.Name;
        // The margin above 0.7 allows for rounding.
        EXPECT_LE(Peak(Sound), 0.7001f) << Entry.Name;
        // Peak would miss a not-a-number, because std::max keeps the old value when the comparison
        // fails. Such a sample would also upset the ordering of the set, so the test stops before
        // the insert.
        for (float Sample : Sound.samples) {
            ASSERT_TRUE(std::isfinite(Sample)) << Entry.Name;
        }
        Distinct.insert(Sound.samples);
    }
    EXPECT_EQ(Distinct.size(), SoundCueCatalog().size()) << "no two rows sound alike";
    const FTavroSoundCueEntry* Hover = FindSoundCue("ui_hover");
    EXPECT_EQ(MakeStandInSound(*Hover).samples, MakeStandInSound(*Hover).samples);
}

TEST(StandInSounds, LoopsJoinWithoutAClick) {
    for (const FTavroSoundCueEntry& Entry : SoundCueCatalog()) {
        const platform::Sound Sound = MakeStandInSound(Entry);
        if (!Sound.looping) {
            continue;
        }
        const std::vector<float>& S = Sound.samples;
        // When a loop repeats, the last sample is followed by the first.
        const float Seam = std::abs(S.front() - S.back());
        // The seam is judged by the sound's own roughness: with a largest step of 0.05, a jump of
        // up to 0.1001 passes.
        EXPECT_LE(Seam, 2.0f * LargestStep(S, 0, S.size()) + 1e-4f) << Entry.Name;
    }
}

} // namespace
} // namespace tavro::saga::testing
