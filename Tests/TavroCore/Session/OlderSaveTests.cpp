/*
 * Writes campaigns in older save formats, loads them, and checks that the session ends up holding
 * the same history at the current versions. A load first checks the old history against its own
 * hashes, then replays it in a temporary campaign, and the handle takes the result if both passes
 * succeed. Faults and cancellation must therefore leave the handle's campaign as it was. The
 * failure tests alter or interrupt one shared image, while the first test walks the accepted
 * version pairs.
 */
#include "Codec/StateVersions.h"
#include "Foundation/Fnv1a64.h"
#include "Foundation/SerializationError.h"
#include "Session/SaveFixtures.h"
#include "Support/SaveImages.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::test {
namespace {

// A short campaign at the newest rules revision that the pair's state version could hold.
std::vector<Command> olderHistory(std::uint32_t stateVersion) {
    // The revision has to fit the state version being written, so it is looked up from that
    // version. The lookup is dereferenced directly, so the argument must be a version that has a
    // maximum revision.
    MatchRules rules = kSessionRules;
    rules.gameplayRevision = *maxGameplayRevisionForTarget(stateVersion);
    return {generateWorld(6), setupSkirmish(CivilizationKind::Persia, rules), endTurn(), endTurn()};
}

// Joining code and text lets one comparison fix both, as in "6 Loading cancelled. ...".
std::string outcomeOf(const SessionStatus& status) {
    return std::to_string(status.code) + " " + std::string(status.text());
}

TEST(OlderSave, EveryOlderPairLoadsAndIsCapturedAgainAtTheCurrentVersions) {
    for (const SaveVersionPair& pair : kAcceptedSaveVersionPairs) {
        // The current pair needs no migration, so it would not take the path under test.
        if (isCurrentSaveVersionPair(pair.stateVersion, pair.commandVersion)) {
            continue;
        }
        const std::string name =
            std::to_string(pair.stateVersion) + "/" + std::to_string(pair.commandVersion);
        const std::vector<Command> history = olderHistory(pair.stateVersion);
        const std::vector<std::uint8_t> older =
            writeOlderSave(kSessionSeed, history, pair.stateVersion, pair.commandVersion, "Older");
        SaveMetadata probed;
        ASSERT_EQ(probeSave(older, probed).code, 0) << name;

        CampaignSession handle;
        SaveMetadata loaded;
        // Starts with one byte so that the emptiness check below shows that the load clears the
        // caller's buffer.
        std::vector<std::uint8_t> payload{5};
        ProgressLog progress;
        const SessionStatus status =
            handle.loadVerifiedSave(older, loaded, payload, &ProgressLog::record, &progress);
        ASSERT_EQ(status.code, 0) << name << ": " << status.text();
        EXPECT_TRUE(payload.empty()) << name;
        EXPECT_EQ(loaded.stateHash, hashOf(handle)) << name;
        // The loaded hash belongs to the migrated state and the probed one to the bytes in the old
        // file, so they may differ. The hash has been checked on its own above; copying it over
        // lets the remaining metadata be compared in one go.
        loaded.stateHash = probed.stateHash;
        EXPECT_EQ(loaded, probed) << name;
        // The older pass reports no progress; the replay in the temporary campaign does.
        ASSERT_EQ(progress.calls.size(), 2 * history.size() + 1) << name;
        // With the four commands of this history there are nine calls. Index 3, the last of the
        // first four, still reports 0 of 4; the other five belong to the replay, which ends at 4
        // of 4.
        EXPECT_EQ(progress.calls[history.size() - 1],
                  std::make_pair(std::uint64_t{0}, std::uint64_t{history.size()}));
        EXPECT_EQ(progress.calls.back(),
                  std::make_pair(std::uint64_t{history.size()}, std::uint64_t{history.size()}));

        // Capturing again shows what the handle really holds after the load: current versions,
        // unchanged commands, and one boundary for each of the two ends of turn, the last carrying
        // the present state hash.
        const SaveFrame recaptured = readSaveFrame(captured(handle, SaveRequest{"Older", "", 0, {}}));
        EXPECT_EQ(recaptured.stateVersion, 43u) << name;
        EXPECT_EQ(recaptured.commandVersion, 38u) << name;
        const ReplayRecord record = readReplayRecord(recaptured.replayBlock);
        EXPECT_EQ(record.commands, history) << name;
        ASSERT_EQ(record.boundaries.size(), 2u) << name;
        EXPECT_EQ(record.boundaries.back().stateHash, hashOf(handle)) << name;
        SessionReplayCheck check;
        ASSERT_EQ(handle.verifyReplay(check), kSessionDone);
        EXPECT_EQ(check.mismatch, 0) << name;
    }
}

// Built on the first call and shared by the tests after that. It is returned as const, so a test
// that wants a damaged save parses it into a frame of its own.
const std::vector<std::uint8_t>& olderImage() {
    static const std::vector<std::uint8_t> image =
        writeOlderSave(kSessionSeed, olderHistory(42), 42, 37, "Older");
    return image;
}

TEST(OlderSave, AHistoryThatMissesItsOwnBoundariesOrStateIsADataFault) {
    SaveFrame boundary = readSaveFrame(olderImage());
    ReplayRecord record = readReplayRecord(boundary.replayBlock);
    // The record stays well formed and its first boundary still matches, so the fault shows up
    // when the second turn is replayed and hashed.
    ++record.boundaries[1].stateHash;
    boundary.replayBlock = writeReplayRecord(record);

    // The state block of one turn earlier, with its hash, against the history of two turns.
    std::vector<Command> shorter = olderHistory(42);
    shorter.pop_back();
    SaveFrame state = readSaveFrame(olderImage());
    state.stateBlock = readSaveFrame(writeOlderSave(kSessionSeed, shorter, 42, 37, "Older")).stateBlock;
    // The hash is recomputed so that the metadata agrees with the swapped block. What remains
    // wrong is the disagreement between the block and the replayed history.
    state.metadata.stateHash = fnv1a64(state.stateBlock);

    const struct {
        // A reference, so both frames have to outlive the table.
        const SaveFrame& frame;
        std::string outcome;
    } cases[] = {
        {boundary, "3 Retained campaign history failed boundary verification."},
        {state, "3 Retained campaign history does not reproduce its saved state."},
    };
    for (const auto& row : cases) {
        // The handle already holds a different campaign, which gives the refused load something to
        // preserve; the hash comparison at the end of the loop checks it.
        CampaignSession handle = startedSession(5);
        const std::uint64_t before = hashOf(handle);
        SaveMetadata metadata;
        std::vector<std::uint8_t> payload;
        EXPECT_EQ(outcomeOf(handle.loadVerifiedSave(writeSaveFrame(row.frame), metadata, payload, nullptr,
                                                    nullptr)),
                  row.outcome);
        EXPECT_EQ(hashOf(handle), before);
    }
}

TEST(OlderSave, ACancelledPassLeavesTheContentsAndTheRecordAsTheyWere) {
    SaveContents contents = readSaveHeader(olderImage());
    ReplayRecord record = readReplayRecord(contents.replayBlock);
    const std::vector<std::uint8_t> stateBlock = contents.stateBlock;
    const std::vector<TurnBoundary> boundaries = record.boundaries;
    ProgressLog progress;
    // Calls are counted from zero: cancelling at call 2 allows calls 0, 1 and 2, hence the three
    // recorded, and nothing is reported after the refusal.
    progress.cancelAtCall = 2;
    EXPECT_FALSE(verifyRetainedHistory(contents, record, &ProgressLog::record, &progress));
    EXPECT_EQ(progress.calls.size(), 3u);
    EXPECT_EQ(contents.stateBlock, stateBlock);
    EXPECT_EQ(record.boundaries, boundaries);
    EXPECT_EQ(record.commandStreamVersion, 37u);

    CampaignSession handle = startedSession(5);
    const std::uint64_t before = hashOf(handle);
    SaveMetadata metadata;
    std::vector<std::uint8_t> payload;
    // The same log is used again, so the calls of the first pass must be cleared before call 0 can
    // mean the first call of this load.
    progress = ProgressLog{};
    progress.cancelAtCall = 0;
    EXPECT_EQ(
        outcomeOf(handle.loadVerifiedSave(olderImage(), metadata, payload, &ProgressLog::record, &progress)),
        "6 Loading cancelled. Your current campaign is unchanged.");
    EXPECT_EQ(hashOf(handle), before);
}

TEST(OlderSave, AMigratedHistoryCarriesTheCurrentHashes) {
    SaveContents contents = readSaveHeader(olderImage());
    ReplayRecord record = readReplayRecord(contents.replayBlock);
    // The check works in place: on success it replaces the state block, the metadata hash, the
    // replay block and the record's boundaries and version. The lines below compare these with one
    // another, since a partial update would leave a save that fails its own verification.
    ASSERT_TRUE(verifyRetainedHistory(contents, record, nullptr, nullptr));
    const SimulationState migrated = SimulationState::readCanonical(contents.stateBlock);
    EXPECT_EQ(contents.metadata.stateHash, migrated.canonicalHash());
    EXPECT_EQ(record.commandStreamVersion, 38u);
    EXPECT_EQ(readReplayRecord(contents.replayBlock).boundaries, record.boundaries);
    EXPECT_EQ(record.boundaries.back().stateHash, migrated.canonicalHash());
    // The untouched image must carry a different hash. If the two were equal, the checks above
    // would pass even when no boundary had been hashed again.
    EXPECT_NE(readReplayRecord(readSaveHeader(olderImage()).replayBlock).boundaries.back().stateHash,
              migrated.canonicalHash());
}

} // namespace
} // namespace tavro::test
