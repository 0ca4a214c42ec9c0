/*
 * A reusable handle on one engine voice. Settings are remembered here and handed over together by
 * fadeIn, which play also goes through; later volume and position changes are both stored and sent
 * to the current id. An id of 0 means nothing has been started since the last stop.
 */
#include "Platform/Audio/Voice.h"

namespace tavro::platform {

Voice::Voice(std::shared_ptr<const Sound> sound, std::shared_ptr<const SoundClass> soundClass,
             AudioEngine& engine)
    : engine_(engine), sound_(std::move(sound)), soundClass_(std::move(soundClass)) {}

Voice::~Voice() {
    // The engine is held by reference, so it must outlive this voice.
    stop();
}

void Voice::setPlacement(std::shared_ptr<const Attenuation> attenuation, const Vector3& position) {
    // The engine receives a new attenuation with the next start; what plays now is only moved.
    attenuation_ = std::move(attenuation);
    setPosition(position);
}

void Voice::setPosition(const Vector3& position) {
    position_ = position;
    engine_.setPosition(playing_, position);
}

void Voice::setVolume(float volume) {
    volume_ = volume;
    engine_.setVolume(playing_, volume);
}

void Voice::play(double startSeconds) {
    fadeIn(0.0, 1.0f, startSeconds);
}

void Voice::fadeIn(double seconds, float target, double startSeconds) {
    // Stopping first keeps one voice per handle, since its id is about to be overwritten.
    stop();
    VoiceStart request{sound_,       soundClass_, volume_, position_,  attenuation_,
                       startSeconds, seconds,     target,  onFinished_};
    playing_ = engine_.start(std::move(request));
}

void Voice::fadeOut(double seconds, float target) {
    // Only a target of zero or less asks for a stop at the end; a fade to 0.3 plays on.
    engine_.fade(playing_, target, seconds, target <= 0.0f);
}

void Voice::stop() {
    if (playing_ != 0) {
        engine_.stop(playing_);
        playing_ = 0;
    }
}

void Voice::setPaused(bool paused) {
    engine_.setPaused(playing_, paused);
}

bool Voice::isPlaying() const {
    // The id stays set when a sound ends by itself, so the engine has to be asked.
    return engine_.isPlaying(playing_);
}

bool Voice::isPaused() const {
    return engine_.isPaused(playing_);
}

void playOneShot(VoiceStart request, AudioEngine& engine) {
    (void)engine.start(std::move(request));
}

} // namespace tavro::platform
