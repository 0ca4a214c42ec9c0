#include "Foundation/Fnv1a64.h"
#include "Session/CampaignSessionState.h"
#include "Session/SaveFixtures.h"
#include "Session/SessionQueryAccess.h"
#include "Support/SaveImages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

namespace tavro::test {
namespace {

struct LoadResult {
    SessionStatus status;
    SaveMetadata metadata;
    std::vector<std::uint8_t> payload;
    ProgressLog progress;
};

LoadResult loadInto(CampaignSession& handle, std::span<const std::uint8_t> image,
                    std::uint64_t cancelAtCall = UINT64_MAX) {
    LoadResult result;
    result.metadata.name = "untouched";
    result.payload = {1};
    result.progress.cancelAtCall = cancelAtCall;
    result.status = handle.loadVerifiedSave(image, result.metadata, result.payload, &ProgressLog::record,
                                            &result.progress);
    return result;
}

// A handle holding another campaign, to show what a refused load leaves in place.
CampaignSession bystander() {
    return startedSession(5);
}

// The image with its replay record edited and the file sealed again.
std::vector<std::uint8_t> withRecord(std::span<const std::uint8_t> image,
                                     const std::function<void(ReplayRecord&)>& edit) {
    SaveFrame frame = readSaveFrame(image);
    ReplayRecord record = readReplayRecord(frame.replayBlock);
    edit(record);
    frame.replayBlock = writeReplayRecord(record);
    return writeSaveFrame(frame);
}

TEST(VerifiedLoad, ACapturedCampaignLoadsAndRecapturesByteForByte) {
    const CampaignSession original = playedSession(3);
    const std::vector<std::uint8_t> image = captured(original);
    CampaignSession handle = bystander();
    const LoadResult result = loadInto(handle, image);
    ASSERT_EQ(result.status.code, 0) << result.status.text();
    EXPECT_EQ(result.status.text(), "Campaign verified and loaded.");
    EXPECT_EQ(hashOf(handle), hashOf(original));
    EXPECT_EQ(result.payload, saveRequest().payload);
    SaveMetadata probed;
    ASSERT_EQ(probeSave(image, probed).code, 0);
    EXPECT_EQ(result.metadata, probed);
    EXPECT_EQ(captured(handle), image);
    SessionReplayCheck check;
    ASSERT_EQ(handle.verifyReplay(check), kSessionDone);
    EXPECT_EQ(check.mismatch, 0);
    EXPECT_EQ(check.boundaryCount, 3u);

    // Asked before each of the five commands and once at the end.
    const std::uint64_t total = 5;
    ASSERT_EQ(result.progress.calls.size(), total + 1);
    for (std::uint64_t i = 0; i <= total; ++i) {
        EXPECT_EQ(result.progress.calls[i], std::make_pair(i, total));
    }
}

// The replay keeps only the last command's snapshot and encoding, and the loaded campaign holds all that the
// played one held: its state and decode, its snapshot, its event window and the records beside them.
TEST(VerifiedLoad, TheLoadedCampaignHoldsWhatThePlayedOneHeld) {
    const CampaignSession original = playedSession(4);
    CampaignSession handle;
    ASSERT_EQ(loadInto(handle, captured(original)).status.code, 0);
    const CampaignSessionState& played = *original.state();
    const CampaignSessionState& loaded = *handle.state();
    EXPECT_EQ(loaded.stateBytes(), played.stateBytes());
    EXPECT_EQ(loaded.stateHash(), fnv1a64(loaded.stateBytes()));
    EXPECT_EQ(loaded.stateHash(), played.stateHash());
    ASSERT_NE(loaded.decoded, nullptr);
    EXPECT_EQ(decodeSessionState(loaded).writeCanonical(), loaded.stateBytes());
    EXPECT_EQ(loaded.playerPolity, played.playerPolity);
    EXPECT_TRUE(heldSnapshot(loaded) == heldSnapshot(played));
    EXPECT_FALSE(loaded.retainedEvents().empty())
        << "the world's and the setup's events, made in the history alone";
    EXPECT_TRUE(std::ranges::equal(loaded.retainedEvents(), played.retainedEvents()));
    EXPECT_EQ(loaded.oldestEventSequence, played.oldestEventSequence);
    EXPECT_EQ(loaded.nextEventSequence, played.nextEventSequence);
    EXPECT_EQ(loaded.warfareFeedback, played.warfareFeedback);
    EXPECT_EQ(loaded.retainedSettlements, played.retainedSettlements);
    EXPECT_EQ(loaded.commands.count(), played.commands.count());
    EXPECT_EQ(loaded.boundaries.oldestFirst("boundaries"), played.boundaries.oldestFirst("boundaries"));
}

TEST(VerifiedLoad, LoadsIntoAnEmptyHandleWithoutACallback) {
    const std::vector<std::uint8_t> image = captured(playedSession(1));
    CampaignSession handle;
    SaveMetadata metadata;
    std::vector<std::uint8_t> payload;
    EXPECT_EQ(handle.loadVerifiedSave(image, metadata, payload, nullptr, nullptr).code, 0);
    EXPECT_EQ(captured(handle), image);
}

struct RefusedLoad {
    const char* name;
    std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>&)> image;
    std::uint64_t cancelAtCall;
    std::uint8_t code;
    std::string_view text;
    std::size_t progressCalls;
};

TEST(VerifiedLoad, EveryRefusalLeavesTheHandleAndTheOutRecordsAsTheyWere) {
    const std::string_view disagree = "Save history and campaign metadata disagree.";
    const std::string_view differs =
        "The saved command history does not reproduce this campaign. The current campaign is unchanged.";
    const std::string_view cancelled = "Loading cancelled. Your current campaign is unchanged.";
    const auto same = [](const std::vector<std::uint8_t>& image) { return image; };
    const RefusedLoad cases[] = {
        {"cancelled at once", same, 0, 6, cancelled, 1},
        {"cancelled at the third command", same, 2, 6, cancelled, 3},
        {"cancelled after the comparison", same, 5, 6, cancelled, 6},
        {"metadata counting one command more",
         [](const auto& image) {
             SaveFrame frame = readSaveFrame(image);
             ++frame.metadata.commandCount;
             return writeSaveFrame(frame);
         },
         UINT64_MAX, 5, disagree, 0},
        {"a stream declaring a huge count",
         [](const auto& image) {
             SaveFrame frame = readSaveFrame(image);
             // replay version, seed and stream byte count, then the stream's version
             storeLittleEndian<std::uint64_t>(frame.replayBlock.data() + 24, std::uint64_t{1} << 60);
             return writeSaveFrame(frame);
         },
         UINT64_MAX, 5, disagree, 0},
        {"another seed",
         [](const auto& image) { return withRecord(image, [](ReplayRecord& r) { ++r.seed; }); }, UINT64_MAX,
         5, disagree, 0},
        {"a frame naming an older stream version than its history's",
         [](const auto& image) {
             SaveFrame frame = readSaveFrame(image);
             storeLittleEndian<std::uint32_t>(frame.stateBlock.data(), 42);
             frame.metadata.stateHash = fnv1a64(frame.stateBlock);
             frame.stateVersion = 42;
             frame.commandVersion = 37;
             return writeSaveFrame(frame);
         },
         UINT64_MAX, 5, disagree, 0},
        {"one end of turn swapped for a rest",
         [](const auto& image) {
             return withRecord(image, [](ReplayRecord& r) {
                 r.commands[3] = Command{kSessionPlayer, RestPayload{77}};
             });
         },
         UINT64_MAX, 5, differs, 5},
        // A small file whose history would build a world far larger than the one it holds: refused
        // before the first command replays.
        {"a first world of radius 512",
         [](const auto& image) {
             return withRecord(image,
                               [](ReplayRecord& r) { r.commands[0] = generateWorld(kMaxWorldRadius); });
         },
         UINT64_MAX, 5, differs, 0},
        {"a first world of another seed",
         [](const auto& image) {
             return withRecord(image, [](ReplayRecord& r) {
                 r.commands[0] = Command{kBootstrapIssuer, GenerateWorldPayload{6, kSessionSeed + 1, 2}};
             });
         },
         UINT64_MAX, 5, differs, 0},
        {"a match set up under other rules",
         [](const auto& image) {
             return withRecord(image, [](ReplayRecord& r) {
                 MatchRules rules = kSessionRules;
                 rules.turnLimit = 250;
                 r.commands[1] = setupSkirmish(CivilizationKind::Greece, rules);
             });
         },
         UINT64_MAX, 5, differs, 0},
        {"a boundary hash changed",
         [](const auto& image) {
             return withRecord(image, [](ReplayRecord& r) { ++r.boundaries[0].stateHash; });
         },
         UINT64_MAX, 5, differs, 5},
        {"a truncated replay record",
         [](const auto& image) {
             SaveFrame frame = readSaveFrame(image);
             frame.replayBlock.resize(frame.replayBlock.size() - 1);
             return writeSaveFrame(frame);
         },
         UINT64_MAX, 3, "", 0},
        {"another save version",
         [](const auto& image) {
             SaveFrame frame = readSaveFrame(image);
             frame.saveVersion = 2;
             return writeSaveFrame(frame);
         },
         UINT64_MAX, 4, "This save requires a different game format. Your current campaign is unchanged.", 0},
    };
    const std::vector<std::uint8_t> image = captured(playedSession(3));
    for (const RefusedLoad& row : cases) {
        CampaignSession handle = bystander();
        const std::uint64_t before = hashOf(handle);
        const LoadResult result = loadInto(handle, row.image(image), row.cancelAtCall);
        EXPECT_EQ(result.status.code, row.code) << row.name << ": " << result.status.text();
        if (!row.text.empty()) {
            EXPECT_EQ(result.status.text(), row.text) << row.name;
        }
        EXPECT_EQ(result.progress.calls.size(), row.progressCalls) << row.name;
        EXPECT_EQ(hashOf(handle), before) << row.name;
        EXPECT_EQ(result.metadata.name, "untouched") << row.name;
        EXPECT_EQ(result.payload, std::vector<std::uint8_t>{1}) << row.name;
    }
}

TEST(VerifiedLoad, ADataFaultCarriesTheReadersOwnMessage) {
    SaveFrame frame = readSaveFrame(captured(playedSession(1)));
    frame.replayBlock.resize(frame.replayBlock.size() - 1);
    CampaignSession handle;
    const LoadResult result = loadInto(handle, writeSaveFrame(frame));
    EXPECT_EQ(result.status.code, 3);
    EXPECT_EQ(result.status.text(), "canonical stream is truncated for boundary count 1");
    EXPECT_FALSE(handle.isValid());
}

} // namespace
} // namespace tavro::test
