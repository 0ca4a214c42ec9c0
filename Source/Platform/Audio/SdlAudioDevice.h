#pragma once

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Base/Failure.h"

#include <cstdint>
#include <memory>

namespace tavro::platform {

// The machine's sound through SDL2: the game thread keeps about 80 ms queued ahead of what plays, so no
// other thread ever touches the game's state.
class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr double kQueuedSeconds = 0.08;

    // A failure says why the device did not open (no driver, no card).
    static Outcome<std::unique_ptr<SdlAudioDevice>> open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::size_t framesWanted(double frameSeconds) override;
    void queue(std::span<const float> stereoFrames) override;

private:
    explicit SdlAudioDevice(std::uint32_t device) : device_(device) {}
    std::uint32_t device_;
};

} // namespace tavro::platform
