/*
 * Checks the listing of a save folder: which files get a row, in what order, and what a row says
 * when its save cannot be loaded. The tests put small images into a scoped folder, adjust their
 * times, bytes or sizes, then compare the entries from ListCampaignSaves. One test holds a
 * background autosave in the middle of its rename to show that a listing waits for the writer.
 */
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Session/TavroSaveListing.h"
#include "TavroSaga/Storage/TavroSaveFileWriting.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Storage/TavroSaveSentences.h"
#include "TavroSaga/Storage/TavroSaveWriter.h"

#include "TavroSaga/Support/HeldFileMove.h"
#include "TavroSaga/Support/SaveFolderScope.h"

#include "Platform/Base/FaultInjectingFileSystem.h"
#include "Platform/Base/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

namespace tavro::saga {
namespace {

using test::FSaveFolderScope;
using test::MakeProbeCleanImage;

// Sets the file time explicitly, because files written moments apart would not give a dependable
// order. A failed ASSERT here ends this helper, not the calling test.
void Touch(const FSaveFolderScope& Scope, std::string_view Identifier, std::int64_t Seconds) {
    platform::LocalFileSystem Files;
    ASSERT_TRUE(Files.setLastWriteTime(Scope.PathOf(Identifier), platform::UtcTime{Seconds, 0}));
}

// Keeps the order of the entries, which the sorting test depends on.
std::vector<std::string> IdentifiersOf(const std::vector<FTavroSaveListEntry>& Entries) {
    std::vector<std::string> Identifiers;
    for (const FTavroSaveListEntry& Entry : Entries) {
        Identifiers.push_back(Entry.Identifier);
    }
    return Identifiers;
}

TEST(SaveListing, AListingDuringAWriteWaitsForItAndSeesTheRotationWhole) {
    FSaveFolderScope Scope;
    Scope.Put("autosave", MakeProbeCleanImage(1));
    test::FHeldFileMove Held;
    platform::LocalFileSystem Local;
    platform::FaultInjectingFileSystem Holding(Local);
    // The hook runs in the writer's thread just before a rename and blocks there, which freezes
    // the autosave halfway through its rotation.
    Holding.faults.beforeRename = [&Held] { Held.Hold(); };
    platform::setFileSystemForTesting(&Holding);
    std::string Error;
    bool bWritten = false;
    // The job refers to locals of this test, so it has to finish before they go out of scope;
    // waiting for the listing below ensures that.
    SaveWriter().Submit([&] { bWritten = WriteAutosave(MakeProbeCleanImage(2), Error, Scope.Folder()); });
    // Without this wait the listing could start before the write had reached its rename, and would
    // prove nothing.
    Held.AwaitMover();

    std::future<std::vector<FTavroSaveListEntry>> Listed =
        std::async(std::launch::async, [&] { return ListCampaignSaves(Scope.Folder()); });
    // Still no result after 50 ms means the listing is waiting for the held write.
    EXPECT_EQ(Listed.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    // Must come before get(): the listing waits for the write and the write waits for this
    // release, so the other order would hang.
    Held.Release();
    const std::vector<FTavroSaveListEntry> Entries = Listed.get();
    // Restored only after the listing has returned, when the write no longer needs the injected
    // file system.
    platform::setFileSystemForTesting(nullptr);
    EXPECT_TRUE(bWritten) << Error;
    std::vector<std::string> Identifiers = IdentifiersOf(Entries);
    // Sorted by name because the order of the two files is not the subject here; both must be
    // present after the rotation.
    std::sort(Identifiers.begin(), Identifiers.end());
    EXPECT_EQ(Identifiers, (std::vector<std::string>{"autosave", "autosave-previous"}));
}

TEST(SaveListing, NewestFileFirstThenLaterCreationThenIdentifier) {
    FSaveFolderScope Scope;
    // The first argument is the turn and the second the creation time, as the metadata checks in
    // this file show.
    Scope.Put("campaign-b", MakeProbeCleanImage(1, 100));
    Scope.Put("campaign-a", MakeProbeCleanImage(2, 100));
    Scope.Put("campaign-9", MakeProbeCleanImage(3, 100));
    Scope.Put("autosave", MakeProbeCleanImage(4, 50));
    Scope.Put("before-storm", MakeProbeCleanImage(5, 400));
    Scope.Put("autosave-previous", MakeProbeCleanImage(6, 1));
    // Five files tie on file time, so creation time decides: before-storm (400) leads and autosave
    // (50) comes last. The three at 100 fall back to the identifier, where '9' sorts before 'a'
    // and 'b'.
    for (const char* Tied : {"campaign-b", "campaign-a", "campaign-9", "autosave", "before-storm"}) {
        Touch(Scope, Tied, 2000000000);
    }
    // Has the oldest creation time, 1, but the newest file time, so its first place proves that
    // file time is compared first.
    Touch(Scope, "autosave-previous", 2100000000);

    const std::vector<FTavroSaveListEntry> Entries = ListCampaignSaves(Scope.Folder());
    EXPECT_EQ(IdentifiersOf(Entries),
              (std::vector<std::string>{"autosave-previous", "before-storm", "campaign-9", "campaign-a",
                                        "campaign-b", "autosave"}));
    ASSERT_FALSE(Entries.empty());
    EXPECT_TRUE(Entries.front().bLoadable);
    EXPECT_EQ(Entries.front().Problem, "");
    EXPECT_EQ(Entries.front().Metadata.turn, 6u);
    EXPECT_EQ(Entries.front().ModifiedTime, (platform::UtcTime{2100000000, 0}.ticksSince1601()));
}

TEST(SaveListing, EachSaveThatCannotBeLoadedSaysWhyAndOddNamesAreLeftOut) {
    FSaveFolderScope Scope;
    Scope.Put("truncated", test::MakeTruncatedImage(1));
    std::vector<std::uint8_t> Unsigned = MakeProbeCleanImage(1);
    // Flipping one bit of the first byte is enough for the file not to be recognised as a save.
    Unsigned.front() ^= 1;
    Scope.Put("unsigned", Unsigned);
    // The listing reads headers only: a damage further on is the verified load's to find.
    std::vector<std::uint8_t> BadChecksum = MakeProbeCleanImage(8);
    BadChecksum.back() ^= 1;
    Scope.Put("bad-checksum", BadChecksum);
    Scope.Put("empty", {});
    // This image and the next differ in the last two rule numbers, and both must get the same
    // edition refusal.
    Scope.Put("era-two", MakeProbeCleanImage(2, 1000, {3, 150, 1, 1, 2, 22}));
    Scope.Put("revision-20", MakeProbeCleanImage(3, 1000, {3, 150, 1, 1, 1, 20}));
    // From here on the files must get no row: capitals in the name, a space, a capitalised
    // extension, and a leftover temporary file.
    Scope.Put("CAMPAIGN-upper", MakeProbeCleanImage(4));
    Scope.Put("with space", MakeProbeCleanImage(5));
    FSaveFolderScope::PutFile(Scope.Folder() + "/upper-extension.TAVROSAVE", MakeProbeCleanImage(7));
    FSaveFolderScope::PutFile(Scope.PathOf("autosave") + ".0123456789abcdef0123456789abcdef.tmp",
                              MakeProbeCleanImage(6));
    struct Expected {
        std::string Identifier;
        std::string Problem;
    };
    const Expected Rows[] = {
        {"truncated", "Save is truncated or exceeds the supported size."},
        {"unsigned", "This is not a Tavro Saga save file."},
        {"bad-checksum", ""},
        {"empty", std::string(kSaveSizeSentence)},
        {"era-two", MakeEditionRefusalMessage()},
        {"revision-20", MakeEditionRefusalMessage()},
    };

    const std::vector<FTavroSaveListEntry> Entries = ListCampaignSaves(Scope.Folder());
    // The exact count catches any odd name that slipped in; the loop below would not notice an
    // extra row.
    ASSERT_EQ(Entries.size(), std::size(Rows)) << ::testing::PrintToString(IdentifiersOf(Entries));
    for (const Expected& Row : Rows) {
        SCOPED_TRACE(Row.Identifier);
        const auto Found = std::find_if(Entries.begin(), Entries.end(), [&](const FTavroSaveListEntry& E) {
            return E.Identifier == Row.Identifier;
        });
        ASSERT_NE(Found, Entries.end());
        // A row is loadable exactly when its problem text is empty.
        EXPECT_EQ(Found->bLoadable, Row.Problem.empty());
        EXPECT_EQ(Found->Problem, Row.Problem);
    }
    EXPECT_EQ(CountNamedSaves(Scope.Folder()), 1) << "the capitals' name counts towards the limit";
    const FTavroSaveListEntry& Empty = *std::find_if(
        Entries.begin(), Entries.end(), [](const FTavroSaveListEntry& E) { return E.Identifier == "empty"; });
    EXPECT_EQ(Empty.Metadata.difficulty, 2) << "an unread save keeps the record's defaults";
    EXPECT_EQ(Empty.Metadata.rules.gameplayRevision, 1);
}

// A row needs the header alone: a save of the largest size is listed from its first bytes, without a read of
// the rest (here a sparse hole, so the test stays cheap).
TEST(SaveListing, TheLargestSaveIsListedFromItsHeader) {
    FSaveFolderScope Scope;
    Scope.Put("autosave", MakeProbeCleanImage(7, 1234));
    // Growing the file to exactly the limit keeps the header intact, and the row must still be
    // loadable. One byte more, as for too-large, must be refused, so the limit is inclusive.
    std::filesystem::resize_file(Scope.PathOf("autosave"), kMostSaveFileBytes);
    Scope.Put("too-large", MakeProbeCleanImage(8));
    std::filesystem::resize_file(Scope.PathOf("too-large"), kMostSaveFileBytes + 1);

    const std::vector<FTavroSaveListEntry> Entries = ListCampaignSaves(Scope.Folder());
    ASSERT_EQ(Entries.size(), 2u);
    for (const FTavroSaveListEntry& Entry : Entries) {
        SCOPED_TRACE(Entry.Identifier);
        if (Entry.Identifier == "autosave") {
            EXPECT_TRUE(Entry.bLoadable) << Entry.Problem;
            EXPECT_EQ(Entry.Metadata.turn, 7u);
            EXPECT_EQ(Entry.Metadata.creationTime, 1234u);
        } else {
            EXPECT_FALSE(Entry.bLoadable);
            EXPECT_EQ(Entry.Problem, kSaveSizeSentence);
        }
    }
}

// A missing folder is an ordinary case: the caller gets an empty list and no failure.
TEST(SaveListing, AFolderThatDoesNotExistListsNothing) {
    FSaveFolderScope Scope;
    EXPECT_TRUE(ListCampaignSaves(Scope.Folder()).empty());
    EXPECT_TRUE(ListCampaignSaves("").empty());
}

} // namespace
} // namespace tavro::saga
