#pragma once

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/AudioListener.h"
#include "Platform/Audio/OutputLimiter.h"
#include "Platform/World/Vectors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tavro::platform {

struct Attenuation;
class SoundClass;
struct Sound;

using VoiceId = std::uint64_t;

// What a voice starts with. A placed voice (with a position) is attenuated and panned from the listener.
struct VoiceStart {
    std::shared_ptr<const Sound> sound;
    std::shared_ptr<const SoundClass> soundClass;
    float volume = 1.0f;
    std::optional<Vector3> position;
    std::shared_ptr<const Attenuation> attenuation;
    // Wrapped into a looping sound; past the end of any other the voice finishes at once.
    double startSeconds = 0.0;
    // With a length, the voice rises linearly from silence to fadeInTarget.
    double fadeInSeconds = 0.0;
    float fadeInTarget = 1.0f;
    // Runs on the game thread once the sound has played to its end (never after a stop).
    std::function<void()> onFinished;
};

// The game's own mixer. It runs on the game thread: each frame `pump` makes as many stereo frames as the
// device wants and hands them over, so nothing here is shared with another thread.
class AudioEngine {
public:
    explicit AudioEngine(std::unique_ptr<AudioDevice> device);
    ~AudioEngine();

    // 0, starting nothing, without a sound.
    VoiceId start(VoiceStart request);
    void stop(VoiceId voice);
    void setVolume(VoiceId voice, float volume);
    // Moves the voice's fade level linearly to the target; with stopAtEnd it stops when there.
    void fade(VoiceId voice, float target, double seconds, bool stopAtEnd);
    void setPaused(VoiceId voice, bool paused);
    void setPosition(VoiceId voice, const Vector3& position);
    // Paused voices still play in this sense; stopped and finished ones do not.
    bool isPlaying(VoiceId voice) const;
    bool isPaused(VoiceId voice) const;
    std::size_t voiceCount() const;

    void setListener(const AudioListener& listener) { listener_ = listener; }
    const AudioListener& listener() const { return listener_; }

    // One frame of the game: mixes what the device wants, limits it and queues it.
    void pump(double frameSeconds);
    // Mixes stereo frames into `stereoFrames` (its size is twice the frames), then reports finished voices.
    void render(std::span<float> stereoFrames);

    AudioDevice& device() { return *device_; }
    // Stops every voice and sends the sound elsewhere from now on.
    void replaceDevice(std::unique_ptr<AudioDevice> device);
    void stopAll();

private:
    struct Playing;
    Playing* find(VoiceId voice);
    const Playing* find(VoiceId voice) const;
    void note(AudioEventKind kind, const Playing& playing, float value = 0.0f, float seconds = 0.0f);
    void mixVoice(Playing& playing, std::span<float> stereoFrames);

    std::unique_ptr<AudioDevice> device_;
    std::vector<Playing> voices_;
    std::vector<float> block_;
    AudioListener listener_;
    OutputLimiter limiter_;
    VoiceId nextVoice_ = 1;
};

// The process's mixer; it starts over a silent null device until start-up picks the real one.
AudioEngine& audioEngine();

} // namespace tavro::platform
