/*
 * Judges a captured sound file by its loudness in marked stretches of time. Each window's root
 * mean square level is compared with a fixed silence threshold, and a cue's level also with the
 * second just before it. Failures are gathered as readable messages, so one run reports every
 * window that falls short.
 */
#include "AudioLevels.h"

#include "Platform/Audio/WavFile.h"
#include "Platform/Base/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tavro::game::scripted {
namespace {

// A mix quieter than this (root mean square of full scale 1) counts as silence: about -60 dB.
constexpr double kSilence = 0.001;
// A cue lifts the mix at least this much over the music and beds of the second before it.
constexpr double kCueLift = 1.5;

double rootMeanSquare(const platform::Sound& sound, double start, double end) {
    const auto rate = static_cast<double>(sound.sampleRate);
    // Times are clamped to the recording: one before the start counts as 0, one past the end as
    // the last frame.
    const std::size_t first =
        std::min(sound.frameCount(), static_cast<std::size_t>(std::max(start, 0.0) * rate));
    const std::size_t last =
        std::min(sound.frameCount(), static_cast<std::size_t>(std::max(end, 0.0) * rate));
    // An empty range answers 0, which the caller reads as silence; a window wholly past the
    // capture's end therefore fails.
    if (last <= first) {
        return 0.0;
    }
    double sum = 0.0;
    const auto channels = static_cast<std::size_t>(sound.channels);
    for (std::size_t frame = first; frame < last; ++frame) {
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const double sample = sound.samples[frame * channels + channel];
            sum += sample * sample;
        }
    }
    // Samples of all channels are averaged together, so a sound in one of two channels measures
    // lower than the same sound in both.
    return std::sqrt(sum / static_cast<double>((last - first) * channels));
}

} // namespace

std::vector<std::string> checkAudioWindows(const std::string& capturePath,
                                           const std::vector<AudioWindow>& windows) {
    platform::LocalFileSystem files;
    platform::Outcome<platform::Sound> sound = platform::readWavFile(files, capturePath, "capture");
    if (!sound) {
        return {"the audio capture could not be read: " + sound.failure().message};
    }
    std::vector<std::string> failures;
    if (windows.empty()) {
        failures.push_back("the run marked no audio windows");
    }
    for (const AudioWindow& window : windows) {
        const double level = rootMeanSquare(sound.value(), window.start, window.end);
        std::fprintf(stderr, "Scripted game audio: %s, %.2f s to %.2f s, level %.4f.\n", window.what.c_str(),
                     window.start, window.end, level);
        if (level <= kSilence) {
            failures.push_back("silence where " + window.what + " should sound (" +
                               std::to_string(window.start) + " s to " + std::to_string(window.end) + " s)");
        }
        // A cue after a level of 0.04 must reach 0.06. A cue that starts at 0 s has nothing before
        // it, so the level before is 0 and this check can't fail. A window may report both silence
        // and a weak cue.
        if (const double before = rootMeanSquare(sound.value(), window.start - 1.0, window.start);
            window.cue && level < before * kCueLift) {
            failures.push_back(window.what + " does not stand out: " + std::to_string(level) + " against " +
                               std::to_string(before) + " before it");
        }
    }
    return failures;
}

} // namespace tavro::game::scripted
