/*
 * Holds Pcg32Stream to the published PCG32 outputs and to the properties that replaying a saved
 * stream relies on. Streams built from equal seeds and ids, or restored from a saved state, must
 * yield equal draws, and each refused argument has a fixed message.
 */
#include "Foundation/Pcg32Stream.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tavro::test {
namespace {

// The published PCG32 demo outputs for seed 42 and sequence 54.
const std::vector<std::uint32_t> kReference = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                               0x83d2f293, 0xbfa4784b, 0xcbed606e};

TEST(Pcg32Stream, ReproducesTheReferenceSequence) {
    Pcg32Stream bounded(42, 54);
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 6; ++i) {
        draws.push_back(bounded.nextBounded(100));
    }
    // The draws are the reference outputs modulo the bound: 0xa15c02b7 is 2707161783, which leaves
    // 83.
    EXPECT_EQ(draws, (std::vector<std::uint32_t>{83, 97, 24, 55, 55, 66}));

    Pcg32Stream halfRange(42, 54);
    for (const std::uint32_t expected : kReference) {
        // A bound of 2^31 keeps the low 31 bits, so this compares nearly the whole raw output,
        // where a bound of 100 would hide most of it.
        EXPECT_EQ(halfRange.nextBounded(0x80000000u), expected & 0x7fffffffu);
    }
}

// Even a draw with one possible result must advance the state; skipping the step would shift the
// draws that follow.
TEST(Pcg32Stream, BoundOneDrawsZeroInOneStep) {
    Pcg32Stream a(7, 3);
    Pcg32Stream b(7, 3);
    EXPECT_EQ(a.nextBounded(1), 0u);
    b.next();
    EXPECT_EQ(a.state(), b.state());
    EXPECT_EQ(Pcg32Stream(42, 54).streamId(), 54u);
}

TEST(Pcg32Stream, RestoredStreamContinuesTheSameDraws) {
    Pcg32Stream original(909, kPopulationSeedingStream);
    original.nextBounded(17);
    // The state is taken as it stands and not seeded again, so the draw already made from the
    // original is not repeated.
    Pcg32Stream restored = Pcg32Stream::fromState(original.state(), original.streamId());
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(original.nextBounded(1000), restored.nextBounded(1000));
    }
}

TEST(Pcg32Stream, RefusesBadStreamsAndBounds) {
    const std::uint64_t top = std::uint64_t{1} << 63;
    EXPECT_NO_THROW(Pcg32Stream(1, top - 1));
    EXPECT_NO_THROW(Pcg32Stream::fromState(1, top - 1));
    // The unary plus turns each captureless lambda into a function pointer, giving both list
    // elements one type; that is why the limit is spelled out inside them and not captured. PCG
    // shifts the stream id left by one for its odd increment, so bit 63 would be lost.
    for (auto make : {+[] { Pcg32Stream(1, std::uint64_t{1} << 63); },
                      +[] { Pcg32Stream::fromState(1, std::uint64_t{1} << 63); }}) {
        try {
            make();
            ADD_FAILURE() << "stream 2^63 accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "RNG stream must fit in 63 bits");
        }
    }
    Pcg32Stream s(1, 1);
    try {
        s.nextBounded(0);
        ADD_FAILURE() << "bound 0 accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "RNG bound must be greater than zero");
    }
}

TEST(Pcg32Stream, TagsAreBigEndianAscii) {
    // The first character fills the highest byte. ASCII stays below 0x80, so bit 63 is clear and
    // these tags pass the 63-bit limit on stream ids.
    EXPECT_EQ(kPopulationSeedingStream, 0x504F505345454449ull);
    EXPECT_EQ(kLandmassStream, 0x4C414E444D415353ull);
    EXPECT_EQ(kElevationDetailStream, 0x454C45564445544Cull);
}

} // namespace
} // namespace tavro::test
