/*
 * Plays a generated cue through an AudioEngine on an SDL device, then reads the written file as
 * raw floats and looks for the cue in both channels. The environment has to be set before the
 * device opens, and the inner block has to end before the file is read, so that engine and device
 * are gone by then.
 */
#include "AudioTestSounds.h"
#include "Support/TestOutputFolder.h"

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/SdlAudioDevice.h"
#include "Platform/Audio/Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace tavro::platform::testing {
namespace {

// SDL's disk driver writes what the device plays to a file, so the queue the mixer fills is heard there.
TEST(SdlDiskAudio, ACuePlayedThroughTheDeviceIsInTheWrittenSamples) {
    const std::string path = tavro::test::testOutputPath("sdl-disk-audio.raw");
    // A file left by an earlier run must not pass for this one's output.
    std::filesystem::remove(path);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);

    Sound cue;
    cue.name = "cue";
    for (int i = 0; i < 2400; ++i) {
        // The values stay between 0.05 and 0.45, so the first sample that is not zero marks where
        // the cue begins.
        cue.samples.push_back(0.25f + 0.2f * static_cast<float>(std::sin(i * 0.05)));
    }
    {
        Outcome<std::unique_ptr<SdlAudioDevice>> opened = SdlAudioDevice::open();
        ASSERT_TRUE(opened) << opened.failure().message;
        AudioEngine engine(std::move(opened).value());
        engine.start(voiceOf(std::make_shared<const Sound>(cue)));
        for (int frame = 0; frame < 60; ++frame) {
            engine.pump(1.0 / 60);
            // The device takes its samples in real time, so the loop must not outrun it.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    unsetenv("SDL_AUDIODRIVER");

    std::ifstream in(path, std::ios::binary);
    std::vector<float> written;
    float value;
    while (in.read(reinterpret_cast<char*>(&value), sizeof value)) {
        written.push_back(value);
    }
    const auto first = std::find_if(written.begin(), written.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(first, written.end()) << "the file holds only silence";
    const std::size_t at = static_cast<std::size_t>(first - written.begin());
    // The mono cue of 2400 samples fills 4800 floats in stereo.
    ASSERT_GE(written.size(), at + 2 * cue.samples.size());
    for (std::size_t i = 0; i < cue.samples.size(); ++i) {
        ASSERT_NEAR(written[at + 2 * i], cue.samples[i], 1e-6) << "left " << i;
        ASSERT_NEAR(written[at + 2 * i + 1], cue.samples[i], 1e-6) << "right " << i;
    }
}

} // namespace
} // namespace tavro::platform::testing
