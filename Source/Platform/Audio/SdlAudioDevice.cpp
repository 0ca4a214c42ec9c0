/*
 * Opens an SDL device without a callback and feeds it by pushing samples. The caller asks
 * framesWanted how far the queue has run down, mixes that many frames and hands them to queue.
 */
#include "Platform/Audio/SdlAudioDevice.h"

#include "Platform/Audio/Sound.h"

#include <SDL.h>

namespace tavro::platform {
namespace {

constexpr std::size_t kBytesPerFrame = 2 * sizeof(float);

} // namespace

Outcome<std::unique_ptr<SdlAudioDevice>> SdlAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Failure{0, std::string("The sound system did not start: ") + SDL_GetError()};
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = nullptr;
    SDL_AudioSpec obtained{};
    // The last argument allows no format changes, so SDL converts when the hardware differs and
    // the mix stays float stereo at kMixRate.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        // The error text is taken before the subsystem shuts down, which could change it.
        std::string message = std::string("The sound device did not open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Failure{0, message};
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t SdlAudioDevice::framesWanted(double) {
    // 0.08 s at 48000 Hz is 3840 frames.
    const std::size_t target = static_cast<std::size_t>(kQueuedSeconds * kMixRate);
    const std::size_t queued = SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
    // The sizes are unsigned, so a fuller queue must give 0 rather than wrap round.
    return queued >= target ? 0 : target - queued;
}

void SdlAudioDevice::queue(std::span<const float> stereoFrames) {
    if (!stereoFrames.empty()) {
        SDL_QueueAudio(device_, stereoFrames.data(), static_cast<Uint32>(stereoFrames.size_bytes()));
    }
}

} // namespace tavro::platform
