/*
 * Runs the game's audio hooks against a null device that records what it is told to play.
 * Interface sounds and controller cues go through the world's player controller to the shared
 * audio engine, and the tests read the device's events back. A second test pumps one audio frame
 * and checks the listener and the sound produced.
 */
#include "TavroSaga/Audio/TavroStandInSounds.h"
#include "TavroSaga/Framework/TavroAudioStartup.h"
#include "TavroSaga/Framework/TavroGameMode.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/UI/InterfaceSounds.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

namespace tavro::saga::testing {
namespace {

// The audio engine and the interface sound player outlive a single test, so the fixture installs
// its own device and puts a plain one back afterwards.
class AudioStartup : public ::testing::Test {
protected:
    AudioStartup() {
        RegisterStandInSounds(platform::assetRegistry());
        auto Made = std::make_unique<platform::NullAudioDevice>(true);
        // The pointer is taken before the engine receives ownership. It stays usable until the
        // destructor replaces the device.
        Device = Made.get();
        platform::audioEngine().replaceDevice(std::move(Made));
    }
    ~AudioStartup() override {
        // The player was bound to a world local to the test, which is already destroyed by now.
        platform::setInterfaceSoundPlayer(nullptr);
        platform::audioEngine().replaceDevice(std::make_unique<platform::NullAudioDevice>());
    }

    // Keeps only start events, in the device's order, each as the sound's name, a space and its
    // class.
    std::vector<std::string> Started() const {
        std::vector<std::string> Names;
        for (const platform::AudioEvent& Event : Device->events()) {
            if (Event.kind == platform::AudioEventKind::Start) {
                Names.push_back(Event.sound + " " + Event.soundClass);
            }
        }
        return Names;
    }

    platform::NullAudioDevice* Device = nullptr;
};

TEST_F(AudioStartup, ButtonsAndTheControllerPlayThroughThePlayersController) {
    platform::World Empty;
    // This world never started play, so it has no controller and both routes must stay silent.
    BindTavroInterfaceSounds(Empty);
    platform::playInterfaceSound("ui_click");
    MakeTavroUiCuePlayer(Empty)("ui_open", 1.0f);
    EXPECT_TRUE(Started().empty()) << "no controller, no world context";

    platform::World World;
    World.startPlay<ATavroGameMode>(FTavroControllerServices{}, [](std::string_view) { return false; });
    ASSERT_NE(World.playerController(), nullptr);
    BindTavroInterfaceSounds(World);
    platform::playInterfaceSound("ui_hover");
    MakeTavroUiCuePlayer(World)("turn_start", 1.0f);
    // The hover sound goes out under the interface class and the controller's cue under the
    // effects class.
    EXPECT_EQ(Started(),
              (std::vector<std::string>{"ui_hover TavroAudio_Interface", "turn_start TavroAudio_Effects"}));
}

TEST_F(AudioStartup, TheCameraIsTheListenerAndTheFrameFillsTheDevice) {
    platform::World World;
    World.startPlay<ATavroGameMode>(FTavroControllerServices{}, [](std::string_view) { return false; });
    World.viewport().setSize({1280, 720});
    const auto View = World.playerController()->cameraView();
    ASSERT_TRUE(View);
    PumpTavroAudio(World, 0.5);
    EXPECT_TRUE(platform::audioEngine().listener().position.nearlyEquals(View->location, 1e-9));
    // Half a second must leave 48000 kept values, that is 96000 for a full second.
    EXPECT_EQ(Device->keptFrames().size(), 48000u);
}

} // namespace
} // namespace tavro::saga::testing
