/*
 * Builds sounds as plain float buffers. Generators return new buffers, while envelopes, filters
 * and scaling rework a buffer in place, so a sound is made by generating, shaping and then mixing
 * layers together with mixInto. The four oscillators share one phase loop and differ in the shape
 * they pass to it; the sine table also serves tremolo, and the seeded noise also excites plucked
 * strings. Filters and envelopes keep their state in locals, so a buffer must be processed whole:
 * cutting it into blocks would restart them at each cut.
 */
#include "Platform/Audio/Synthesis.h"

#include "Platform/Audio/Sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tavro::platform::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr std::size_t kSineTableSize = 4096;

// One turn of a sine, read with linear interpolation: the kit makes many seconds of tones, and the
// table is far quicker than std::sin while staying well below 16-bit noise.
const std::array<float, kSineTableSize + 1>& sineTable() {
    static const auto table = [] {
        // One entry more than the turn has steps, so that interpolating from index 4095 can read
        // its right-hand neighbour.
        std::array<float, kSineTableSize + 1> values{};
        for (std::size_t i = 0; i <= kSineTableSize; ++i) {
            values[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSineTableSize));
        }
        return values;
    }();
    return table;
}

// The sine of a phase in turns.
float sineOfTurns(double turns) {
    // Phases outside one turn are wrapped by their floor, so -0.25 reads the same place as 0.75.
    const double position =
        (turns >= 0.0 && turns < 1.0 ? turns : turns - std::floor(turns)) * kSineTableSize;
    const auto index = static_cast<std::size_t>(position);
    const float t = static_cast<float>(position - static_cast<double>(index));
    const auto& table = sineTable();
    return table[index] + (table[index + 1] - table[index]) * t;
}

// Runs a phase counted in turns through the shape. The step itself grows by a constant amount,
// which makes the glide linear: 100 to 200 Hz over 0.01 s is 480 frames, and dividing by 479 puts
// the first sample's step at 100 Hz and the last one's at 200 Hz.
template <typename Shape> Samples oscillate(double seconds, double from, double to, Shape shape) {
    const std::size_t frames = framesFor(seconds);
    Samples out(frames);
    double phase = 0.0;
    double step = from / kMixRate;
    const double glide = frames > 1 ? (to - from) / kMixRate / static_cast<double>(frames - 1) : 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        out[i] = static_cast<float>(shape(phase));
        phase += step;
        step += glide;
        // Shapes expect a phase below 1; keeping the fraction instead of resetting to 0 keeps the
        // pitch exact.
        if (phase >= 1.0) {
            phase -= std::floor(phase);
        }
    }
    return out;
}

} // namespace

std::size_t framesFor(double seconds) {
    // Rounds to the nearest frame, so 0.01 s is 480; zero, negative and NaN lengths give none.
    return seconds > 0.0 ? static_cast<std::size_t>(std::lround(seconds * kMixRate)) : 0;
}

Samples sine(double seconds, double from, double to) {
    return oscillate(seconds, from, to, [](double p) { return sineOfTurns(p); });
}

Samples triangle(double seconds, double from, double to) {
    // Starts at -1, peaks at 1 in mid-turn and comes back to -1.
    return oscillate(seconds, from, to, [](double p) { return 1.0 - 4.0 * std::abs(p - 0.5); });
}

Samples saw(double seconds, double from, double to) {
    return oscillate(seconds, from, to, [](double p) { return 2.0 * p - 1.0; });
}

Samples square(double seconds, double from, double to) {
    return oscillate(seconds, from, to, [](double p) { return p < 0.5 ? 1.0 : -1.0; });
}

Noise::Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

double Noise::unit() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits over 2^53 fill a double's precision exactly, so the result can be 0 but
    // stays below 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

float Noise::next() {
    return static_cast<float>(unit() * 2.0 - 1.0);
}

Samples Noise::take(double seconds) {
    Samples out(framesFor(seconds));
    for (float& sample : out) {
        sample = next();
    }
    return out;
}

void attackRelease(std::span<float> samples, double attackSeconds, double releaseSeconds) {
    // At least one frame, so a zero length does not divide by zero; the first sample is still
    // silenced.
    const double attack = std::max(1.0, attackSeconds * kMixRate);
    const double release = std::max(1.0, releaseSeconds * kMixRate);
    const std::size_t n = samples.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double fromEnd = static_cast<double>(n - i);
        // The lowest of the two ramps and 1 wins, so ramps that overlap in a short sound meet
        // below full gain. With 0.01 s for each, sample 240 gets 0.5 and the last sample 1/480.
        const double gain = std::min({1.0, static_cast<double>(i) / attack, fromEnd / release});
        samples[i] *= static_cast<float>(gain);
    }
}

void exponentialDecay(std::span<float> samples, double halfLifeSeconds) {
    // The per-sample factor that multiplies up to one half over the half-life: 0.1 s takes 4800
    // samples. Half-lives under one sample count as one.
    const double factor = std::pow(0.5, 1.0 / std::max(1.0, halfLifeSeconds * kMixRate));
    double gain = 1.0;
    for (float& sample : samples) {
        sample *= static_cast<float>(gain);
        gain *= factor;
    }
}

void attackDecay(std::span<float> samples, double attackSeconds, double halfLifeSeconds) {
    // An attack longer than the sound is cut to its length, which leaves the decay an empty span.
    // The decay starts at full gain where the attack ends.
    const std::size_t attack = std::min(samples.size(), framesFor(attackSeconds));
    for (std::size_t i = 0; i < attack; ++i) {
        samples[i] *= static_cast<float>(i) / static_cast<float>(attack);
    }
    exponentialDecay(samples.subspan(attack), halfLifeSeconds);
}

void tremolo(std::span<float> samples, double rateHz, double depth, double phase) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double turn = phase + rateHz * static_cast<double>(i) / kMixRate;
        // The gain swings around 1, so a depth of 0.5 moves it between 0.5 and 1.5 and can raise
        // the peak.
        samples[i] *= static_cast<float>(1.0 + depth * sineOfTurns(turn));
    }
}

void lowPass(std::span<float> samples, double cutoff) {
    // The share of the remaining distance covered per sample: about 0.123 at 1000 Hz, so a jump
    // from 0 to 1 first yields 0.123. A cut-off of 0 gives silence.
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kMixRate);
    double state = 0.0;
    for (float& sample : samples) {
        state += a * (sample - state);
        sample = static_cast<float>(state);
    }
}

void highPass(std::span<float> samples, double cutoff) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kMixRate);
    double low = 0.0;
    for (float& sample : samples) {
        low += a * (sample - low);
        // What the low-pass follows is taken away, leaving the fast changes.
        sample = static_cast<float>(sample - low);
    }
}

void bandPass(std::span<float> samples, double centre, double q) {
    // A state-variable filter's band output.
    const double f = 2.0 * std::sin(std::numbers::pi * std::min(centre, kMixRate / 6.0) / kMixRate);
    const double damping = 1.0 / std::max(0.5, q);
    double low = 0.0;
    double band = 0.0;
    for (float& sample : samples) {
        // The order matters: band takes the new high, and low takes the new band.
        const double high = sample - low - damping * band;
        band += f * high;
        low += f * band;
        sample = static_cast<float>(band);
    }
}

Samples pluck(double seconds, double frequency, std::uint64_t seed, double damping) {
    // The ring holds one period in whole samples, so pitch is rounded: 440 Hz gives 109 samples,
    // about 440.4 Hz. Two is the least that can be averaged with a neighbour.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kMixRate / frequency));
    Noise noise(seed);
    std::vector<float> ring(period);
    for (float& value : ring) {
        value = noise.next();
    }
    // Half for the average of two samples, less a small loss: the default damping of 0.5 gives
    // 0.495.
    const float keep = static_cast<float>(0.5 * (1.0 - 0.02 * std::clamp(damping, 0.0, 1.0)));
    Samples out(framesFor(seconds));
    std::size_t at = 0;
    for (float& sample : out) {
        const std::size_t next = at + 1 == period ? 0 : at + 1;
        sample = ring[at];
        // Each pass averages neighbours, which dulls high frequencies first, as on a real string.
        // The sample is output before it is overwritten.
        ring[at] = (ring[at] + ring[next]) * keep;
        at = next;
    }
    return out;
}

void mixInto(Samples& into, std::span<const float> source, float gain, std::size_t at) {
    // Growing may move the buffer, so source must not be a view into it.
    if (into.size() < at + source.size()) {
        into.resize(at + source.size(), 0.0f);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        into[at + i] += source[i] * gain;
    }
}

void scale(std::span<float> samples, float gain) {
    for (float& sample : samples) {
        sample *= gain;
    }
}

void normalizePeak(std::span<float> samples, float peak) {
    float loudest = 0.0f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    if (loudest > 0.0f) {
        scale(samples, peak / loudest);
    }
}

Samples seamlessLoop(Samples samples, double joinSeconds) {
    // At most half the sound, so the faded start and the dropped tail cannot overlap.
    const std::size_t join = std::min(framesFor(joinSeconds), samples.size() / 2);
    if (join == 0) {
        return samples;
    }
    const std::size_t keep = samples.size() - join;
    for (std::size_t i = 0; i < join; ++i) {
        // Equal-power, so a steady bed keeps its loudness across the seam.
        const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(join);
        const double in = std::sin(t * std::numbers::pi / 2.0);
        const double out = std::cos(t * std::numbers::pi / 2.0);
        // The start begins as almost pure tail. With 48000 samples and a join of 4800, sample 0 is
        // close to old sample 43200, which followed 43199, now the last one kept.
        samples[i] = static_cast<float>(samples[i] * in + samples[keep + i] * out);
    }
    samples.resize(keep);
    return samples;
}

} // namespace tavro::platform::synth
