/*
 * Draws PCG32 numbers: a constructor seeds the state, or fromState restores it verbatim, next
 * advances it, and nextBounded redraws from next until the output is usable.
 */
#include "Foundation/Pcg32Stream.h"

#include <stdexcept>

namespace tavro {
namespace {

std::uint64_t incrementFor(std::uint64_t streamId) {
    if (streamId >> 63) {
        throw std::invalid_argument("RNG stream must fit in 63 bits");
    }
    // Always odd, as the full period requires; a set top bit would be lost in the doubling.
    return 2 * streamId + 1;
}

} // namespace

Pcg32Stream::Pcg32Stream(std::uint64_t seed, std::uint64_t streamId) : increment_(incrementFor(streamId)) {
    state_ = (increment_ + seed) * kMultiplier + increment_;
}

Pcg32Stream Pcg32Stream::fromState(std::uint64_t state, std::uint64_t streamId) {
    Pcg32Stream stream;
    stream.increment_ = incrementFor(streamId);
    stream.state_ = state;
    return stream;
}

std::uint32_t Pcg32Stream::next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto x = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rot = static_cast<unsigned>(old >> 59);
    // The mask keeps the left shift below 32 when rot is 0.
    return (x >> rot) | (x << ((32 - rot) & 31));
}

std::uint32_t Pcg32Stream::nextBounded(std::uint32_t bound) {
    if (bound == 0) {
        throw std::invalid_argument("RNG bound must be greater than zero");
    }
    // This is 2^32 mod bound; redrawing outputs below it makes remainders equally likely. A bound
    // of 10 rejects 0 to 5.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t output = next();
        if (output >= threshold) {
            return output % bound;
        }
    }
}

} // namespace tavro
