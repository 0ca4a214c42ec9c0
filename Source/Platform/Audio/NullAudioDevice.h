#pragma once

#include "Platform/Audio/AudioDevice.h"

#include <vector>

namespace tavro::platform {

// No sound card: time passes as the game says, every event is recorded, and the mixed frames are kept
// when asked (tests listen to them; a run can write them to a file).
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(bool keepFrames = false) : keepFrames_(keepFrames) {}

    std::size_t framesWanted(double frameSeconds) override;
    void queue(std::span<const float> stereoFrames) override;
    void note(const AudioEvent& event) override { events_.push_back(event); }

    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Interleaved left and right.
    const std::vector<float>& keptFrames() const { return frames_; }

private:
    bool keepFrames_;
    double owedFrames_ = 0.0;
    std::vector<AudioEvent> events_;
    std::vector<float> frames_;
};

} // namespace tavro::platform
