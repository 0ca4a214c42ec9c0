#pragma once

#include "Support/Bytes.h"

#include <cstddef>
#include <functional>

namespace tavro::test {

// Reads one variant of an encoding: returns when it is accepted, throws SerializationError when it is
// refused. Whatever an accepted variant must also hold (that it writes back the same bytes, say) is
// checked in here too.
using ByteRead = std::function<void(const Bytes&)>;

struct SweepCounts {
    std::size_t variants = 0;
    std::size_t refused = 0;
};

struct ByteChanges {
    // The bytes to change; every byte when unset.
    std::function<bool(std::size_t at)> at = {};
    // Further changes of one byte anywhere by a random value, the same ones on every run.
    std::size_t randomChanges = 0;
};

// The whole encoding is accepted and every shorter prefix of it refused.
SweepCounts sweepTruncations(const Bytes& valid, const ByteRead& read);

// The whole encoding is accepted, and each byte in turn flipped by 0x01, 0x02, 0x10, 0x80 and 0xFF and set
// to 0x00 and 0xFF is accepted or refused: nothing but a SerializationError leaves the read.
SweepCounts sweepByteChanges(const Bytes& valid, const ByteRead& read, const ByteChanges& changes = {});

// Both sweeps over one encoding.
SweepCounts sweepTruncationsAndByteChanges(const Bytes& valid, const ByteRead& read,
                                           const ByteChanges& changes = {});

} // namespace tavro::test
