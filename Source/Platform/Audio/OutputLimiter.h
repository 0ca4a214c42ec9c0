#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tavro::platform {

// The last stage of the mix: a look-ahead peak limiter with a soft knee. Below the knee it passes
// the sound unchanged (only delayed); above it the gain falls before a peak arrives, so no sample
// reaches full scale however many voices pile up.
class OutputLimiter {
public:
    static constexpr float kKnee = 0.708f;               // -3 dBFS: the gain starts to bend here
    static constexpr float kCeiling = 0.891f;            // -1 dBFS: no sample leaves above it
    static constexpr std::size_t kLookAheadFrames = 144; // 3 ms at the mix rate
    static constexpr double kReleaseSeconds = 0.08;      // from no gain back to full

    OutputLimiter();

    // Limits interleaved stereo frames in place. The output runs kLookAheadFrames behind the input.
    void process(std::span<float> stereoFrames);
    // Forgets what is held, as when the sound goes to another device.
    void reset();

    // The gain that brings a peak of this level under the curve.
    static float gainFor(float peak);

private:
    struct Held {
        float left = 0.0f;
        float right = 0.0f;
        float gain = 1.0f; // the gain this frame's own peak needs
    };

    std::vector<Held> ring_;      // kLookAheadFrames + 1 frames, the newest at `newest_`
    std::vector<float> released_; // the last kLookAheadFrames released gains, for their mean
    std::size_t newest_ = 0;
    std::size_t releasedAt_ = 0;
    double releasedSum_ = 0.0;
    float release_ = 1.0f;
    float releaseStep_;
};

} // namespace tavro::platform
