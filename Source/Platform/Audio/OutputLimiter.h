#pragma once

#include <cstddef>
#include <cstdint>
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

    // A gain that may still be the lowest of the held frames, and the number of the frame that asked it.
    struct Low {
        std::uint64_t frame = 0;
        float gain = 1.0f;
    };

    std::vector<Held> ring_; // kLookAheadFrames + 1 frames, the newest at `newest_`
    // The held frames' lowest gains in rising order, oldest first (a ring of ring_'s size), so the lowest
    // of them all is at hand without a scan.
    std::vector<Low> lows_;
    std::size_t lowsFirst_ = 0;
    std::size_t lowsCount_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<float> released_; // the last kLookAheadFrames released gains, for their mean
    std::size_t newest_ = 0;
    std::size_t releasedAt_ = 0;
    double releasedSum_ = 0.0;
    float release_ = 1.0f;
    float releaseStep_;
};

} // namespace tavro::platform
