/*
 * Turns game time into whole frames to mix, and stores queued samples when asked.
 */
#include "Platform/Audio/NullAudioDevice.h"

#include "Platform/Audio/Sound.h"

#include <cmath>

namespace tavro::platform {

std::size_t NullAudioDevice::framesWanted(double frameSeconds) {
    // The negated test also turns away NaN.
    if (!(frameSeconds > 0.0)) {
        return 0;
    }
    // The fraction carries over: 0.00003 s is 1.44 frames, so 1 is returned and 0.44 stays owed.
    owedFrames_ += frameSeconds * kMixRate;
    const double whole = std::floor(owedFrames_);
    owedFrames_ -= whole;
    return static_cast<std::size_t>(whole);
}

void NullAudioDevice::queue(std::span<const float> stereoFrames) {
    if (keepFrames_) {
        frames_.insert(frames_.end(), stereoFrames.begin(), stereoFrames.end());
    }
}

} // namespace tavro::platform
