/*
 * Pins the encoded bytes of states and command streams by their hashes, so a change in the writers
 * shows even when reader and writer still agree with each other. Each row fixes one format
 * version.
 */
#include "Support/StateFixtures.h"

#include "Support/CommandSamples.h"

#include "Commands/CommandStream.h"
#include "Foundation/Fnv1a64.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// Hashes of encodings taken before the codec was reorganised: any change of the format shows here.
TEST(PinnedEncodings, StatesEncodeToTheSameBytesAsBefore) {
    const struct {
        std::uint32_t version;
        std::uint8_t revision;
        std::uint64_t hash;
    } cases[] = {
        {29, 2, 0x4e06a3daaffa7131ull},  {33, 6, 0x46134fee6370b249ull},  {41, 14, 0x6fd74ef366d5cb67ull},
        {42, 18, 0x28b09e164179cd70ull}, {43, 22, 0xba98095f91875b29ull},
    };
    for (const auto& c : cases) {
        // The fixture is decoded first and then written for the version it came from, so the hash
        // covers the writer's output and not the fixture's own bytes.
        const SimulationState state = decode(midGameState(c.version, c.revision));
        EXPECT_EQ(fnv1a64(state.writeRetainedCanonical(c.version)), c.hash) << "version " << c.version;
    }
    EXPECT_EQ(generatedWorldState(14, 909).canonicalHash(), 0xa29cd122ca42f1e9ull);
}

TEST(PinnedEncodings, CommandStreamsEncodeToTheSameBytesAsBefore) {
    const struct {
        std::uint32_t version;
        std::uint64_t hash;
    } cases[] = {{9, 0xa5b08bdc3fe63329ull},
                 {23, 0x93ff1eb31cb8fdcaull},
                 {31, 0x197c17f02b535f33ull},
                 {38, 0xf024a1be9d1fcc22ull}};
    for (const auto& c : cases) {
        // The command list depends on the version too, so changing the samples breaks these hashes
        // as well.
        const std::vector<Command> commands = everyKindAt(c.version);
        EXPECT_EQ(fnv1a64(encodeCommandStream(commands, c.version)), c.hash) << "version " << c.version;
    }
}

} // namespace
} // namespace tavro::test
