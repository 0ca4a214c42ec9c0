/*
 * Damaged saved states are fed to SimulationState::readCanonical, which has to refuse them with a
 * SerializationError or accept only bytes that it would itself write. Valid encodings are built
 * from mid-game fixtures, then cut short, changed byte by byte, corrupted at random or patched
 * with huge counts, and read back. A separate table of cases puts extreme coordinates into a raw
 * state and compares the exact refusal message.
 */
#include "Support/ByteSweep.h"
#include "Support/RefusalTable.h"

#include "Codec/StateVersions.h"
#include "Foundation/Pcg32Stream.h"
#include "Foundation/SerializationError.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tavro::test {
namespace {

// The two ends of the 32-bit range make plain signed arithmetic on coordinates overflow, so range
// checks are tested where subtraction and addition stop being reliable.
constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();

enum class Outcome { Accepted, Refused, OtherFailure };

// Only SerializationError counts as a refusal. Anything else thrown, such as std::bad_alloc or
// std::length_error from sizing a container, becomes OtherFailure, which the tests treat as a
// failure.
Outcome tryRead(const std::vector<std::uint8_t>& bytes) {
    try {
        SimulationState::readCanonical(bytes);
        return Outcome::Accepted;
    } catch (const SerializationError&) {
        return Outcome::Refused;
    } catch (...) {
        return Outcome::OtherFailure;
    }
}

// Never indexes the bytes itself, so it also works on a prefix too short to hold a version.
void readState(const Bytes& bytes) {
    SimulationState::readCanonical(bytes);
}

// Reads the state and writes it back at the version its bytes name: a corrupted version byte may name another
// version with the same layout.
void readCanonicalState(const Bytes& bytes) {
    // The version is the first four bytes, lowest first: 29, 0, 0, 0 gives 29, and changing the
    // second byte to 1 gives 285. The input must hold at least four bytes.
    const std::uint32_t readAs = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
    ASSERT_EQ(SimulationState::readCanonical(bytes).writeRetainedCanonical(readAs), bytes);
}

std::vector<std::uint8_t> smallMidGame(std::uint32_t version) {
    // Versions before the oldest retained target use revision 1. For the others the lookup is
    // dereferenced unchecked, so a version added to these tests must have a maximum revision.
    const std::uint8_t revision =
        version >= kOldestRetainedTarget ? *maxGameplayRevisionForTarget(version) : 1;
    return encodeRawState(midGameState(version, revision, 5, 4)).bytes;
}

TEST(HostileBytes, EveryTruncationIsRefusedAsMalformed) {
    for (const std::uint32_t version : {13u, 22u, 33u, 43u}) {
        SCOPED_TRACE("version " + std::to_string(version));
        sweepTruncations(smallMidGame(version), readState);
    }
}

// A corrupted byte is refused as malformed, or the state it decodes to writes back exactly those bytes:
// every accepted encoding is canonical.
TEST(HostileBytes, SingleByteCorruptionsAreRefusedOrCanonical) {
    for (const std::uint32_t version : {29u, 43u}) {
        SCOPED_TRACE("version " + std::to_string(version));
        sweepByteChanges(smallMidGame(version), readCanonicalState);
    }
}

TEST(HostileBytes, RandomCorruptionsOfOlderVersionsFailOnlyAsMalformed) {
    // The fixed seed makes a failing version and round repeatable. One stream serves all versions,
    // so reordering the list or changing the round count alters the corruptions of later versions.
    Pcg32Stream random(42, streamTag("CODECFUZ"));
    for (const std::uint32_t version : {13u, 16u, 21u, 24u, 26u, 34u, 40u}) {
        const std::vector<std::uint8_t> bytes = smallMidGame(version);
        for (int round = 0; round < 300; ++round) {
            std::vector<std::uint8_t> corrupt = bytes;
            // One to four writes per round. Positions may repeat and a new value may equal the old
            // one, so a round can leave the bytes valid; that is why Accepted passes too.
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
    raw.explorers.push_back(RawExplorer{.id = 11, .owner = 1, .q = 0, .r = 0});
    // Moves the next id past the explorer just added with id 11, which the supply caravan below
    // refers to.
    raw.nextEntityId = 12;
    SimulationState state = decode(raw);
    state.isolations() = {IsolationRecord{.unit = 10, .turnsIsolated = 3}};
    state.occupations() = {
        OccupationRecord{.settlement = 4, .previousOwner = 1, .capturedTurn = 18, .recoveryTurns = 5}};
    state.retreatOrders() = {
        RetreatOrder{.unit = 9, .owner = 1, .origin = {1, 0}, .destination = {0, 0}, .threshold = 50}};
    state.supplyCaravans() = {SupplyCaravan{
        .caravan = 11, .ownerPolity = 1, .sourceSettlement = 3, .destination = {-1, -1}, .phase = 1}};
    state.supplyCamps() = {SupplyCamp{.ownerPolity = 1, .location = {-1, -1}}};
    std::vector<std::uint8_t> bytes = state.writeCanonical();
    // The records above were set directly on the decoded state, so this read proves the fixture is
    // valid. If it were refused, it would throw here instead of letting the sweep run on bytes
    // that are refused even when undamaged.
    SimulationState::readCanonical(bytes);
    return bytes;
}

TEST(HostileBytes, CorruptionsOfEveryBlockAreRefusedOrCanonical) {
    const std::vector<std::uint8_t> bytes = campaignWithEveryBlock();
    // Needs an encoding of at least 200 bytes, or the unsigned subtraction wraps.
    const std::size_t firstOfTheMatchBlock = bytes.size() - 200;
    ByteChanges changes;
    // The surface and climate blocks have tests of their own; a sample of them is enough here.
    changes.at = [&](std::size_t at) { return at <= 200 || at >= firstOfTheMatchBlock || at % 17 == 0; };
    sweepTruncationsAndByteChanges(
        bytes,
        [](const Bytes& corrupt) {
            const std::vector<std::uint8_t> rewritten =
                SimulationState::readCanonical(corrupt).writeRetainedCanonical(43);
            // A changed version byte can still be accepted, but the rewrite is always at version
            // 43 and would then differ in that byte. Reading corrupt[0] is fine here because the
            // bytes have already been accepted.
            if (corrupt[0] == 43) {
                ASSERT_EQ(rewritten, corrupt);
            }
        },
        changes);
}

class EdgeCoordinates : public ::testing::TestWithParam<Refusal> {};

// The whole message is compared, including coordinates a case leaves alone, such as the 0 in
// (-2147483648, 0). Moving those entities in the mid-game fixture breaks these expectations.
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
                    // A farm's adjacency is reported ahead of its settlement's location, as the
                    // farm cases below show, so farms left behind would change the message.
                    s.settlements[0].farms.clear();
                },
                "settlement location (-2147483648, 0) is outside map radius 8"},
        Refusal{"SettlementAtHighEdge",
                [](RawState& s) {
                    // The sum of both coordinates is 4294967294, which wraps to -2 in 32 bits and
                    // would look close to the centre.
                    s.settlements[0].q = kHigh;
                    s.settlements[0].r = kHigh;
                    s.settlements[0].farms.clear();
                },
                "settlement location (2147483647, 2147483647) is outside map radius 8"},
        Refusal{"FarmOfASettlementAtTheEdge",
                [](RawState& s) {
                    // The farm is inside the map, so adjacency is what fails. The q difference, 1
                    // - (-2147483648) = 2147483649, does not fit in 32 signed bits.
                    s.settlements[0].q = kLow;
                    s.settlements[0].r = kLow;
                    s.settlements[0].farms = {{1, 0}};
                },
                "settlement farm location (1, 0) is not adjacent to settlement (-2147483648, -2147483648)"},
        Refusal{"FarmOfASettlementAtTheOtherEdge",
                [](RawState& s) {
                    // Here the q difference, -1 - 2147483647, just fits, while the r difference, 0
                    // - (-2147483648), is one too large.
                    s.settlements[0].q = kHigh;
                    s.settlements[0].r = kLow;
                    s.settlements[0].farms = {{-1, 0}};
                },
                "settlement farm location (-1, 0) is not adjacent to settlement (2147483647, -2147483648)"},
        Refusal{"FarmAtTheEdge",
                [](RawState& s) {
                    // This farm is also far from its settlement, yet the radius message is
                    // expected, so the radius check has to come before adjacency.
                    s.settlements[0].farms = {{kLow, kHigh}};
                },
                "settlement farm location (-2147483648, 2147483647) is outside map radius 8"},
        Refusal{"GroupAtTheEdge", [](RawState& s) { s.groups[2].r = kHigh; },
                "population group location (-2, 2147483647) is outside map radius 8"},
        Refusal{"ExplorerAtTheEdge",
                [](RawState& s) {
                    // The coordinates add up to -1, so a check on their sum alone would not notice
                    // this location.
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
                    // Kind 2 selects the authored-world check, whose single message covers both
                    // the identity and the starts.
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
        // A fresh encoding for each label keeps exactly one count damaged at a time.
        EncodedState encoded = encodeRawState(midGameState(43, 22));
        encoded.patchU64(label, std::numeric_limits<std::uint64_t>::max());
        // The count must be rejected before it sizes a container, since a failed allocation would
        // be reported as OtherFailure. EXPECT lets the remaining labels run after a failure.
        EXPECT_EQ(tryRead(encoded.bytes), Outcome::Refused) << label;
    }
}

} // namespace
} // namespace tavro::test
