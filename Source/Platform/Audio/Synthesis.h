#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A small kit for making sounds in code, mono at kMixRate: oscillators, seeded noise, envelopes, filters,
// plucked strings and loops that join without a click. Everything is deterministic.
namespace tavro::platform::synth {

using Samples = std::vector<float>;

std::size_t framesFor(double seconds);

// Oscillators with a frequency that glides linearly from `from` to `to` Hz over the length.
Samples sine(double seconds, double from, double to);
Samples triangle(double seconds, double from, double to);
Samples saw(double seconds, double from, double to);
Samples square(double seconds, double from, double to);

// White noise in -1..1 from a seed; the same seed gives the same noise.
class Noise {
public:
    explicit Noise(std::uint64_t seed);
    float next();
    // 0..1.
    double unit();
    Samples take(double seconds);

private:
    std::uint64_t state_;
};

// Envelopes, multiplied into the samples in place.
void attackRelease(std::span<float> samples, double attackSeconds, double releaseSeconds);
void exponentialDecay(std::span<float> samples, double halfLifeSeconds);
void attackDecay(std::span<float> samples, double attackSeconds, double halfLifeSeconds);
// 1 + depth x sine of the rate, from the phase (in turns).
void tremolo(std::span<float> samples, double rateHz, double depth, double phase = 0.0);

// One-pole filters and a resonant band-pass (cut-offs in Hz).
void lowPass(std::span<float> samples, double cutoff);
void highPass(std::span<float> samples, double cutoff);
void bandPass(std::span<float> samples, double centre, double q);

// A plucked string (Karplus-Strong) of the given pitch, dying away by `damping` (0..1, higher dies faster).
Samples pluck(double seconds, double frequency, std::uint64_t seed, double damping = 0.5);

// Adds `source` times `gain` into `into` from the frame `at`, growing `into` when needed.
void mixInto(Samples& into, std::span<const float> source, float gain, std::size_t at = 0);
void scale(std::span<float> samples, float gain);
// Scales so that the loudest sample has this size (silence stays silence).
void normalizePeak(std::span<float> samples, float peak);
// Cross-fades the last `joinSeconds` into the start and drops them, so the result loops seamlessly.
Samples seamlessLoop(Samples samples, double joinSeconds);

} // namespace tavro::platform::synth
