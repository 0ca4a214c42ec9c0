#include "Support/StateFixtures.h"

#include "Codec/StateVersions.h"
#include "Foundation/Fnv1a64.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

TEST(StateRoundTrip, GeneratedWorldsDecodeAndEncodeToTheSameBytes) {
    for (const std::int32_t radius : {0, 8, 14}) {
        const SimulationState state = generatedWorldState(radius, 909);
        const std::vector<std::uint8_t> bytes = state.writeCanonical();
        const SimulationState decoded = SimulationState::readCanonical(bytes);
        EXPECT_EQ(decoded.writeCanonical(), bytes) << "radius " << radius;
        EXPECT_EQ(decoded.worldMap(), state.worldMap());
        EXPECT_EQ(decoded.climate(), state.climate());
    }
}

TEST(StateRoundTrip, MidGameStatesReadAndWriteAtEveryRetainedTarget) {
    for (std::uint32_t version = kOldestRetainedTarget; version <= kNewestStateVersion; ++version) {
        const std::uint8_t revision = *maxGameplayRevisionForTarget(version);
        const EncodedState encoded = encodeRawState(midGameState(version, revision));
        const SimulationState decoded = SimulationState::readCanonical(encoded.bytes);
        EXPECT_EQ(decoded.writeRetainedCanonical(version), encoded.bytes) << "version " << version;
    }
}

TEST(StateRoundTrip, HashIsTheFnvOfTheCurrentBytes) {
    const SimulationState state = decode(midGameState(43, 22));
    EXPECT_EQ(state.canonicalHash(), fnv1a64(state.writeCanonical()));
    EXPECT_EQ(state.writeCanonical(), state.writeRetainedCanonical(43));
}

} // namespace
} // namespace tavro::test
