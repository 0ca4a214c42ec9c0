/*
 * Checks the path from a running session to a save image and back to its metadata. Captures are
 * taken from played sessions, probed for their metadata and taken apart into blocks, which are
 * compared with the live session. The refusals are checked with prefilled outputs, to show that a
 * failed capture or probe writes nothing into them.
 */
#include "Foundation/Fnv1a64.h"
#include "Session/CampaignSessionState.h"
#include "Session/SaveFixtures.h"
#include "Support/SaveImages.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

TEST(SaveCapture, RefusesWithoutACampaignAndBeforeTheMatchIsSetUp) {
    // These three bytes must survive every refusal below; the last check of the test compares
    // them.
    std::vector<std::uint8_t> image{1, 2, 3};
    const CampaignSession empty;
    SessionStatus status = empty.captureSave(saveRequest(), image);
    EXPECT_EQ(status.code, 2);
    EXPECT_EQ(status.text(), "No campaign is running.");

    CampaignSession created;
    ASSERT_EQ(created.create(kSessionSeed, 16), kSessionDone);
    status = created.captureSave(saveRequest(), image);
    EXPECT_EQ(status.code, 2);
    EXPECT_EQ(status.text(), "Start a campaign before saving.");
    // A generated world alone is not enough: the refusal stays the same until a match is set up.
    commit(created, generateWorld(6));
    EXPECT_EQ(created.captureSave(saveRequest(), image).text(), "Start a campaign before saving.");
    EXPECT_EQ(image, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(SaveCapture, DescribesTheCampaignAndLeavesTheSessionAlone) {
    const CampaignSession session = playedSession(2);
    const std::uint64_t hash = hashOf(session);
    std::vector<std::uint8_t> image;
    const SessionStatus status = session.captureSave(saveRequest(), image);
    ASSERT_EQ(status.code, 0);
    EXPECT_EQ(status.text(), "Campaign saved.");
    EXPECT_EQ(hashOf(session), hash);

    SaveMetadata metadata;
    const SessionStatus probed = probeSave(image, metadata);
    ASSERT_EQ(probed.code, 0);
    EXPECT_EQ(probed.text(), "Ready to verify and load.");
    EXPECT_EQ(metadata.name, "Marathon");
    EXPECT_EQ(metadata.title, "Tavro Saga test build");
    EXPECT_EQ(metadata.creationTime, 1766000000u);
    EXPECT_EQ(metadata.seed, kSessionSeed);
    EXPECT_EQ(metadata.turn, 2u);
    EXPECT_EQ(metadata.stateHash, hash);
    // World generation, match setup and two ended turns make 4 commands, while only the ended
    // turns count for the turn number.
    EXPECT_EQ(metadata.commandCount, 4u);
    EXPECT_EQ(metadata.player, kSessionPlayer);
    EXPECT_EQ(metadata.civilization, static_cast<std::uint8_t>(CivilizationKind::Greece));
    EXPECT_EQ(metadata.difficulty, 2);
    EXPECT_EQ(metadata.worldMap, 1);
    EXPECT_FALSE(metadata.continuation);
    EXPECT_EQ(metadata.rules, kSessionRules);

    const SaveFrame frame = readSaveFrame(image);
    EXPECT_EQ(frame.stateBlock, session.state()->stateBytes());
    EXPECT_EQ(frame.payloadBlock, saveRequest().payload);
    const ReplayRecord record = readReplayRecord(frame.replayBlock);
    EXPECT_EQ(record.commands, session.state()->commands.oldestFirst("incomplete"));
    EXPECT_EQ(record.boundaries.size(), 2u);
    // Nothing is committed after the last ended turn, so the hash at its boundary is also the hash
    // of the saved state.
    EXPECT_EQ(record.boundaries.back().stateHash, hash);
}

TEST(SaveCapture, ALimitOfTheRequestIsTheWritersRefusal) {
    SaveRequest request = saveRequest();
    // An empty name breaks the writer's limit, and the session passes that refusal on with its
    // code and text.
    request.name.clear();
    std::vector<std::uint8_t> image;
    const SessionStatus status = playedSession(0).captureSave(request, image);
    EXPECT_EQ(status.code, 2);
    EXPECT_EQ(status.text(), "Save name or data exceeds its supported limit.");
}

TEST(SaveProbe, AnswersEveryReaderOutcomeWithItsCodeAndLeavesTheMetadataAlone) {
    const std::vector<std::uint8_t> image = captured(playedSession(1));
    std::vector<std::uint8_t> laterVersion = image;
    // The image is sealed again after the edit; otherwise the checksum would be refused first and
    // the version never judged.
    laterVersion[8] = 2;
    resealSave(laterVersion);
    std::vector<std::uint8_t> damaged = image;
    // Left unsealed on purpose, so that the flipped bit is met as a checksum failure.
    damaged[damaged.size() / 2] ^= 0x40;
    const struct {
        std::vector<std::uint8_t> image;
        std::uint8_t code;
        std::string_view text;
    } cases[] = {
        {laterVersion, 4,
         "This save uses a different save, state or rules format. Open it with its original game build."},
        {damaged, 3, "Save checksum failed. The file is incomplete or damaged."},
        {{image.begin(), image.begin() + 39}, 3, "Save is truncated or exceeds the supported size."},
    };
    for (const auto& row : cases) {
        SaveMetadata metadata;
        // A marker in the caller's metadata: a probe that filled it before refusing would
        // overwrite the name.
        metadata.name = "untouched";
        const SessionStatus status = probeSave(row.image, metadata);
        EXPECT_EQ(status.code, row.code);
        EXPECT_EQ(status.text(), row.text);
        EXPECT_EQ(metadata.name, "untouched");
    }
}

} // namespace
} // namespace tavro::test
