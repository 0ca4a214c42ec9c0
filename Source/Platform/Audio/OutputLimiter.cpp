#include "Platform/Audio/OutputLimiter.h"

#include "Platform/Audio/Sound.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform {

OutputLimiter::OutputLimiter() : releaseStep_(static_cast<float>(1.0 / (kReleaseSeconds * kMixRate))) {
    reset();
}

void OutputLimiter::reset() {
    ring_.assign(kLookAheadFrames + 1, Held{});
    lows_.assign(ring_.size(), Low{});
    lowsFirst_ = 0;
    lowsCount_ = 0;
    frame_ = 0;
    released_.assign(kLookAheadFrames, 1.0f);
    newest_ = 0;
    releasedAt_ = 0;
    releasedSum_ = static_cast<double>(kLookAheadFrames);
    release_ = 1.0f;
}

float OutputLimiter::gainFor(float peak) {
    if (!(peak > kKnee)) {
        return 1.0f;
    }
    // A tanh bend leaves the knee with the slope it came in on and never quite reaches the ceiling.
    const float room = kCeiling - kKnee;
    const float shaped = kKnee + room * std::tanh((peak - kKnee) / room);
    return shaped / peak;
}

void OutputLimiter::process(std::span<float> stereoFrames) {
    const std::size_t frames = stereoFrames.size() / 2;
    const std::size_t span = ring_.size();
    for (std::size_t i = 0; i < frames; ++i) {
        float& left = stereoFrames[2 * i];
        float& right = stereoFrames[2 * i + 1];
        newest_ = (newest_ + 1) % span;
        ring_[newest_] = {left, right, gainFor(std::max(std::fabs(left), std::fabs(right)))};
        // The oldest frame held, kLookAheadFrames behind the newest, is the one that leaves.
        const Held& outgoing = ring_[(newest_ + 1) % span];

        // The lowest gain any held frame needs: a newer, lower gain outlasts every older, higher one, and a
        // gain leaves with its frame.
        ++frame_;
        if (lowsCount_ > 0 && lows_[lowsFirst_].frame + span <= frame_) {
            lowsFirst_ = (lowsFirst_ + 1) % span;
            --lowsCount_;
        }
        const float asked = ring_[newest_].gain;
        while (lowsCount_ > 0 && lows_[(lowsFirst_ + lowsCount_ - 1) % span].gain >= asked) {
            --lowsCount_;
        }
        lows_[(lowsFirst_ + lowsCount_) % span] = {frame_, asked};
        ++lowsCount_;
        const float lowest = lows_[lowsFirst_].gain;
        // Falls at once, rises back in a straight line; it never rises above what the look-ahead asks.
        release_ = std::min(lowest, release_ + releaseStep_);

        // The mean of the last released gains ramps down ahead of a peak and stays under every
        // gain that peak's window asked for.
        releasedSum_ += static_cast<double>(release_) - released_[releasedAt_];
        released_[releasedAt_] = release_;
        releasedAt_ = (releasedAt_ + 1) % released_.size();
        const float gain = static_cast<float>(releasedSum_ / static_cast<double>(released_.size()));

        left = std::clamp(outgoing.left * gain, -kCeiling, kCeiling);
        right = std::clamp(outgoing.right * gain, -kCeiling, kCeiling);
    }
}

} // namespace tavro::platform
