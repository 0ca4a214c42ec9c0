#pragma once

#include "TavroSaga/Audio/TavroAudioSettings.h"
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Audio/TavroStandInSounds.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/World/Actor.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavro::saga::testing {

// The game's sound over a recording null device: the stand-ins registered, a world with an actor to play
// in, and the process's mixer, settings and narration as they start.
class AudioTestWorld : public ::testing::Test {
protected:
    AudioTestWorld() {
        RegisterStandInSounds(platform::assetRegistry());
        auto made = std::make_unique<platform::NullAudioDevice>(true);
        Device = made.get();
        platform::audioEngine().replaceDevice(std::move(made));
        platform::audioEngine().setListener({});
        Owner = &World.spawnActor<platform::Actor>();
    }
    ~AudioTestWorld() override {
        StopNarration();
        GetAudioSettings() = FTavroAudioSettings{};
        SetAudioDucking(0.0f);
        ApplyAudioChannelVolumes();
        platform::audioEngine().replaceDevice(std::make_unique<platform::NullAudioDevice>());
    }

    // The stereo frames of the next `Frames`.
    std::vector<float> Mix(std::size_t Frames) {
        std::vector<float> Out(Frames * 2);
        platform::audioEngine().render(Out);
        return Out;
    }

    std::size_t CountOf(platform::AudioEventKind Kind, const std::string& Sound) const {
        return static_cast<std::size_t>(
            std::count_if(Device->events().begin(), Device->events().end(),
                          [&](const platform::AudioEvent& e) { return e.kind == Kind && e.sound == Sound; }));
    }

    platform::NullAudioDevice* Device = nullptr;
    platform::World World;
    const platform::Actor* Owner = nullptr;
};

} // namespace tavro::saga::testing
