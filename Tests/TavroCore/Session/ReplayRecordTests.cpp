/*
 * Checks the stored form of a campaign, its seed, commands and one hash per completed turn, and
 * the replay that proves it. A record is written to bytes, read back, and run through a new
 * simulation whose boundaries are compared with the stored ones in order. The result is either the
 * final state or the first divergence with its position. Records come from real short campaigns
 * and are then damaged in one place, so each failure has a single cause. The last test covers the
 * shared list type in which a session keeps its commands and boundaries.
 */
#include "SessionFixtures.h"

#include "Commands/CommandStream.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/Fnv1a64.h"
#include "Foundation/SerializationError.h"
#include "Session/CampaignSessionState.h"
#include "Session/PersistentHistory.h"
#include "Session/ReplayRecord.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

// Returns the message of a refused read, or an empty string if the bytes were accepted. Other
// exception types pass through and fail the test.
std::string readError(const std::vector<std::uint8_t>& bytes) {
    try {
        readReplayRecord(bytes);
    } catch (const SerializationError& error) {
        return error.what();
    }
    return {};
}

// The record of a short campaign: a world, the match and three ends of turn.
ReplayRecord threeTurnRecord() {
    SimulationState state(test::kSessionSeed);
    ReplayRecord record;
    record.seed = test::kSessionSeed;
    record.commands = {test::generateWorld(14), test::setupMatch(), test::endTurn(), test::endTurn(),
                       test::endTurn()};
    for (const Command& command : record.commands) {
        // The commands are run through a simulation so that the boundaries are the ones it
        // recorded, which is what a later replay must reproduce.
        state.applyCommand(command);
    }
    record.boundaries = state.turnBoundaries();
    return record;
}

TEST(ReplayRecord, TheEmptyRecordIsFortyBytesAndVerifiesToTheFreshState) {
    const ReplayRecord empty{.seed = 77};
    const std::vector<std::uint8_t> bytes = writeReplayRecord(empty);
    // The size is 4 bytes of version, 8 of seed, 8 of stream length, a stream of 12 (version 4,
    // count 8) and 8 of boundary count: 4 + 8 + 8 + 12 + 8 = 40.
    EXPECT_EQ(bytes.size(), 40u);
    const ReplayRecord read = readReplayRecord(bytes);
    EXPECT_EQ(read.seed, 77u);
    EXPECT_EQ(read.commandStreamVersion, kCurrentCommandStreamVersion);
    const ReplayVerification verification = verifyReplayRecord(read);
    ASSERT_TRUE(std::holds_alternative<ReplaySuccess>(verification));
    EXPECT_EQ(std::get<ReplaySuccess>(verification).finalStateBytes, SimulationState(77).writeCanonical());
}

TEST(ReplayRecord, ARecordReadsBackAsItWasWritten) {
    const ReplayRecord record = threeTurnRecord();
    const ReplayRecord read = readReplayRecord(writeReplayRecord(record));
    EXPECT_EQ(read.commands, record.commands);
    EXPECT_EQ(read.boundaries, record.boundaries);
    EXPECT_TRUE(std::holds_alternative<ReplaySuccess>(verifyReplayRecord(read)));
}

TEST(ReplayRecord, TheCommandCountIsReadWithoutDecodingACommand) {
    const ReplayRecord record = threeTurnRecord();
    EXPECT_EQ(readReplayCommandCount(writeReplayRecord(record)), record.commands.size());

    // A stream declaring far more commands than it holds: the count is what it says.
    CanonicalWriter writer;
    writer.writeU32(1);
    writer.writeU64(1);
    // The declared stream length of 12 covers just the version and the count that follow, so there
    // is no room for a single command.
    writer.writeU64(12);
    writer.writeU32(kCurrentCommandStreamVersion);
    // Two to the power 62 is the 4611686018427387904 in the message below. The full read must
    // refuse such a count before trying to make room for that many commands.
    writer.writeU64(std::uint64_t{1} << 62);
    const std::vector<std::uint8_t> bytes = writer.take();
    EXPECT_EQ(readReplayCommandCount(bytes), std::uint64_t{1} << 62);
    EXPECT_EQ(readError(bytes),
              "canonical command stream is truncated for command count 4611686018427387904");

    std::vector<std::uint8_t> otherVersion = bytes;
    // The low byte of the version is stored first, so this turns version 1 into 2. Even the quick
    // count has to check the version before it trusts the layout.
    otherVersion[0] = 2;
    EXPECT_THROW(readReplayCommandCount(otherVersion), SerializationError);
}

TEST(ReplayRecord, TheReaderRefusesOtherVersionsAndTruncatedBoundaries) {
    std::vector<std::uint8_t> bytes = writeReplayRecord(ReplayRecord{.seed = 1});
    bytes[0] = 2;
    EXPECT_EQ(readError(bytes), "unsupported replay version 2; expected 1");

    CanonicalWriter writer;
    writer.writeU32(1);
    writer.writeU64(1);
    const std::vector<std::uint8_t> stream = encodeCommandStream({});
    writer.writeU64(stream.size());
    writer.writeBytes(stream);
    writer.writeU64(2);
    std::vector<std::uint8_t> truncated = writer.take();
    // The 31 zero bytes are too few for the two boundaries declared, and the refusal names the
    // count, not a half-read entry.
    truncated.resize(truncated.size() + 31, 0);
    EXPECT_EQ(readError(truncated), "canonical stream is truncated for boundary count 2");
}

TEST(ReplayRecord, EachKindOfDivergenceIsFoundAtItsBoundary) {
    const ReplayRecord record = threeTurnRecord();
    ASSERT_EQ(record.boundaries.size(), 3u);

    ReplayRecord extra = record;
    // The replay now produces a third boundary that the record lacks. It is reported at index 2
    // with an expected hash of 0 and the replayed hash as the actual one.
    extra.boundaries.pop_back();
    const auto extraResult = std::get<ReplayDivergence>(verifyReplayRecord(extra));
    EXPECT_EQ(extraResult,
              (ReplayDivergence{ReplayDivergenceKind::ExtraBoundary, 2, record.boundaries[2].completedTurn, 0,
                                record.boundaries[2].stateHash}));

    ReplayRecord missing = record;
    // Here the record promises a fourth boundary that the replay does not reach, so the roles
    // swap: index 3, expected 1234, actual 0.
    missing.boundaries.push_back(TurnBoundary{9, 1234});
    EXPECT_EQ(std::get<ReplayDivergence>(verifyReplayRecord(missing)),
              (ReplayDivergence{ReplayDivergenceKind::MissingBoundary, 3, 9, 1234, 0}));

    ReplayRecord turn = record;
    // The hash is left correct, so the turn number has to be compared in its own right.
    turn.boundaries[1].completedTurn += 5;
    EXPECT_EQ(std::get<ReplayDivergence>(verifyReplayRecord(turn)).kind, ReplayDivergenceKind::TurnMismatch);

    ReplayRecord hash = record;
    // Flipping one bit in the middle entry gives index 1, so the replay stops at the first bad
    // boundary, although the one after it still matches.
    hash.boundaries[1].stateHash ^= 1;
    EXPECT_EQ(std::get<ReplayDivergence>(verifyReplayRecord(hash)),
              (ReplayDivergence{ReplayDivergenceKind::HashMismatch, 1, record.boundaries[1].completedTurn,
                                record.boundaries[1].stateHash ^ 1, record.boundaries[1].stateHash}));
}

TEST(ReplayRecord, OlderStreamsAcceptTheHashesOfTheirOwnStateVersion) {
    // Stream versions 23 to 37 name the state version whose hashes they may carry. The distance is
    // not constant: 30 gives 36, six more, but 35 gives 40, five more. Version 22 and the current
    // 38 have no such target.
    EXPECT_EQ(legacyBoundaryTarget(22), std::nullopt);
    EXPECT_EQ(legacyBoundaryTarget(23), 29u);
    EXPECT_EQ(legacyBoundaryTarget(30), 36u);
    EXPECT_EQ(legacyBoundaryTarget(33), 39u);
    EXPECT_EQ(legacyBoundaryTarget(35), 40u);
    EXPECT_EQ(legacyBoundaryTarget(36), 41u);
    EXPECT_EQ(legacyBoundaryTarget(37), 42u);
    EXPECT_EQ(legacyBoundaryTarget(38), std::nullopt);

    // A revision-2 campaign as an older build stored it: boundary hashes of state version 36.
    SimulationState state(test::kSessionSeed);
    ReplayRecord record;
    record.seed = test::kSessionSeed;
    record.commandStreamVersion = 30;
    record.commands = {test::generateWorld(10),
                       Command{test::kSessionPlayer, SetupMatchPayload{12, CivilizationKind::Greece, 2,
                                                                       MatchRules{1, 0, 2, 1, 3, 2}}},
                       test::endTurn(), test::endTurn()};
    for (const Command& command : record.commands) {
        state.applyCommand(command);
        // Most commands here complete no turn, so a boundary is added when the simulation's list
        // has grown past the record's. Taking the last entry relies on a command completing at
        // most one turn.
        if (!state.turnBoundaries().empty() && state.turnBoundaries().size() > record.boundaries.size()) {
            record.boundaries.push_back(TurnBoundary{state.turnBoundaries().back().completedTurn,
                                                     fnv1a64(state.writeRetainedCanonical(36))});
        }
    }
    // The old and current hashes must differ, or the acceptance below would not show that the
    // older format was tried.
    ASSERT_NE(record.boundaries[0].stateHash, state.turnBoundaries()[0].stateHash);
    EXPECT_TRUE(std::holds_alternative<ReplaySuccess>(verifyReplayRecord(record)));
    // The same hashes under the current version get no older target to fall back on, so they are
    // refused.
    record.commandStreamVersion = 38;
    EXPECT_EQ(std::get<ReplayDivergence>(verifyReplayRecord(record)).kind,
              ReplayDivergenceKind::HashMismatch);
}

TEST(ReplayRecord, ASessionOf150EndsOfTurnReplaysFromItsRecordOnEveryRun) {
    std::vector<TurnBoundary> firstRun;
    for (int run = 0; run < 2; ++run) {
        CampaignSession session = test::startedSession(14);
        for (int turn = 0; turn < 150; ++turn) {
            ASSERT_EQ(test::commit(session, test::endTurn()).rejected, 0) << turn;
        }
        SessionReplayCheck check;
        ASSERT_EQ(session.verifyReplay(check), kSessionDone);
        EXPECT_EQ(check.mismatch, 0);
        EXPECT_EQ(check.boundaryCount, 150u);

        const CampaignSessionState& held = *session.state();
        // The record is put together from what the session holds and passed through its bytes, so
        // the replay depends on nothing but the stored form.
        ReplayRecord record{held.seed, held.commands.oldestFirst("incomplete"),
                            held.boundaries.oldestFirst("incomplete"), kCurrentCommandStreamVersion};
        const ReplayVerification replayed = verifyReplayRecord(readReplayRecord(writeReplayRecord(record)));
        ASSERT_TRUE(std::holds_alternative<ReplaySuccess>(replayed));
        EXPECT_EQ(std::get<ReplaySuccess>(replayed).finalStateHash, held.stateHash());
        // The first run's boundaries are kept as the reference; the second must match them turn by
        // turn, which shows that equal commands give equal hashes in separate sessions.
        if (run == 0) {
            firstRun = record.boundaries;
        } else {
            EXPECT_EQ(record.boundaries, firstRun);
        }
    }
}

TEST(PersistentHistory, AMillionNodesAreReleasedWithoutDeepRecursion) {
    PersistentHistory<std::uint64_t> history;
    for (std::uint64_t i = 0; i < 1000000; ++i) {
        history = history.with(i);
    }
    PersistentHistory<std::uint64_t> shared = history.with(1000000);
    EXPECT_EQ(shared.count(), 1000001u);
    // Dropping this handle must leave the nodes alone, since the longer history still shares them.
    // The whole chain goes when that one is destroyed at the end of the test, where one nested
    // call per node could exhaust the stack.
    history = PersistentHistory<std::uint64_t>();
    const std::vector<std::uint64_t> values = shared.oldestFirst("incomplete");
    ASSERT_EQ(values.size(), 1000001u);
    EXPECT_EQ(values.front(), 0u);
    EXPECT_EQ(values.back(), 1000000u);
}

} // namespace
} // namespace tavro
