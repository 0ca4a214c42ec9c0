/*
 * Checks generated sounds by properties that can be measured, such as repeatability, length, peak
 * and the step between neighbouring samples, instead of by stored waveforms. Lengths are given in
 * seconds and framesFor turns them into sample counts; the plucked string test also counts on
 * 48000 samples a second.
 */
#include "Platform/Audio/Synthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tavro::platform::testing {
namespace {

using namespace synth;

// Gives 0 for fewer than two samples.
float largestStep(const Samples& samples) {
    float step = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    }
    return step;
}

TEST(Synthesis, NoiseIsTheSameForTheSameSeedOnly) {
    EXPECT_EQ(Noise(7).take(0.01), Noise(7).take(0.01));
    EXPECT_NE(Noise(7).take(0.01), Noise(8).take(0.01));
    const Samples noise = Noise(7).take(0.1);
    EXPECT_LE(*std::max_element(noise.begin(), noise.end()), 1.0f);
    EXPECT_GE(*std::min_element(noise.begin(), noise.end()), -1.0f);
}

TEST(Synthesis, ASeamlessLoopJoinsWithoutAClick) {
    // 7.3 periods: cut as it is, the loop would jump at its end.
    Samples tone = sine(7.3 / 100.0 + 0.02, 100.0, 100.0);
    const float within = largestStep(tone);
    Samples raw(tone.begin(), tone.begin() + static_cast<std::ptrdiff_t>(framesFor(0.073)));
    // The raw cut ends 0.3 of a period in, near 0.95, while it starts at 0; a normal step of this
    // tone is about 0.013.
    EXPECT_GT(std::abs(raw.front() - raw.back()), 10 * within);
    const Samples loop = seamlessLoop(tone, 0.02);
    // The last 0.02 seconds are used up in the join, which is why the tone was made that much
    // longer.
    EXPECT_EQ(loop.size(), tone.size() - framesFor(0.02));
    EXPECT_LT(std::abs(loop.front() - loop.back()), 2 * within);
}

TEST(Synthesis, EnvelopesAndLevelsShapeTheSound) {
    Samples tone = sine(0.1, 440.0, 440.0);
    attackRelease(tone, 0.01, 0.01);
    EXPECT_EQ(tone.front(), 0.0f);
    EXPECT_LT(std::abs(tone.back()), 0.01f);
    normalizePeak(tone, 0.5f);
    float peak = 0.0f;
    for (float s : tone) {
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_FLOAT_EQ(peak, 0.5f);

    Samples decaying(framesFor(1.0), 1.0f);
    exponentialDecay(decaying, 0.5);
    // The second argument works as a half-life: 1.0 has fallen to 0.5 after 0.5 seconds.
    EXPECT_NEAR(decaying[framesFor(0.5)], 0.5f, 1e-3);
}

TEST(Synthesis, APluckedStringRingsAtItsPitchAndDiesAway) {
    const Samples string = pluck(1.0, 200.0, 3, 0.5);
    ASSERT_EQ(string.size(), framesFor(1.0));
    const auto energy = [&](std::size_t from) {
        double sum = 0;
        // Ten periods of 240 samples are summed; from + 2400 must stay within the 48000 samples.
        for (std::size_t i = from; i < from + 2400; ++i) {
            sum += string[i] * string[i];
        }
        return sum;
    };
    EXPECT_LT(energy(40000), energy(0) / 4);
    // One period later the string nearly repeats itself.
    const std::size_t period = 48000 / 200;
    EXPECT_NEAR(string[5000 + period], string[5000], 0.1);
}

} // namespace
} // namespace tavro::platform::testing
