/*
 * Tests the mixer by rendering sounds of known content and reading the samples that come out: a
 * steady sound shows the gain, a ramp shows the position within the sound. Tests move time on
 * through mix() or pump(), so the order of calls is the timeline and each render carries on where
 * the last one ended. Output is interleaved stereo, which puts the left sample of frame n at index
 * 2 * n. The device's event list shows what the engine was told and when voices ended.
 */
#include "AudioTestSounds.h"

#include "Platform/Audio/Attenuation.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Audio/SoundClass.h"
#include "Platform/Audio/Voice.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::platform::testing {
namespace {

class Mixer : public ::testing::Test {
protected:
    Mixer() {
        auto made = std::make_unique<NullAudioDevice>(true);
        // Taken before the move, after which the engine owns the device and the local pointer is
        // empty.
        device = made.get();
        engine = std::make_unique<AudioEngine>(std::move(made));
    }

    // The stereo frames of the next `frames`.
    std::vector<float> mix(std::size_t frames) {
        std::vector<float> out(frames * 2);
        engine->render(out);
        return out;
    }

    // Keeps only the kinds, in the order recorded, so a test can compare a whole sequence at once.
    std::vector<AudioEventKind> kinds() const {
        std::vector<AudioEventKind> seen;
        for (const AudioEvent& event : device->events()) {
            seen.push_back(event.kind);
        }
        return seen;
    }

    // Not owned; valid as long as the engine lives.
    NullAudioDevice* device = nullptr;
    std::unique_ptr<AudioEngine> engine;
};

TEST_F(Mixer, AClassVolumeChangeReachesAVoiceAlreadyPlaying) {
    const auto music = std::make_shared<SoundClass>("music", 0.5f);
    Voice voice(steadySound(0.8f, 1.0, true), music, *engine);
    voice.play();
    // The gains multiply: 0.8 * 0.5 is 0.4, then 0.8 * 0.25 is 0.2, and the voice's own 0.5 brings
    // that to 0.1.
    EXPECT_FLOAT_EQ(mix(16)[0], 0.4f);
    music->setVolume(0.25f);
    EXPECT_FLOAT_EQ(mix(16)[0], 0.2f);
    voice.setVolume(0.5f);
    EXPECT_FLOAT_EQ(mix(16)[0], 0.1f);
}

TEST_F(Mixer, PlacedSoundsFallWithDistanceAndPanToTheirSide) {
    const auto fall = std::make_shared<const Attenuation>(Attenuation{"map", 1000.0, 4000.0, -30.0});
    // Stops its voice after reading the first frame, so that one placement does not sound into the
    // next.
    const auto placedLevel = [&](const Vector3& position) {
        VoiceStart request = voiceOf(steadySound(1.0f, 1.0, true));
        request.position = position;
        request.attenuation = fall;
        const VoiceId voice = engine->start(request);
        const std::vector<float> out = mix(4);
        engine->stop(voice);
        return std::pair{out[0], out[1]};
    };
    // The second vector is the listener's right: a sound along +Y is louder on the right, and one
    // along +X splits evenly, each side getting the square root of one half.
    engine->setListener({{0, 0, 0}, {0, 1, 0}});
    const auto [aheadLeft, aheadRight] = placedLevel({500, 0, 0});
    EXPECT_NEAR(aheadLeft, 0.7071f, 1e-4);
    EXPECT_NEAR(aheadRight, 0.7071f, 1e-4);
    const auto [farLeft, farRight] = placedLevel({3000, 0, 0});
    EXPECT_LT(farLeft, aheadLeft);
    // The fall starts at 1000 and runs for 4000, so 3000 is (3000 - 1000) / 4000, half of -30 dB.
    // The expected level is about 0.126.
    EXPECT_NEAR(farLeft, 0.7071f * std::pow(10.0f, -15.0f / 20.0f), 1e-4) << "half the fall is -15 dB";
    const auto [rightLeft, rightRight] = placedLevel({0, 500, 0});
    EXPECT_GT(rightRight, rightLeft);
    EXPECT_NEAR(rightRight * rightRight + rightLeft * rightLeft, 1.0f, 1e-4) << "the power stays whole";
    const auto [beyondLeft, beyondRight] = placedLevel({6000, 0, 0});
    // The fall ends at 5000, and beyond it the sound is silent instead of staying at -30 dB.
    EXPECT_EQ(beyondLeft + beyondRight, 0.0f);
}

TEST_F(Mixer, AStartOffsetWrapsIntoALoopAndEndsAOneShot) {
    const auto loop = rampSound(1000, true);
    VoiceStart wrapped = voiceOf(loop);
    // Frame 1500 of a loop of 1000 is frame 500, where the ramp holds 0.5.
    wrapped.startSeconds = 1500.0 / kMixRate;
    const VoiceId looping = engine->start(wrapped);
    EXPECT_NEAR(mix(1)[0], 0.5f, 1e-6);
    engine->stop(looping);

    int finished = 0;
    VoiceStart late = voiceOf(rampSound(1000, false));
    // One second is past the end of the 1000 frames, so the voice finishes without sounding, and
    // its callback still runs once.
    late.startSeconds = 1.0;
    late.onFinished = [&] { ++finished; };
    const VoiceId oneShot = engine->start(late);
    EXPECT_EQ(mix(4)[0], 0.0f);
    EXPECT_FALSE(engine->isPlaying(oneShot));
    EXPECT_EQ(finished, 1);
}

TEST_F(Mixer, FadesAreLinearAndAFadeOutStops) {
    Voice voice(steadySound(1.0f, 1.0, true), nullptr, *engine);
    // The fade lasts 100 frames, so frame 49 is near the middle. The tolerance of 0.02 covers two
    // steps of 0.01.
    voice.fadeIn(100.0 / kMixRate, 1.0f);
    const std::vector<float> rising = mix(200);
    EXPECT_NEAR(rising[2 * 49], 0.5f, 0.02f);
    EXPECT_NEAR(rising[2 * 150], 1.0f, 1e-6);
    voice.fadeOut(100.0 / kMixRate);
    const std::vector<float> falling = mix(200);
    EXPECT_NEAR(falling[2 * 49], 0.5f, 0.02f);
    EXPECT_EQ(falling[2 * 150], 0.0f);
    EXPECT_FALSE(voice.isPlaying());
    // fadeIn() starts the voice without a play(), and the end of the fade-out is recorded as a
    // Stop, not a Finish.
    EXPECT_EQ(kinds(), (std::vector{AudioEventKind::Start, AudioEventKind::Fade, AudioEventKind::Fade,
                                    AudioEventKind::Stop}));
}

TEST_F(Mixer, APausedVoiceHoldsItsPlaceAndAStoppedOneNeverFinishes) {
    int finished = 0;
    Voice voice(rampSound(1000, false), nullptr, *engine);
    voice.onFinished([&] { ++finished; });
    voice.play();
    mix(100);
    voice.setPaused(true);
    EXPECT_EQ(mix(100)[0], 0.0f);
    EXPECT_TRUE(voice.isPlaying());
    voice.setPaused(false);
    // The ramp goes on at frame 100, which holds 0.1; had the pause used up its 100 frames, this
    // would read 0.2.
    EXPECT_NEAR(mix(1)[0], 0.1f, 1e-6);
    mix(2000);
    EXPECT_EQ(finished, 1);

    // The same voice can be played again after finishing, and stopping it must leave the count at
    // 1.
    voice.play();
    voice.stop();
    mix(2000);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(kinds(), (std::vector{AudioEventKind::Start, AudioEventKind::Pause, AudioEventKind::Resume,
                                    AudioEventKind::Finish, AudioEventKind::Start, AudioEventKind::Stop}));
}

TEST_F(Mixer, ASoundOfAnotherRateIsResampled) {
    Sound half;
    half.name = "half";
    // At half the mixing rate 100 samples last 200 output frames, so frame 190 still sounds and
    // frame 210 is silent.
    half.sampleRate = kMixRate / 2;
    half.samples.assign(100, 1.0f);
    const VoiceId voice = engine->start(voiceOf(std::make_shared<const Sound>(half)));
    const std::vector<float> out = mix(250);
    EXPECT_EQ(out[2 * 190], 1.0f);
    EXPECT_EQ(out[2 * 210], 0.0f);
    EXPECT_FALSE(engine->isPlaying(voice));
}

TEST_F(Mixer, ThePumpMakesTheFramesTheGameTimeAsksFor) {
    Voice voice(steadySound(0.5f, 1.0, true), nullptr, *engine);
    voice.play();
    for (int frame = 0; frame < 60; ++frame) {
        engine->pump(1.0 / 60);
    }
    // Sixty steps of 1/60 make one second, so kMixRate frames are due; one frame of slack allows
    // for rounding.
    EXPECT_NEAR(static_cast<double>(device->keptFrames().size()) / 2, kMixRate, 1.0);
    EXPECT_EQ(device->keptFrames().back(), 0.5f);
}

} // namespace
} // namespace tavro::platform::testing
