/*
 * Checks the block that stores isolated units and occupied settlements: one count with its
 * records, then the other. Each test starts from the skirmish fixture, changes the state or its
 * bytes, and compares the reader's message, where an empty one means acceptance. Entries are
 * judged against the units, settlements, owners and turn of the surrounding state, and each list
 * must rise strictly by id. The fixture is at turn 30 with units 20 and 21 and settlements 10 and
 * 11.
 */
#include "Support/ByteSweep.h"
#include "Support/MatchBlockFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro::test {
namespace {

const BlockCodec codec = occupationCodec();

// Returns a changed copy of the fixture by value, so no case can affect another.
SimulationState with(const std::function<void(SimulationState&)>& change) {
    SimulationState state = skirmishState();
    change(state);
    return state;
}

TEST(OccupationBlock, RoundTripsItsRecordsAndBytes) {
    SimulationState state = skirmishState();
    // The two entries take the ends of the accepted range, 60 turns and 1.
    state.isolations() = {IsolationRecord{20, 60}, IsolationRecord{21, 1}};
    const Bytes bytes = codec.bytes(state);
    // Two 8-byte counts, two isolations of 9 bytes and the fixture's one occupation of 25 make 59.
    EXPECT_EQ(bytes.size(), 8u + 2 * 9 + 8 + 25);
    const SimulationState read = codec.readInto(state, bytes);
    EXPECT_EQ(read.isolations(), state.isolations());
    EXPECT_EQ(read.occupations(), state.occupations());
    EXPECT_EQ(codec.bytes(read), bytes);
}

// Below the revision that brings the block in, no bytes are written, and reading none must leave
// both lists empty even though the state passed in has entries.
TEST(OccupationBlock, ExistsOnlyUnderSupplyAndOccupationRules) {
    SimulationState state = skirmishState();
    state.matchRules().gameplayRevision = 10;
    EXPECT_TRUE(codec.bytes(state).empty());
    const SimulationState read = codec.readInto(state, {});
    EXPECT_TRUE(read.isolations().empty());
    EXPECT_TRUE(read.occupations().empty());
}

// Most limits are tested on both sides: 60 turns isolated pass and 61 fail, a capture at turn 30
// passes and 31 fails, eight recovery turns pass and nine fail. Zero is refused for ids, isolated
// turns and recovery turns.
TEST(OccupationBlock, ReadingRulesRefuseBadEntries) {
    const char* isolation = "isolation entry is invalid or not canonical";
    const char* occupation = "occupation entry is invalid or not canonical";
    struct Case {
        const char* name;
        std::function<void(SimulationState&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"more isolations than units",
         [](SimulationState& s) {
             // Unit 22 does not exist either, but the message is about the count, which is checked
             // before any entry.
             s.isolations() = {{20, 1}, {21, 1}, {22, 1}};
         },
         "isolation count exceeds the formations or the stream"},
        {"isolated unit 0",
         [](SimulationState& s) {
             s.isolations() = {{0, 1}};
         },
         isolation},
        {"isolations out of order",
         [](SimulationState& s) {
             s.isolations() = {{21, 1}, {20, 1}};
         },
         isolation},
        {"isolated twice",
         [](SimulationState& s) {
             // The turns differ, so these are not equal records. The repeated unit id alone breaks
             // the strict order.
             s.isolations() = {{21, 1}, {21, 2}};
         },
         isolation},
        {"isolated stranger",
         [](SimulationState& s) {
             s.isolations() = {{22, 1}};
         },
         isolation},
        {"no turns isolated", [](SimulationState& s) { s.isolations()[0].turnsIsolated = 0; }, isolation},
        {"61 turns isolated", [](SimulationState& s) { s.isolations()[0].turnsIsolated = 61; }, isolation},
        {"60 turns isolated", [](SimulationState& s) { s.isolations()[0].turnsIsolated = 60; }, ""},
        {"more occupations than settlements",
         [](SimulationState& s) {
             // Three entries for two settlements are refused by count, before the unknown
             // settlement 12 is reached.
             s.occupations() = {{10, 2, 1, 1}, {11, 1, 1, 1}, {12, 1, 1, 1}};
         },
         "occupation count exceeds the settlements or the stream"},
        {"occupied settlement 0", [](SimulationState& s) { s.occupations()[0].settlement = 0; }, occupation},
        {"occupied twice",
         [](SimulationState& s) {
             s.occupations() = {{11, 1, 1, 1}, {11, 1, 1, 1}};
         },
         occupation},
        {"occupations out of order",
         [](SimulationState& s) {
             // Each entry is valid by itself, since 10 and 11 name the other side as previous
             // owner. Only their order is wrong.
             s.occupations() = {{11, 1, 1, 1}, {10, 2, 1, 1}};
         },
         occupation},
        {"unknown settlement", [](SimulationState& s) { s.occupations()[0].settlement = 12; }, occupation},
        {"previous owner unknown", [](SimulationState& s) { s.occupations()[0].previousOwner = 3; },
         occupation},
        {"previous owner is the owner", [](SimulationState& s) { s.occupations()[0].previousOwner = 2; },
         occupation},
        {"captured after this turn", [](SimulationState& s) { s.occupations()[0].capturedTurn = 31; },
         occupation},
        {"captured this turn", [](SimulationState& s) { s.occupations()[0].capturedTurn = 30; }, ""},
        {"no recovery turns", [](SimulationState& s) { s.occupations()[0].recoveryTurns = 0; }, occupation},
        {"nine recovery turns", [](SimulationState& s) { s.occupations()[0].recoveryTurns = 9; }, occupation},
        {"eight recovery turns", [](SimulationState& s) { s.occupations()[0].recoveryTurns = 8; }, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codec.error(with(c.change)), c.message) << c.name;
    }
}

TEST(OccupationBlock, CountsAreWeighedAgainstTheBytesLeft) {
    const SimulationState state = with([](SimulationState& s) { s.isolations() = {{20, 1}, {21, 1}}; });
    Bytes bytes = codec.bytes(state);
    // Two isolations claimed, one present: the count is refused before anything is read.
    bytes.resize(8 + 9);
    EXPECT_EQ(codec.error(state, bytes), "isolation count exceeds the formations or the stream");

    Bytes occupations = codec.bytes(skirmishState());
    // One byte less leaves 24 for the 25-byte occupation, so its count of one no longer fits.
    occupations.pop_back();
    EXPECT_EQ(codec.error(skirmishState(), occupations),
              "occupation count exceeds the settlements or the stream");

    Bytes hostile = codec.bytes(skirmishState());
    // Multiplying this count by the record size would wrap around in 64 bits, so it must be
    // refused without relying on that product.
    patchU64(hostile, 0, UINT64_MAX);
    EXPECT_EQ(codec.error(skirmishState(), hostile), "isolation count exceeds the formations or the stream");
}

TEST(OccupationBlock, TruncationsAndCorruptionsRaiseOnlySerializationErrors) {
    const SimulationState state = skirmishState();
    // The decoded state is dropped, because the sweep is about what reading damaged bytes may
    // raise, not about the values read.
    sweepTruncationsAndByteChanges(codec.bytes(state), [&](const Bytes& b) { codec.readInto(state, b); });
}

} // namespace
} // namespace tavro::test
