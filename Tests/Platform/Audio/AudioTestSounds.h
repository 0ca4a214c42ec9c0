#pragma once

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/Sound.h"

#include <cmath>
#include <memory>
#include <string>

namespace tavro::platform::testing {

// A steady level the mixer's gains can be read from.
inline std::shared_ptr<const Sound> steadySound(float level, double seconds, bool looping = false,
                                                std::string name = "steady") {
    Sound sound;
    sound.name = std::move(name);
    sound.looping = looping;
    sound.samples.assign(static_cast<std::size_t>(seconds * kMixRate), level);
    return std::make_shared<const Sound>(std::move(sound));
}

// Frame i holds i / frames, so a rendered sample tells where in the sound the voice was.
inline std::shared_ptr<const Sound> rampSound(std::size_t frames, bool looping) {
    Sound sound;
    sound.name = "ramp";
    sound.looping = looping;
    for (std::size_t i = 0; i < frames; ++i) {
        sound.samples.push_back(static_cast<float>(i) / static_cast<float>(frames));
    }
    return std::make_shared<const Sound>(std::move(sound));
}

// A request for the sound with every other setting as it comes.
inline VoiceStart voiceOf(std::shared_ptr<const Sound> sound) {
    VoiceStart request;
    request.sound = std::move(sound);
    return request;
}

} // namespace tavro::platform::testing
