#include "Commands/CommandStream.h"

#include "Support/ByteSweep.h"
#include "Support/CommandSamples.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::test {
namespace {

enum class Outcome { Decoded, Refused, OtherException };

Outcome tryDecode(const Bytes& bytes, DecodedCommandStream& out) {
    try {
        out = decodeCommandStream(bytes);
        return Outcome::Decoded;
    } catch (const SerializationError&) {
        return Outcome::Refused;
    } catch (...) {
        return Outcome::OtherException;
    }
}

// A mixed stream of every kind each version carries, with a non-default setup where the version has one.
std::vector<Command> mixedListAt(std::uint32_t version) {
    std::vector<Command> list = everyKindAt(version);
    if (version >= 23) {
        const MatchRules rules{.victorySet = 5,
                               .turnLimit = 250,
                               .eraPacing = 1,
                               .startingEra = 1,
                               .finalEra = 1,
                               .gameplayRevision = 2};
        SetupMatchPayload setup{.populationGroupCount = 4,
                                .civilization = CivilizationKind::Persia,
                                .difficulty = 4,
                                .rules = rules};
        list.push_back(Command(3, setup));
    }
    return list;
}

// A decoded list encodes back to exactly the bytes it came from.
void decodeCanonical(const Bytes& bytes) {
    const DecodedCommandStream out = decodeCommandStream(bytes);
    ASSERT_EQ(encodeCommandStream(out.commands, out.version), bytes);
}

TEST(CommandStreamCorruption, EveryTruncationIsRefused) {
    for (std::uint32_t v = 9; v <= 38; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        sweepTruncations(encodeCommandStream(mixedListAt(v), v), decodeCanonical);
    }
}

// A changed byte is either refused with a SerializationError or read as a list that encodes back to exactly
// the changed bytes: nothing is accepted that the stream would not write itself.
TEST(CommandStreamCorruption, SingleByteChangesAreRefusedOrCanonical) {
    for (std::uint32_t v = 9; v <= 38; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        EXPECT_GT(sweepByteChanges(encodeCommandStream(mixedListAt(v), v), decodeCanonical).refused, 0u);
    }
}

TEST(CommandStreamCorruption, ArbitraryTailsAfterAValidHeaderAreRefusedOrCanonical) {
    // Tags and counts drawn from a fixed sequence: every tag 0..31 meets arbitrary payload bytes.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int round = 0; round < 4000; ++round) {
        const std::uint32_t v = 9 + static_cast<std::uint32_t>(round % 30);
        Bytes bytes = encodeCommandStream({}, v);
        bytes[4] = 1;
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(next()));
        }
        const std::uint32_t tag = static_cast<std::uint32_t>(round % 32);
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(tag >> (8 * i)));
        }
        const std::size_t payload = next() % 60;
        for (std::size_t i = 0; i < payload; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(next() % 4 == 0 ? 0 : next()));
        }
        DecodedCommandStream out;
        const Outcome outcome = tryDecode(bytes, out);
        ASSERT_NE(outcome, Outcome::OtherException) << round;
        if (outcome == Outcome::Decoded) {
            ASSERT_EQ(encodeCommandStream(out.commands, out.version), bytes) << round;
        }
    }
}

} // namespace
} // namespace tavro::test
