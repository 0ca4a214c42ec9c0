/*
 * Mixes playing voices into stereo blocks and hands them to an audio device. Callers start a
 * voice, keep its id and steer it by that id; the changes take effect when the next block is
 * mixed. A pump asks the device for a frame count, renders the voices, limits the sum and queues
 * it. Ended voices are only marked done at first and erased once a render has gone through the
 * list, so the list stays stable while it is walked. Nothing is locked, so calls must stay on one
 * thread.
 */
#include "Platform/Audio/AudioEngine.h"

#include "Platform/Audio/Attenuation.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Audio/Sound.h"
#include "Platform/Audio/SoundClass.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform {

struct AudioEngine::Playing {
    VoiceId id = 0;
    VoiceStart start;
    double cursor = 0.0; // in frames of the sound
    double step = 1.0;   // frames of the sound per mixed frame
    float fadeLevel = 1.0f;
    float fadeTarget = 1.0f;
    // Counted in mixed frames, not frames of the sound, and may be fractional.
    double fadeFramesLeft = 0.0;
    bool stopAtFadeEnd = false;
    bool paused = false;
    bool done = false;
};

// The device must not be null; it is used without a check.
AudioEngine::AudioEngine(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioEngine::~AudioEngine() = default;

std::size_t AudioEngine::voiceCount() const {
    return voices_.size();
}

// Voices marked done are passed over, so an ended id acts like an unknown one. The pointer is into
// the vector and does not outlive a start or an erase.
AudioEngine::Playing* AudioEngine::find(VoiceId voice) {
    auto found = std::find_if(voices_.begin(), voices_.end(),
                              [voice](const Playing& p) { return p.id == voice && !p.done; });
    return found == voices_.end() ? nullptr : &*found;
}

const AudioEngine::Playing* AudioEngine::find(VoiceId voice) const {
    return const_cast<AudioEngine*>(this)->find(voice);
}

void AudioEngine::note(AudioEventKind kind, const Playing& playing, float value, float seconds) {
    device_->note({kind, playing.id, playing.start.sound->name,
                   playing.start.soundClass != nullptr ? playing.start.soundClass->name() : std::string(),
                   value, seconds});
}

// Ids count up from 1, which leaves 0 free to mean that nothing started.
VoiceId AudioEngine::start(VoiceStart request) {
    if (request.sound == nullptr || request.sound->frameCount() == 0 || request.sound->sampleRate <= 0) {
        return 0;
    }
    Playing playing;
    playing.id = nextVoice_++;
    const Sound& sound = *request.sound;
    const double frames = static_cast<double>(sound.frameCount());
    double cursor = std::max(0.0, request.startSeconds) * sound.sampleRate;
    if (sound.looping) {
        // Starting 2.5 seconds into a looping sound of 1 second begins at 0.5 seconds.
        cursor = std::fmod(cursor, frames);
    }
    playing.cursor = cursor;
    // A sound at half of kMixRate moves 0.5 of its frames per mixed frame.
    playing.step = static_cast<double>(sound.sampleRate) / kMixRate;
    if (request.fadeInSeconds > 0.0) {
        playing.fadeLevel = 0.0f;
        playing.fadeTarget = request.fadeInTarget;
        playing.fadeFramesLeft = request.fadeInSeconds * kMixRate;
    } else {
        playing.fadeLevel = playing.fadeTarget = request.fadeInTarget;
    }
    // The request is empty from here on, so later code reads the stored voice instead.
    playing.start = std::move(request);
    voices_.push_back(std::move(playing));
    const Playing& started = voices_.back();
    note(AudioEventKind::Start, started, static_cast<float>(started.start.startSeconds));
    if (started.start.fadeInSeconds > 0.0) {
        note(AudioEventKind::Fade, started, started.fadeTarget,
             static_cast<float>(started.start.fadeInSeconds));
    }
    return started.id;
}

// Only marks the voice, which makes it possible to stop voices while looping over the list. Until
// the next render erases it, voiceCount still counts it.
void AudioEngine::stop(VoiceId voice) {
    if (Playing* playing = find(voice)) {
        note(AudioEventKind::Stop, *playing);
        playing->done = true;
        playing->start.onFinished = nullptr;
    }
}

void AudioEngine::setVolume(VoiceId voice, float volume) {
    if (Playing* playing = find(voice)) {
        if (playing->start.volume != volume) {
            playing->start.volume = volume;
            note(AudioEventKind::Volume, *playing, volume);
        }
    }
}

// Starts from the present level and replaces any fade under way, including its stop flag, so
// fading back up cancels a pending stop. A length of zero or less jumps to the target at once.
void AudioEngine::fade(VoiceId voice, float target, double seconds, bool stopAtEnd) {
    Playing* playing = find(voice);
    if (playing == nullptr) {
        return;
    }
    note(AudioEventKind::Fade, *playing, target, static_cast<float>(seconds));
    playing->fadeTarget = target;
    playing->stopAtFadeEnd = stopAtEnd;
    playing->fadeFramesLeft = std::max(0.0, seconds) * kMixRate;
    if (playing->fadeFramesLeft <= 0.0) {
        playing->fadeLevel = target;
        if (stopAtEnd) {
            stop(voice);
        }
    }
}

// Rendering skips a paused voice, so both its place in the sound and its fade stand still.
void AudioEngine::setPaused(VoiceId voice, bool paused) {
    if (Playing* playing = find(voice)) {
        if (playing->paused != paused) {
            playing->paused = paused;
            note(paused ? AudioEventKind::Pause : AudioEventKind::Resume, *playing);
        }
    }
}

void AudioEngine::setPosition(VoiceId voice, const Vector3& position) {
    if (Playing* playing = find(voice)) {
        // This also turns a voice started without a position into a placed one.
        playing->start.position = position;
    }
}

bool AudioEngine::isPlaying(VoiceId voice) const {
    return find(voice) != nullptr;
}

bool AudioEngine::isPaused(VoiceId voice) const {
    const Playing* playing = find(voice);
    return playing != nullptr && playing->paused;
}

void AudioEngine::pump(double frameSeconds) {
    const std::size_t frames = device_->framesWanted(frameSeconds);
    // With no frames wanted, no voice advances and no finish is reported.
    if (frames == 0) {
        return;
    }
    block_.assign(frames * 2, 0.0f);
    render(block_);
    limiter_.process(block_);
    device_->queue(block_);
}

// Adds the voice to what is already in the block. Volume, class volume and position are read once
// per call and hold for the whole block; only the fade changes from frame to frame.
void AudioEngine::mixVoice(Playing& playing, std::span<float> out) {
    const Sound& sound = *playing.start.sound;
    const std::size_t frames = out.size() / 2;
    const float classVolume = playing.start.soundClass != nullptr ? playing.start.soundClass->volume() : 1.0f;
    float left = playing.start.volume * classVolume;
    float right = left;
    if (playing.start.position) {
        const double distance = (*playing.start.position - listener_.position).length();
        const float fall =
            playing.start.attenuation != nullptr ? playing.start.attenuation->gainAt(distance) : 1.0f;
        const StereoGains pan = panTowards(listener_, *playing.start.position);
        left *= fall * pan.left;
        right *= fall * pan.right;
    }
    float level = playing.fadeLevel;
    float levelStep = 0.0f;
    std::size_t fadeFrames = 0;
    if (playing.fadeFramesLeft > 0.0) {
        fadeFrames = static_cast<std::size_t>(std::min<double>(std::ceil(playing.fadeFramesLeft), frames));
        // Divided by the whole remaining length, not this block's share, so the slope stays the
        // same across blocks. From 0 to 1 with 1000 frames left, a block of 400 ends at 0.4, and
        // the next again steps by 0.001.
        levelStep = static_cast<float>((playing.fadeTarget - level) / playing.fadeFramesLeft);
    }
    const float* samples = sound.samples.data();
    const std::size_t soundFrames = sound.frameCount();
    const bool stereo = sound.channels == 2;
    const double length = static_cast<double>(soundFrames);
    double cursor = playing.cursor;
    const double step = playing.step;
    const bool sameRate = step == 1.0;
    std::size_t i = 0;
    for (; i < frames; ++i) {
        if (cursor >= length) {
            if (!sound.looping) {
                playing.done = true;
                break;
            }
            // Subtracting the length, rather than setting zero, keeps the fraction, so loops do
            // not drift.
            cursor -= length;
        }
        if (i < fadeFrames) {
            level += levelStep;
        } else if (i == fadeFrames && fadeFrames > 0) {
            // Lands exactly on the target when the fade ends inside the block, whatever rounding
            // the steps gathered.
            level = playing.fadeTarget;
        }
        float sampleLeft;
        float sampleRight;
        const std::size_t at = static_cast<std::size_t>(cursor);
        if (sameRate) {
            sampleLeft = stereo ? samples[2 * at] : samples[at];
            sampleRight = stereo ? samples[2 * at + 1] : sampleLeft;
        } else {
            // The last frame blends into the first when looping and otherwise into itself, so
            // nothing past the end is read.
            const std::size_t next = at + 1 < soundFrames ? at + 1 : (sound.looping ? 0 : at);
            const float t = static_cast<float>(cursor - static_cast<double>(at));
            if (stereo) {
                sampleLeft = samples[2 * at] + (samples[2 * next] - samples[2 * at]) * t;
                sampleRight = samples[2 * at + 1] + (samples[2 * next + 1] - samples[2 * at + 1]) * t;
            } else {
                // At cursor 10.25 this is three quarters of sample 10 and one quarter of sample
                // 11.
                sampleLeft = samples[at] + (samples[next] - samples[at]) * t;
                sampleRight = sampleLeft;
            }
        }
        out[2 * i] += sampleLeft * left * level;
        out[2 * i + 1] += sampleRight * right * level;
        cursor += step;
    }
    if (fadeFrames > 0) {
        // Fewer frames than planned count if the sound ended early. As the plan was rounded up,
        // 99.5 left minus 100 gives -0.5, which the next test settles to zero.
        playing.fadeFramesLeft -= static_cast<double>(std::min(i, fadeFrames));
        if (playing.fadeFramesLeft <= 0.5) {
            playing.fadeFramesLeft = 0.0;
            level = playing.fadeTarget;
        }
    }
    playing.fadeLevel = level;
    playing.cursor = cursor;
}

void AudioEngine::render(std::span<float> stereoFrames) {
    std::fill(stereoFrames.begin(), stereoFrames.end(), 0.0f);
    // Callbacks wait until the loop and the erase are over, because one may start a voice, and
    // growing the list would break the loop. A voice started there is first heard in the next
    // render.
    std::vector<std::function<void()>> finished;
    for (Playing& playing : voices_) {
        if (playing.done || playing.paused) {
            continue;
        }
        mixVoice(playing, stereoFrames);
        if (playing.done) {
            note(AudioEventKind::Finish, playing);
            if (playing.start.onFinished) {
                finished.push_back(std::move(playing.start.onFinished));
            }
        } else if (playing.stopAtFadeEnd && playing.fadeFramesLeft <= 0.0) {
            // A fade that ends in a stop is reported as Stop, and its onFinished does not run.
            note(AudioEventKind::Stop, playing);
            playing.done = true;
        }
    }
    std::erase_if(voices_, [](const Playing& p) { return p.done; });
    for (const std::function<void()>& callback : finished) {
        callback();
    }
}

// Each voice is stopped singly so that the device is told of it; no onFinished runs.
void AudioEngine::stopAll() {
    for (Playing& playing : voices_) {
        if (!playing.done) {
            stop(playing.id);
        }
    }
    voices_.clear();
}

void AudioEngine::replaceDevice(std::unique_ptr<AudioDevice> device) {
    // Comes before the swap, so the Stop notes go to the old device.
    stopAll();
    limiter_.reset();
    device_ = std::move(device);
}

AudioEngine& audioEngine() {
    // Created on the first call and shared by all callers.
    static AudioEngine engine(std::make_unique<NullAudioDevice>());
    return engine;
}

} // namespace tavro::platform
