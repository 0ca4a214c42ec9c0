#include "TavroSaga/Audio/TavroSoundCueCatalog.h"
#include "TavroSaga/Audio/TavroSoundscape.h"
#include "TavroSaga/Audio/TavroStandInSounds.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/Attenuation.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Audio/SoundClass.h"
#include "Platform/Audio/Voice.h"
#include "Platform/World/Actor.h"
#include "Platform/World/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace tavro;

// One frame of the game at 60 frames a second: 48 voices, placed and not, looping, some fading, some of
// another sample rate, mixed at 48 kHz.
void BM_MixFortyEightVoicesForOneFrame(benchmark::State& state) {
    platform::AudioEngine engine(std::make_unique<platform::NullAudioDevice>());
    const auto effects = std::make_shared<platform::SoundClass>("effects", 0.8f);
    const auto fall =
        std::make_shared<const platform::Attenuation>(platform::Attenuation{"map", 3000, 14000, -30});
    std::vector<std::shared_ptr<const platform::Sound>> sounds;
    // The first twelve catalog rows, so the catalog must hold at least that many. Looping keeps
    // the voices sounding however many frames the benchmark renders.
    for (const saga::FTavroSoundCueEntry& entry : saga::SoundCueCatalog().subspan(0, 12)) {
        platform::Sound sound = saga::MakeStandInSound(entry);
        sound.looping = true;
        sounds.push_back(std::make_shared<const platform::Sound>(std::move(sound)));
    }
    // A thirteenth sound: four seconds of a constant level at 22050 Hz, which the mixer has to
    // convert to its own rate.
    platform::Sound speech;
    speech.sampleRate = 22050;
    speech.looping = true;
    speech.samples.assign(22050 * 4, 0.1f);
    sounds.push_back(std::make_shared<const platform::Sound>(speech));
    // The 48 voices share the 13 sounds in turn, so voices 12, 25 and 38 play the 22050 Hz one.
    // The request is made anew each time because it is moved into the engine.
    for (int i = 0; i < 48; ++i) {
        platform::VoiceStart request;
        request.sound = sounds[static_cast<std::size_t>(i) % sounds.size()];
        request.soundClass = effects;
        // Half of the voices have a place on the map and fall off with distance; voice 2, for
        // example, stands at (2000, 1000, 0).
        if (i % 2 == 0) {
            request.position = platform::Vector3{1000.0 * i, 500.0 * (i % 5), 0};
            request.attenuation = fall;
        }
        // Sixteen voices fade. At 60 frames a second a fade of 1000 seconds spans 60,000 frames,
        // so it does not finish after the first few and drop out of the measurement.
        if (i % 3 == 0) {
            request.fadeInSeconds = 1000.0;
        }
        engine.start(std::move(request));
    }
    // One frame at 48 kHz is 48000 / 60 = 800 samples for each of two channels, 1600 floats in
    // all.
    std::vector<float> frame(800 * 2);
    for (auto _ : state) {
        engine.render(frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_MixFortyEightVoicesForOneFrame)->Unit(benchmark::kMicrosecond);

// The soundscape's frame: nine beds moving toward their targets and forty marching units kept alive.
void BM_SoundscapeUpdateWithNineBedsAndFortyLoops(benchmark::State& state) {
    platform::audioEngine().replaceDevice(std::make_unique<platform::NullAudioDevice>());
    saga::RegisterStandInSounds(platform::assetRegistry());
    // Declared before the soundscape and so destroyed after it, which keeps the owner actor alive
    // for as long as the soundscape exists.
    platform::World world;
    const platform::Actor& owner = world.spawnActor<platform::Actor>();
    saga::UTavroSoundscape soundscape;
    soundscape.Initialize(&owner);
    saga::FTavroAmbienceSample sample{0.2f, 0.3f, 0.5f, 0.4f, 0.3f, 0.2f, 0.5f, true, true};
    soundscape.SetAmbienceSample(sample);
    soundscape.SetMusic("music_explore", 2.5f);
    const char* marches[] = {"march_infantry", "march_skirmisher", "row_ship", "roll_engine", "roll_caravan"};
    // Ids 100 to 139, with each of the five marches used by eight units.
    for (int i = 0; i < 40; ++i) {
        soundscape.SetUnitLoop(static_cast<std::uint64_t>(100 + i), marches[i % 5], {100.0 * i, 0, 0}, 1.0f);
    }
    // A full second passes before timing starts, so the first update after set-up is not measured.
    soundscape.Update(1.0f);
    int frame = 0;
    for (auto _ : state) {
        // The land changes under the camera every quarter second.
        if (++frame % 15 == 0) {
            // Fifteen frames make the quarter second. Zoom climbs in tenths, from 0.1 at frame 15
            // to 0.9 at frame 135, and returns to 0 at frame 150.
            sample.Zoom = static_cast<float>(frame % 150) / 150.0f;
            soundscape.SetAmbienceSample(sample);
        }
        // The same ids as in the set-up, so these calls renew the forty loops rather than add
        // more. The shift of 0 to 6 units gives every loop a new position each frame.
        for (int i = 0; i < 40; ++i) {
            soundscape.SetUnitLoop(static_cast<std::uint64_t>(100 + i), marches[i % 5],
                                   {100.0 * i + frame % 7, 0, 0}, 1.0f);
        }
        soundscape.Update(1.0f / 60);
    }
    // The engine is shared and outlives this function, so voices left playing would carry over
    // into whatever uses it next.
    platform::audioEngine().stopAll();
}
BENCHMARK(BM_SoundscapeUpdateWithNineBedsAndFortyLoops)->Unit(benchmark::kMicrosecond);

// Every stand-in of the catalog made once, as the first play of each would; the slowest row is reported.
void BM_MakeEveryStandIn(benchmark::State& state) {
    // Kept outside the loop: the figure is the worst single row over all iterations, while the
    // benchmark's own time is for the whole catalog.
    double slowest = 0.0;
    for (auto _ : state) {
        for (const saga::FTavroSoundCueEntry& entry : saga::SoundCueCatalog()) {
            const auto start = std::chrono::steady_clock::now();
            platform::Sound sound = saga::MakeStandInSound(entry);
            benchmark::DoNotOptimize(sound.samples.data());
            // The clock is read after the samples are marked as used, so the making of the sound
            // cannot be optimised away from the interval. The result is in milliseconds, as the
            // counter's name says.
            const double took =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, took);
        }
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_MakeEveryStandIn)->Unit(benchmark::kMillisecond);

} // namespace
