#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavro::platform {

// The rate the mixer runs at and the synthesis kit makes sounds at; other rates are resampled when mixed.
inline constexpr int kMixRate = 48000;

// A recorded or made sound: PCM as floats in -1..1, one or two channels interleaved.
struct Sound {
    std::string name;
    int sampleRate = kMixRate;
    int channels = 1;
    std::vector<float> samples;
    bool looping = false;

    std::size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double durationSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }
};

// A sound the registry holds before anyone has asked for it: made by its maker on the first request and
// kept from then on. Game thread only.
class SoundSource {
public:
    using Maker = std::function<Sound()>;
    explicit SoundSource(Maker maker) : maker_(std::move(maker)) {}
    explicit SoundSource(std::shared_ptr<const Sound> sound) : sound_(std::move(sound)) {}

    std::shared_ptr<const Sound> get() const;

private:
    mutable Maker maker_;
    mutable std::shared_ptr<const Sound> sound_;
};

} // namespace tavro::platform
