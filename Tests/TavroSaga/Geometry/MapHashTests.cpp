/*
 * Compares the hex hashes with worked values and checks the value noise at lattice points and
 * across a spread of positions. The table feeds three hash functions from one row per hex, so a
 * change to any of them shows up here.
 */
#include "TavroSaga/Geometry/MapHashes.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::saga {
namespace {

struct HashCase {
    HexCoord hex;
    std::uint32_t variation;
    std::uint32_t fnv;
    float hashedAxisFraction; // HexHash01 under the free ridge axis seed
};

const std::vector<HashCase> kHashCases = {
    {{0, 0}, 0u, 0x9BE17165u, 0.45198749f},           {{1, 0}, 1670125222u, 0x3E801244u, 0.12610056f},
    {{0, 1}, 2180375408u, 0x4BB53254u, 0.52957961f},  {{-3, 2}, 3632247749u, 0x2DE92DE1u, 0.13360800f},
    {{5, -7}, 3547346969u, 0x7DA452C2u, 0.11891356f},
};

TEST(MapHashTest, HexHashesMatchTheirWorkedValues) {
    for (const HashCase& c : kHashCases) {
        // Labels a failure with one number built from the hex: (5, -7) gives 5 * 100 - 7 = 493.
        SCOPED_TRACE(c.hex.q * 100 + c.hex.r);
        EXPECT_EQ(TileVariationHash(c.hex.q, c.hex.r), c.variation);
        EXPECT_EQ(HexFnv1a32(c.hex), c.fnv);
        EXPECT_FLOAT_EQ(HexHash01(c.hex, 0xA341316Cu), c.hashedAxisFraction);
    }
}

TEST(MapHashTest, ValueNoiseTakesTheLatticeValueAtALatticePointAndStaysInRange) {
    // The low 16 bits of the lattice hashes of (0, 0) and (1, 0) are 29029 and 4676.
    EXPECT_NEAR(ValueNoise2D(0.0, 0.0, 50.0f), 29029.0 * 2.0 / 65535.0 - 1.0, 1e-5);
    // With cells of 100, x = 100 is lattice point (1, 0): 4676 * 2 / 65535 - 1 is about -0.857.
    EXPECT_NEAR(ValueNoise2D(100.0, 0.0, 100.0f), 4676.0 * 2.0 / 65535.0 - 1.0, 1e-5);
    for (int i = -40; i <= 40; ++i) {
        const float value = ValueNoise2D(i * 13.7, i * -29.3, 31.0f);
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 1.0f);
    }
}

} // namespace
} // namespace tavro::saga
