/*
 * Checks how states become bytes and hashes, over mid-game states for several target versions plus
 * fresh and generated ones. The returned vector must have no spare capacity, a caller's buffer
 * must receive identical bytes without being reallocated, and the hash must equal the FNV of the
 * newest bytes. A state that the writer refuses must be refused by the hash as well.
 */
#include "Support/StateFixtures.h"

#include "Codec/StateVersions.h"
#include "Foundation/Fnv1a64.h"
#include "Foundation/SerializationError.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

struct Written {
    const char* name;
    SimulationState state;
    std::uint32_t target;
};

std::vector<Written> writtenStates() {
    std::vector<Written> cases;
    for (const std::uint32_t target : {29u, 33u, 34u, 36u, 42u, 43u}) {
        // Each state is read at version 43, but with a revision its target still allows.
        cases.push_back(
            {"mid-game", decode(midGameState(43, *maxGameplayRevisionForTarget(target))), target});
    }
    cases.push_back({"fresh", decode(freshState(43)), 43});
    cases.push_back({"generated radius 14", generatedWorldState(14, 909), 43});
    cases.push_back({"generated radius 48", generatedWorldState(48, 909), 43});
    return cases;
}

TEST(WriterOutput, TheBytesFillExactlyWhatWasReservedForThem) {
    for (const Written& c : writtenStates()) {
        const std::vector<std::uint8_t> bytes = c.state.writeRetainedCanonical(c.target);
        EXPECT_EQ(bytes.capacity(), bytes.size()) << c.name << " at " << c.target;
    }
}

TEST(WriterOutput, ACallersBufferGetsTheSameBytesAndKeepsItsStorage) {
    // The buffer starts with 1 MiB of filler and is reused across cases, so leftover bytes or a
    // stale length would break the comparison.
    std::vector<std::uint8_t> buffer(1 << 20, 0xAB);
    const std::uint8_t* storage = buffer.data();
    for (const Written& c : writtenStates()) {
        c.state.writeRetainedCanonical(c.target, buffer);
        EXPECT_EQ(buffer, c.state.writeRetainedCanonical(c.target)) << c.name << " at " << c.target;
        EXPECT_EQ(buffer.data(), storage) << c.name;
        if (c.target == kNewestStateVersion) {
            c.state.writeCanonical(buffer);
            EXPECT_EQ(buffer, c.state.writeCanonical()) << c.name;
        }
    }
    EXPECT_GE(buffer.capacity(), std::size_t{1} << 20);
}

TEST(WriterOutput, TheHashIsTheFnvOfTheNewestBytesWithoutKeepingThem) {
    for (const Written& c : writtenStates()) {
        if (c.target == kNewestStateVersion) {
            EXPECT_EQ(c.state.canonicalHash(), fnv1a64(c.state.writeCanonical())) << c.name;
        }
    }
}

TEST(WriterOutput, TheHashRefusesWhatTheWriterRefuses) {
    SimulationState state = decode(midGameState(43, 22));
    // The kind is changed after decoding, so the writer and the hash have to catch it themselves.
    state.units()[0].kind = 11;
    EXPECT_THROW(state.writeCanonical(), SerializationError);
    try {
        state.canonicalHash();
        FAIL() << "a state the writer refuses has no hash";
    } catch (const SerializationError& e) {
        EXPECT_STREQ(e.what(), "unit kind requires a newer serialization target");
    }
}

} // namespace
} // namespace tavro::test
