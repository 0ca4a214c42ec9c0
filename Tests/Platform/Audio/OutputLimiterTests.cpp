/*
 * Sends interleaved stereo samples through the limiter, first directly and then inside a whole
 * AudioEngine, and checks the delay, the ceiling and the return of the gain. The processing tests
 * start from a fresh OutputLimiter and hand it one buffer that it overwrites in place. The engine
 * test pumps a PumpedMix by hand and then scans the frames its NullAudioDevice has kept.
 */
#include "AudioTestSounds.h"

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Audio/OutputLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavro::platform::testing {
namespace {

constexpr std::size_t kDelay = OutputLimiter::kLookAheadFrames;

// The engine's pumped output, as the device keeps it.
struct PumpedMix {
    PumpedMix() {
        auto made = std::make_unique<NullAudioDevice>(true);
        // Taken before the move gives the ownership away; device may only be used while engine
        // lives.
        device = made.get();
        engine = std::make_unique<AudioEngine>(std::move(made));
    }
    void run(double seconds) {
        // Time is rounded up to whole steps: run(0.02) pumps twice, at 0 and at 0.0167.
        for (double done = 0; done < seconds; done += 1.0 / 60) {
            engine->pump(1.0 / 60);
        }
    }
    float loudest() const {
        float peak = 0.0f;
        for (float sample : device->keptFrames()) {
            peak = std::max(peak, std::fabs(sample));
        }
        return peak;
    }
    NullAudioDevice* device = nullptr;
    std::unique_ptr<AudioEngine> engine;
};

TEST(OutputLimiter, ASoundUnderTheKneeLeavesAsItCameOnlyLater) {
    OutputLimiter limiter;
    std::vector<float> frames(2 * 1000);
    for (std::size_t i = 0; i < 1000; ++i) {
        // The right channel is the left one negated, so swapped or mixed channels would show.
        frames[2 * i] = 0.7f * std::sin(0.05f * static_cast<float>(i));
        frames[2 * i + 1] = -frames[2 * i];
    }
    const std::vector<float> in = frames;
    limiter.process(frames);
    // Nothing came before the first frame, so the look-ahead leaves exactly kDelay frames of
    // silence in front.
    for (std::size_t i = 0; i < kDelay; ++i) {
        ASSERT_EQ(frames[2 * i], 0.0f);
    }
    for (std::size_t i = kDelay; i < 1000; ++i) {
        ASSERT_EQ(frames[2 * i], in[2 * (i - kDelay)]) << i;
        ASSERT_EQ(frames[2 * i + 1], in[2 * (i - kDelay) + 1]) << i;
    }
}

TEST(OutputLimiter, PeaksOfEveryHeightStayUnderTheCeilingAndTheGainComesBack) {
    for (const float height : {0.8f, 1.0f, 1.5f, 4.0f, 40.0f}) {
        OutputLimiter limiter;
        // Quiet, then a sudden burst in one sample and a held loud stretch, then quiet again.
        std::vector<float> frames(2 * 48000, 0.2f);
        // Only the left sample of frame 5000 jumps; the right one stays at 0.2.
        frames[2 * 5000] = height;
        for (std::size_t i = 10000; i < 20000; ++i) {
            frames[2 * i] = frames[2 * i + 1] = (i % 2 == 0 ? height : -height);
        }
        limiter.process(frames);
        float peak = 0.0f;
        for (float sample : frames) {
            peak = std::max(peak, std::fabs(sample));
        }
        EXPECT_LE(peak, OutputLimiter::kCeiling) << height;
        // The lowest height, 0.8, has to lie above the knee itself for this to hold.
        EXPECT_GT(peak, OutputLimiter::kKnee) << "a loud stretch stays loud: " << height;
        EXPECT_FLOAT_EQ(frames.back(), 0.2f) << "the gain has come back half a second later: " << height;
    }
}

TEST(OutputLimiter, TheGainCurveBendsAtTheKneeAndNeverPassesTheCeiling) {
    EXPECT_EQ(OutputLimiter::gainFor(0.0f), 1.0f);
    EXPECT_EQ(OutputLimiter::gainFor(OutputLimiter::kKnee), 1.0f);
    // At the knee the gain is 1, so the output there is kKnee and the first step is compared with
    // it. The margins of 1e-6 allow for float rounding.
    float previousOut = OutputLimiter::kKnee;
    for (float peak = OutputLimiter::kKnee + 0.01f; peak < 10.0f; peak += 0.01f) {
        const float out = peak * OutputLimiter::gainFor(peak);
        ASSERT_GE(out, previousOut - 1e-6f) << "louder in never comes out softer: " << peak;
        ASSERT_LE(out, OutputLimiter::kCeiling + 1e-6f) << peak;
        previousOut = out;
    }
}

TEST(OutputLimiter, ThePumpedMixOfManyLoudVoicesNeverReachesFullScale) {
    PumpedMix alone;
    alone.engine->start(voiceOf(steadySound(0.6f, 0.5)));
    alone.run(1.0);
    EXPECT_FLOAT_EQ(alone.loudest(), 0.6f) << "one voice plays at the level it had";

    PumpedMix crowd;
    // Unlimited, eight voices of 0.7 could add up to 5.6, far above full scale.
    for (int voice = 0; voice < 8; ++voice) {
        VoiceStart request = voiceOf(steadySound(0.7f, 0.3));
        request.startSeconds = 0.0;
        crowd.engine->start(request);
    }
    crowd.run(1.0);
    EXPECT_LE(crowd.loudest(), OutputLimiter::kCeiling);
    EXPECT_GT(crowd.loudest(), OutputLimiter::kKnee);
}

} // namespace
} // namespace tavro::platform::testing
