/*
 * Runs the game's sound from start to finish on the platform's one audio engine. Startup picks a
 * device, registers the sounds and names the settings files; after that each frame is pumped, and
 * the finish silences the engine and puts a null device in place. When the capture switch names a
 * file, a static record links startup to the finish, which writes the kept mix there.
 */
#include "TavroSaga/Framework/TavroAudioStartup.h"

#include "TavroSaga/Audio/TavroAudioSettings.h"
#include "TavroSaga/Audio/TavroNarrationRecordings.h"
#include "TavroSaga/Audio/TavroNarrationSettings.h"
#include "TavroSaga/Audio/TavroStandInSounds.h"
#include "TavroSaga/Audio/TavroUiCues.h"
#include "TavroSaga/Storage/TavroSavedDataFolder.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Audio/SdlAudioDevice.h"
#include "Platform/Audio/WavFile.h"
#include "Platform/Base/CommandLine.h"
#include "Platform/Base/FileOperations.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/UI/InterfaceSounds.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

#include <cstdio>

namespace tavro::saga {
namespace {

constexpr float InterfaceSoundVolume = 1.0f;

// Device is a borrowed pointer: the engine owns the device, so it may be used only until the
// engine is given another one.
struct FCapture {
    std::string Path;
    platform::NullAudioDevice* Device = nullptr;
};

// A null Device in this shared record means that no capture is running.
FCapture& Capture() {
    static FCapture Kept;
    return Kept;
}

} // namespace

void StartTavroAudio(const platform::CommandLine& CommandLine, const std::string& NarrationFolder) {
    platform::AudioEngine& Engine = platform::audioEngine();
    // A switch with an empty value counts as absent, and the real device is opened.
    if (std::optional<std::string> Path = CommandLine.value(TavroAudioCaptureSwitch);
        Path && !Path->empty()) {
        auto Device = std::make_unique<platform::NullAudioDevice>(true);
        // The raw pointer must be taken before the move below, which leaves Device empty.
        Capture() = {*Path, Device.get()};
        Engine.replaceDevice(std::move(Device));
    } else if (auto Opened = platform::SdlAudioDevice::open()) {
        Engine.replaceDevice(std::move(Opened).value());
    } else {
        std::fprintf(stderr, "%s The game plays on without sound.\n", Opened.failure().message.c_str());
        Engine.replaceDevice(std::make_unique<platform::NullAudioDevice>());
    }
    RegisterStandInSounds(platform::assetRegistry());
    RegisterNarrationRecordings(platform::assetRegistry(), NarrationFolder);
    UseAudioSettingsFile(AudioSettingsPathIn(TavroSavedDataFolder()));
    UseNarrationSettingsFile(NarrationSettingsPathIn(TavroSavedDataFolder()));
}

std::function<void(std::string_view Cue, float Volume)> MakeTavroUiCuePlayer(platform::World& World) {
    // The function holds World by reference, so the world must outlive it. The player controller
    // is looked up at each cue, so a later change of controller is followed.
    return [&World](std::string_view Cue, float Volume) { PlayUiCue(World.playerController(), Cue, Volume); };
}

void BindTavroInterfaceSounds(platform::World& World) {
    // The player stored in the platform also refers to World, which must live as long as sounds
    // can be requested.
    platform::setInterfaceSoundPlayer(
        [&World](const std::string& Cue) { PlayUiCue(World.playerController(), Cue, InterfaceSoundVolume); });
}

void PumpTavroAudio(const platform::World& World, double FrameSeconds) {
    platform::AudioEngine& Engine = platform::audioEngine();
    // Without a controller or a camera view the listener is not updated, but the engine is still
    // pumped.
    if (const platform::PlayerController* Controller = World.playerController()) {
        if (const auto View = Controller->cameraView()) {
            Engine.setListener({View->location, View->rotation.rotate({0.0, 1.0, 0.0})});
        }
    }
    Engine.pump(FrameSeconds);
}

void FinishTavroAudio() {
    platform::AudioEngine& Engine = platform::audioEngine();
    Engine.stopAll();
    const FCapture& Kept = Capture();
    if (Kept.Device == nullptr) {
        // The sound device closes while the rest of the machine's media layer still runs.
        Engine.replaceDevice(std::make_unique<platform::NullAudioDevice>());
        return;
    }
    platform::Sound Mix;
    Mix.name = "capture";
    Mix.channels = 2;
    // The frames must be read while the engine still owns the capture device, before it is
    // replaced below.
    Mix.samples = Kept.Device->keptFrames();
    const std::vector<std::uint8_t> Bytes = platform::encodeWav(Mix);
    if (!platform::replaceFileAtomically(platform::fileSystem(), Kept.Path, Bytes,
                                         platform::ReplaceMode::Overwrite)) {
        std::fprintf(stderr, "The captured sound was not written to %s.\n", Kept.Path.c_str());
    }
    // Kept refers to this same record, so it is cleared only after the path's last use. Clearing
    // also drops the borrowed pointer before its device is replaced, and a second finish takes the
    // plain path above.
    Capture() = {};
    Engine.replaceDevice(std::make_unique<platform::NullAudioDevice>());
}

} // namespace tavro::saga
