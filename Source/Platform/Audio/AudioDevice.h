#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tavro::platform {

// What the mixer did to a voice, as a recording device keeps it.
enum class AudioEventKind : std::uint8_t { Start, Stop, Fade, Volume, Pause, Resume, Finish };

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Start;
    std::uint64_t voice = 0;
    std::string sound;
    std::string soundClass;
    // Start: the offset in seconds; Fade: the target; Volume: the new volume.
    float value = 0.0f;
    // Fade: its length in seconds.
    float seconds = 0.0f;
};

// Where the mixed sound goes: stereo float frames at kMixRate. The mixer asks how many frames to make
// each frame of the game and hands them over; it tells the device what it did, for a device that records.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual std::size_t framesWanted(double frameSeconds) = 0;
    virtual void queue(std::span<const float> stereoFrames) = 0;
    virtual void note(const AudioEvent& event) { (void)event; }
};

} // namespace tavro::platform
