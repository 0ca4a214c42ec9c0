#include "Support/RefusalTable.h"

#include "Codec/StateVersions.h"
#include "Foundation/Pcg32Stream.h"
#include "Foundation/SerializationError.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavro::test {
namespace {

constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();

enum class Outcome { Accepted, Refused, OtherFailure };

Outcome tryRead(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>* rewritten = nullptr,
                std::uint32_t version = 0) {
    try {
        const SimulationState state = SimulationState::readCanonical(bytes);
        if (rewritten) {
            *rewritten = state.writeRetainedCanonical(version);
        }
        return Outcome::Accepted;
    } catch (const SerializationError&) {
        return Outcome::Refused;
    } catch (...) {
        return Outcome::OtherFailure;
    }
}

std::vector<std::uint8_t> smallMidGame(std::uint32_t version) {
    const std::uint8_t revision =
        version >= kOldestRetainedTarget ? *maxGameplayRevisionForTarget(version) : 1;
    return encodeRawState(midGameState(version, revision, 5, 4)).bytes;
}

TEST(HostileBytes, EveryTruncationIsRefusedAsMalformed) {
    for (const std::uint32_t version : {13u, 22u, 33u, 43u}) {
        const std::vector<std::uint8_t> bytes = smallMidGame(version);
        ASSERT_EQ(tryRead(bytes), Outcome::Accepted) << version;
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const std::vector<std::uint8_t> prefix(bytes.begin(),
                                                   bytes.begin() + static_cast<std::ptrdiff_t>(length));
            ASSERT_EQ(tryRead(prefix), Outcome::Refused) << "version " << version << ", length " << length;
        }
    }
}

// A corrupted byte is refused as malformed, or the state it decodes to writes back exactly those bytes:
// every accepted encoding is canonical.
TEST(HostileBytes, SingleByteCorruptionsAreRefusedOrCanonical) {
    for (const std::uint32_t version : {29u, 43u}) {
        const std::vector<std::uint8_t> bytes = smallMidGame(version);
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            for (const std::uint8_t value : {std::uint8_t(bytes[at] ^ 0x01), std::uint8_t(bytes[at] ^ 0x80),
                                             std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
                if (value == bytes[at]) {
                    continue;
                }
                std::vector<std::uint8_t> corrupt = bytes;
                corrupt[at] = value;
                // A corrupted version byte may name another version with the same layout.
                const std::uint32_t readAs =
                    corrupt[0] | corrupt[1] << 8 | corrupt[2] << 16 | corrupt[3] << 24;
                std::vector<std::uint8_t> rewritten;
                const Outcome outcome = tryRead(corrupt, &rewritten, readAs);
                ASSERT_NE(outcome, Outcome::OtherFailure) << "version " << version << ", byte " << at;
                if (outcome == Outcome::Accepted) {
                    ASSERT_EQ(rewritten, corrupt) << "version " << version << ", byte " << at;
                }
            }
        }
    }
}

TEST(HostileBytes, RandomCorruptionsOfOlderVersionsFailOnlyAsMalformed) {
    Pcg32Stream random(42, streamTag("CODECFUZ"));
    for (const std::uint32_t version : {13u, 16u, 21u, 24u, 26u, 34u, 40u}) {
        const std::vector<std::uint8_t> bytes = smallMidGame(version);
        for (int round = 0; round < 300; ++round) {
            std::vector<std::uint8_t> corrupt = bytes;
            const std::uint32_t flips = 1 + random.nextBounded(4);
            for (std::uint32_t i = 0; i < flips; ++i) {
                corrupt[random.nextBounded(static_cast<std::uint32_t>(corrupt.size()))] =
                    static_cast<std::uint8_t>(random.nextBounded(256));
            }
            ASSERT_NE(tryRead(corrupt), Outcome::OtherFailure)
                << "version " << version << ", round " << round;
        }
    }
}

// A revision-22 campaign whose every extension block holds a record: an isolated unit, an occupied
// settlement, a planned retreat and a routed supply caravan with its camp.
std::vector<std::uint8_t> campaignWithEveryBlock() {
    RawState raw = midGameState(43, 22, 5, 4);
    raw.research[0].mask = 0b10'0000'1001; // arts 1, 4 and 10
    raw.explorers.push_back(RawExplorer{11, 1, 0, 0, 0, 0});
    raw.nextEntityId = 12;
    SimulationState state = decode(raw);
    state.isolations() = {IsolationRecord{10, 3}};
    state.occupations() = {OccupationRecord{4, 1, 18, 5}};
    state.retreatOrders() = {RetreatOrder{9, 1, {1, 0}, {0, 0}, 50, 0}};
    state.supplyCaravans() = {SupplyCaravan{11, 1, 3, {-1, -1}, 0, 1}};
    state.supplyCamps() = {SupplyCamp{1, {-1, -1}, 0}};
    std::vector<std::uint8_t> bytes = state.writeCanonical();
    SimulationState::readCanonical(bytes);
    return bytes;
}

TEST(HostileBytes, CorruptionsOfEveryBlockAreRefusedOrCanonical) {
    const std::vector<std::uint8_t> bytes = campaignWithEveryBlock();
    const std::size_t firstOfTheMatchBlock = bytes.size() - 200;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // The surface and climate blocks have tests of their own; a sample of them is enough here.
        if (at > 200 && at < firstOfTheMatchBlock && at % 17 != 0) {
            continue;
        }
        for (const std::uint8_t value :
             {std::uint8_t(bytes[at] ^ 0x01), std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
            std::vector<std::uint8_t> corrupt = bytes;
            corrupt[at] = value;
            std::vector<std::uint8_t> rewritten;
            const Outcome outcome = tryRead(corrupt, &rewritten, 43);
            ASSERT_NE(outcome, Outcome::OtherFailure) << "byte " << at;
            if (outcome == Outcome::Accepted && corrupt[0] == 43) {
                ASSERT_EQ(rewritten, corrupt) << "byte " << at;
            }
        }
    }
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<std::uint8_t> prefix(bytes.begin(),
                                               bytes.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_EQ(tryRead(prefix), Outcome::Refused) << "length " << length;
    }
}

class EdgeCoordinates : public ::testing::TestWithParam<Refusal> {};

TEST_P(EdgeCoordinates, AreRefusedCleanly) {
    RawState s = midGameState(GetParam().version, 22);
    GetParam().mutate(s);
    EXPECT_EQ(readError(s), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    HostileBytes, EdgeCoordinates,
    ::testing::Values(
        Refusal{"SettlementAtLowEdge",
                [](RawState& s) {
                    s.settlements[0].q = kLow;
                    s.settlements[0].farms.clear();
                },
                "settlement location (-2147483648, 0) is outside map radius 8"},
        Refusal{"SettlementAtHighEdge",
                [](RawState& s) {
                    s.settlements[0].q = kHigh;
                    s.settlements[0].r = kHigh;
                    s.settlements[0].farms.clear();
                },
                "settlement location (2147483647, 2147483647) is outside map radius 8"},
        Refusal{"FarmOfASettlementAtTheEdge",
                [](RawState& s) {
                    s.settlements[0].q = kLow;
                    s.settlements[0].r = kLow;
                    s.settlements[0].farms = {{1, 0}};
                },
                "settlement farm location (1, 0) is not adjacent to settlement (-2147483648, -2147483648)"},
        Refusal{"FarmOfASettlementAtTheOtherEdge",
                [](RawState& s) {
                    s.settlements[0].q = kHigh;
                    s.settlements[0].r = kLow;
                    s.settlements[0].farms = {{-1, 0}};
                },
                "settlement farm location (-1, 0) is not adjacent to settlement (2147483647, -2147483648)"},
        Refusal{"FarmAtTheEdge",
                [](RawState& s) {
                    s.settlements[0].farms = {{kLow, kHigh}};
                },
                "settlement farm location (-2147483648, 2147483647) is outside map radius 8"},
        Refusal{"GroupAtTheEdge", [](RawState& s) { s.groups[2].r = kHigh; },
                "population group location (-2, 2147483647) is outside map radius 8"},
        Refusal{"ExplorerAtTheEdge",
                [](RawState& s) {
                    s.explorers[0].q = kLow;
                    s.explorers[0].r = kHigh;
                },
                "explorer location (-2147483648, 2147483647) is outside map radius 8"},
        Refusal{"UnitAtTheEdge", [](RawState& s) { s.units[0].q = kLow; },
                "unit location (-2147483648, 0) is outside map radius 8"},
        Refusal{"StartsAtTheEdge",
                [](RawState& s) {
                    s.greeceQ = kLow;
                    s.persiaQ = kHigh;
                },
                "generated world historical starts are invalid"},
        Refusal{"AuthoredStartsAtTheEdge",
                [](RawState& s) {
                    s.worldMapKind = 2;
                    s.authoredVersion = 1;
                    s.authoredChecksum = 1;
                    s.greeceQ = kHigh;
                    s.greeceR = kHigh;
                    s.persiaQ = kLow;
                    s.persiaR = kLow;
                },
                "authored world identity or historical starts are invalid"}),
    refusalName);

TEST(HostileBytes, CountsAtTheirLimitsAllocateNothing) {
    for (const char* label :
         {"settlement count", "population group count", "polity count", "explorer count", "unit count",
          "polity knowledge count", "diplomatic relation count", "polity contact count",
          "treasury ledger line count", "surface tile count", "climate tile count"}) {
        EncodedState encoded = encodeRawState(midGameState(43, 22));
        encoded.patchU64(label, std::numeric_limits<std::uint64_t>::max());
        EXPECT_EQ(tryRead(encoded.bytes), Outcome::Refused) << label;
    }
}

} // namespace
} // namespace tavro::test
