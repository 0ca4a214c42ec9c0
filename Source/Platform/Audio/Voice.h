#pragma once

#include "Platform/Audio/AudioEngine.h"

#include <functional>
#include <memory>

namespace tavro::platform {

// A sound kept by its owner that can be played, faded, paused, moved and stopped again and again, like
// a component of an actor. It plays nothing until asked; ending it stops what it plays.
class Voice {
public:
    Voice(std::shared_ptr<const Sound> sound, std::shared_ptr<const SoundClass> soundClass,
          AudioEngine& engine = audioEngine());
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Placed on the map: attenuated and panned from the listener.
    void setPlacement(std::shared_ptr<const Attenuation> attenuation, const Vector3& position);
    void setPosition(const Vector3& position);
    void setVolume(float volume);
    float volume() const { return volume_; }
    void onFinished(std::function<void()> callback) { onFinished_ = std::move(callback); }

    // Restarts from the offset, wrapped into a looping sound.
    void play(double startSeconds = 0.0);
    // Restarts from the offset rising linearly from silence to the target.
    void fadeIn(double seconds, float target = 1.0f, double startSeconds = 0.0);
    // Falls linearly to the target and stops when it is silence.
    void fadeOut(double seconds, float target = 0.0f);
    void stop();
    void setPaused(bool paused);
    bool isPlaying() const;
    bool isPaused() const;

    const std::shared_ptr<const Sound>& sound() const { return sound_; }
    // For the next play; what plays now goes on.
    void setSound(std::shared_ptr<const Sound> sound) { sound_ = std::move(sound); }
    VoiceId playingVoice() const { return playing_; }

private:
    AudioEngine& engine_;
    std::shared_ptr<const Sound> sound_;
    std::shared_ptr<const SoundClass> soundClass_;
    std::shared_ptr<const Attenuation> attenuation_;
    std::optional<Vector3> position_;
    float volume_ = 1.0f;
    std::function<void()> onFinished_;
    VoiceId playing_ = 0;
};

// Plays a sound once, to its end; nobody keeps it.
void playOneShot(VoiceStart request, AudioEngine& engine = audioEngine());

} // namespace tavro::platform
