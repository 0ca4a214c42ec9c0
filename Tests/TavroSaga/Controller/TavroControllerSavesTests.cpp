/*
 * Plays a controller whose saves go to a scratch folder, then compares the files on disk, the
 * status line and the saved revision with the campaign in memory. Each test starts a campaign,
 * which leaves one autosave behind, and then saves, fails or holds a write. The autosave is
 * written on another thread and its outcome reaches the controller in a later frame or through
 * FinishPendingSaves, so the order of release, wait and frame matters. Faults and holds come in by
 * swapping the process-wide file system, which has to go back to null before the swapped-in object
 * dies.
 */
#include "SavingControllerFixture.h"

#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Storage/TavroSaveSentences.h"
#include "TavroSaga/Storage/TavroSaveWriter.h"
#include "TavroSaga/Support/HeldFileMove.h"

#include "Platform/Base/FaultInjectingFileSystem.h"
#include "Platform/Base/ProcessFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>

namespace tavro::saga::testing {
namespace {

using test::FSaveFolderScope;

// A run whose saves land in a folder of the test's own, with the campaign the game starts with.
template <typename ControllerType> class TControllerSaves : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the folder scope outlives the
    // controller's world, and Controller can bind to what Play has already made.
    FSaveFolderScope Scope;
    TControllerWorld<ControllerType> Play;
    ControllerType& Controller = *Play.Controller;

    // Waits for the autosave that starting a campaign triggers, so a test begins with
    // autosave.tavrosave on disk and no write still running that could mix with its own.
    void StartFromTheMenus() {
        ASSERT_TRUE(Controller.StartDefaultCampaign(1, 2, 1, kDefaultCampaignRules));
        Controller.FinishPendingSaves();
    }
    std::uint64_t Turn() const { return Controller.GetCampaignSession()->GetTurn(); }
    std::vector<std::string> NamedSaveFiles() const {
        std::vector<std::string> Named;
        for (const std::string& Name : Scope.FileNames()) {
            if (Name.starts_with(kNamedSavePrefix)) {
                Named.push_back(Name);
            }
        }
        return Named;
    }
};
using ControllerSaves = TControllerSaves<FSavingController>;

// The game's file system while it lives, its first file move off the test's thread held until released.
struct FHoldingFileSystem {
    // The hook is set before the object becomes the current file system, so no move can pass
    // without it.
    FHoldingFileSystem() {
        Holding.faults.beforeRename = [this] { Held.Hold(); };
        platform::setFileSystemForTesting(&Holding);
    }
    ~FHoldingFileSystem() { platform::setFileSystemForTesting(nullptr); }

    // Held and Local come before Holding because its hook calls the one and it is built over the
    // other; reverse destruction then removes Holding first.
    test::FHeldFileMove Held;
    platform::LocalFileSystem Local;
    platform::FaultInjectingFileSystem Holding{Local};
};
using ControllerSavesInTheWindow = TControllerSaves<FWindowSavingController>;

TEST_F(ControllerSaves, TheStartUpCampaignIsNeverSavedAndAStartedOneIsAutosavedAtOnce) {
    Controller.Autosave();
    EXPECT_TRUE(Scope.FileNames().empty());
    EXPECT_EQ(Controller.StatusText, "");
    EXPECT_FALSE(Controller.SaveToSlot("Mine", "", false));
    EXPECT_TRUE(Scope.FileNames().empty());

    StartFromTheMenus();
    EXPECT_EQ(Scope.FileNames(), std::vector<std::string>{"autosave.tavrosave"});
    EXPECT_EQ(Controller.StatusText,
              "Autosaved turn " + std::to_string(Turn()) + " · previous autosave retained");
    EXPECT_FALSE(Controller.bSaveFailed);
    EXPECT_EQ(Controller.LastSavedRevision, Controller.GetCampaignSession()->GetRevision());
    EXPECT_EQ(Controller.LastSavedPayload, Controller.BuildSavePayload());
    const std::optional<tavro::SaveMetadata> Saved = ProbeFile(Scope.PathOf("autosave"));
    ASSERT_TRUE(Saved);
    EXPECT_EQ(Saved->name, "Autosave");
    EXPECT_EQ(Saved->title, "Tavro Saga / " + std::string(platform::ProcessFlags::buildVersion()));
    // Metadata can be right while the campaign is not, so the file is also loaded and its state
    // hash compared with the session's.
    EXPECT_EQ(LoadedStateHash(Scope.PathOf("autosave")), HolderStateHash(*Controller.GetCampaignSession()));

    const std::vector<std::uint8_t> First = FSaveFolderScope::Read(Scope.PathOf("autosave"));
    Controller.Autosave();
    EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("autosave-previous")), First);
}

TEST_F(ControllerSaves, QuietRunsSaveOnlyWhereTheCommandLineNamesAFolder) {
    StartFromTheMenus();
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
        bool bUnattended;
        bool bWrites;
    };
    // A visual review or an unattended run must write nothing unless the save folder argument is
    // present. Its presence is enough, even with no value after the equals sign.
    const Case Cases[] = {
        {"visual review", {"-TavroVisualQa"}, false, false},
        {"unattended", {}, true, false},
        {"visual review with the folder",
         {"-TavroVisualQa", "TavroSaveDirectory=" + Scope.Folder()},
         false,
         true},
        {"unattended with an empty folder value", {"TavroSaveDirectory="}, true, true},
    };
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        // StartFromTheMenus and the earlier cases leave files behind, and an old
        // autosave.tavrosave would pass for one written by this case.
        std::filesystem::remove_all(Scope.Folder());
        std::filesystem::remove_all(Scope.RootFolder() + "/data");
        platform::ProcessFlags::start(platform::CommandLine(Each.Arguments));
        platform::ProcessFlags::setUnattendedForTesting(Each.bUnattended);
        Controller.StatusText.clear();
        Controller.Autosave();
        // The write happens on another thread, so looking for the file before this wait could miss
        // it.
        Controller.FinishPendingSaves();
        std::vector<std::uint8_t> Image;
        EXPECT_EQ(Controller.BuildSaveImage("Any", Image), Each.bWrites);
        EXPECT_EQ(std::filesystem::exists(ResolveSaveDirectory() + "/autosave.tavrosave"), Each.bWrites);
        if (!Each.bWrites) {
            EXPECT_EQ(Controller.StatusText, "") << "a skipped save says nothing";
            EXPECT_TRUE(Image.empty());
        }
    }
}

TEST_F(ControllerSaves, ANamedSaveKeepsItsNameCutAndRefreshesTheAutosave) {
    StartFromTheMenus();
    // 104 characters: two spaces, 100 letters, two spaces. Trimming comes before the cut to 72, so
    // the stored name is 72 letters; cutting first would leave 70. The status line quotes the text
    // as typed.
    const std::string Typed = "  " + std::string(100, 'n') + "  ";
    ASSERT_TRUE(Controller.SaveToSlot(Typed, "", false)) << Controller.StatusText;
    EXPECT_EQ(Controller.StatusText, "Saved \u201c" + Typed + "\u201d · turn " + std::to_string(Turn()));
    EXPECT_FALSE(Controller.bSaveFailed);
    const std::vector<std::string> Named = NamedSaveFiles();
    ASSERT_EQ(Named.size(), 1u);
    EXPECT_TRUE(
        IsValidSaveIdentifier(Named.front().substr(0, Named.front().size() - kSaveFileExtension.size())));
    EXPECT_EQ(ProbeFile(Scope.Folder() + "/" + Named.front())->name, std::string(72, 'n'));
    EXPECT_EQ(ProbeFile(Scope.PathOf("autosave"))->name, "Autosave");
    EXPECT_TRUE(std::filesystem::exists(Scope.PathOf("autosave-previous")));

    // A character outside the basic plane takes two units and is never split.
    ASSERT_TRUE(Controller.SaveToSlot(std::string(71, 'a') + "\xF0\x9F\x8F\x9B", "", false));
    bool bCutWhole = false;
    for (const std::string& Name : NamedSaveFiles()) {
        bCutWhole = bCutWhole || ProbeFile(Scope.Folder() + "/" + Name)->name == std::string(71, 'a');
    }
    EXPECT_TRUE(bCutWhole);
}

TEST_F(ControllerSaves, TenNamedSavesRefuseANewOneButLetOneBeReplaced) {
    StartFromTheMenus();
    for (int Save = 0; Save < kMostNamedSaves; ++Save) {
        ASSERT_TRUE(Controller.SaveToSlot("Save " + std::to_string(Save), "", false))
            << Controller.StatusText;
    }
    const std::vector<std::string> Before = NamedSaveFiles();
    ASSERT_EQ(Before.size(), 10u);

    EXPECT_FALSE(Controller.SaveToSlot("One more", "", false));
    EXPECT_EQ(Controller.StatusText, "You already have 10 saved games. Choose one to replace.");
    EXPECT_TRUE(Controller.bSaveFailed);
    EXPECT_EQ(NamedSaveFiles(), Before);

    const std::string Replaced = Before.front().substr(0, Before.front().size() - kSaveFileExtension.size());
    // Naming an existing save is not enough; the last argument is the consent to overwrite it.
    // Replacing works at the limit because the count stays at ten.
    EXPECT_FALSE(Controller.SaveToSlot("Replacement", Replaced, false));
    EXPECT_EQ(Controller.StatusText, kSaveExistsSentence);
    ASSERT_TRUE(Controller.SaveToSlot("Replacement", Replaced, true)) << Controller.StatusText;
    EXPECT_FALSE(Controller.bSaveFailed);
    EXPECT_EQ(NamedSaveFiles(), Before);
    EXPECT_EQ(ProbeFile(Scope.PathOf(Replaced))->name, "Replacement");
}

TEST_F(ControllerSaves, AFailedSaveSaysWhyKeepsEverySaveAndTheNextSaveClearsTheAlert) {
    using Faults = platform::FaultInjectingFileSystem::Faults;
    struct Case {
        const char* Name;
        Faults Injected;
        std::string_view Sentence;
    };
    // The cases follow a save through its steps: open a temporary, write, flush, read back,
    // rename. A count picks which call of its kind fails, starting at 1, so failWrite = 2 lets the
    // first write through. The flush shares the write's sentence, and both read-back faults share
    // the verification one. The rename comes last, so a failure at any step leaves the old file in
    // place.
    std::vector<Case> Cases(7);
    Cases[0] = {"open", {}, kTemporarySaveSentence};
    Cases[0].Injected.failOpenForWriting = 1;
    Cases[1] = {"a write", {}, kSaveWriteSentence};
    Cases[1].Injected.failWrite = 2;
    Cases[1].Injected.shortWriteBytes = 4096;
    Cases[2] = {"a full disk after some bytes", {}, kSaveWriteSentence};
    Cases[2].Injected.diskFullAfterBytes = 10000;
    Cases[3] = {"the flush", {}, kSaveWriteSentence};
    Cases[3].Injected.failFlushToDisk = 1;
    Cases[4] = {"a flipped byte read back", {}, kSaveVerificationSentence};
    Cases[4].Injected.flipByteOfRead = 1;
    Cases[5] = {"the read back", {}, kSaveVerificationSentence};
    Cases[5].Injected.failRead = 1;
    Cases[6] = {"the rename", {}, kSaveCommitSentence};
    Cases[6].Injected.failRename = 1;

    StartFromTheMenus();
    ASSERT_TRUE(Controller.SaveToSlot("Kept", "", false));
    const std::string Kept = NamedSaveFiles().front();
    const std::string KeptId = Kept.substr(0, Kept.size() - kSaveFileExtension.size());
    const std::vector<std::string> Files = Scope.FileNames();
    std::vector<std::vector<std::uint8_t>> Contents;
    for (const std::string& Name : Files) {
        Contents.push_back(FSaveFolderScope::Read(Scope.Folder() + "/" + Name));
    }
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        platform::LocalFileSystem Local;
        // A new object for each case starts its call counts afresh; one shared by all would carry
        // the earlier calls over.
        platform::FaultInjectingFileSystem Failing(Local);
        Failing.faults = Each.Injected;
        platform::setFileSystemForTesting(&Failing);
        EXPECT_FALSE(Controller.SaveToSlot("Replacing", KeptId, true));
        platform::setFileSystemForTesting(nullptr);

        EXPECT_EQ(Controller.StatusText, Each.Sentence);
        EXPECT_TRUE(Controller.bSaveFailed);
        EXPECT_EQ(Scope.FileNames(), Files) << "no temporary is left";
        for (std::size_t I = 0; I < Files.size(); ++I) {
            EXPECT_EQ(FSaveFolderScope::Read(Scope.Folder() + "/" + Files[I]), Contents[I]) << Files[I];
        }
    }
    // The flag stays up until a save succeeds, and an autosave will do even though a named save
    // raised it.
    Controller.Autosave();
    Controller.FinishPendingSaves();
    EXPECT_FALSE(Controller.bSaveFailed);
}

TEST_F(ControllerSaves, ANamedSaveWhoseAutosaveFailsIsKeptAndSaysSo) {
    StartFromTheMenus();
    platform::LocalFileSystem Local;
    platform::FaultInjectingFileSystem Failing(Local);
    // The named save's move succeeds; the autosave's rotation is the second move.
    Failing.faults.failRename = 2;
    platform::setFileSystemForTesting(&Failing);
    // False covers both writes, so it does not mean the named file is missing; the opening words
    // of the status line tell the two outcomes apart.
    EXPECT_FALSE(Controller.SaveToSlot("Written", "", false));
    platform::setFileSystemForTesting(nullptr);
    EXPECT_EQ(Controller.StatusText,
              "Saved, but the autosave could not be refreshed: " + std::string(kSaveCommitSentence));
    EXPECT_TRUE(Controller.bSaveFailed);
    ASSERT_EQ(NamedSaveFiles().size(), 1u);
    EXPECT_EQ(ProbeFile(Scope.Folder() + "/" + NamedSaveFiles().front())->name, "Written");
}

TEST_F(ControllerSaves, TheAutosaveIsWrittenOffTheFrameAndItsSentenceLandsInTheFrameAfterIt) {
    StartFromTheMenus();
    const std::uint64_t SavedRevision = Controller.LastSavedRevision;
    // Ending a turn changes the campaign after its last save, so the checks below can tell the old
    // saved revision from the new one.
    Controller.GetCampaignSession()->Submit(tavro::EndTurnPayload{});
    FHoldingFileSystem Holding;
    test::FHeldFileMove& Held = Holding.Held;
    Controller.StatusText = "Earlier";

    Controller.Autosave();
    // AwaitMover returns once the writer has reached its file move and gives that thread's id, so
    // from here the write is known to be in progress and not merely queued.
    EXPECT_NE(Held.AwaitMover(), std::this_thread::get_id());
    Play.Frame();
    EXPECT_EQ(Controller.StatusText, "Earlier") << "nothing lands while the write is under way";
    EXPECT_EQ(Controller.LastSavedRevision, SavedRevision);
    Held.Release();
    // An idle writer means the file is done, not that the controller knows: the status line
    // changes in the next Frame.
    SaveWriter().WaitUntilIdle();
    EXPECT_EQ(Controller.StatusText, "Earlier") << "the frame collects it";
    Play.Frame();
    platform::setFileSystemForTesting(nullptr);
    EXPECT_EQ(Controller.StatusText,
              "Autosaved turn " + std::to_string(Turn()) + " · previous autosave retained");
    EXPECT_EQ(Controller.LastSavedRevision, Controller.GetCampaignSession()->GetRevision());
    EXPECT_EQ(LoadedStateHash(Scope.PathOf("autosave")), HolderStateHash(*Controller.GetCampaignSession()));
}

TEST_F(ControllerSavesInTheWindow, ANamedSaveIsWrittenOffTheFrameAndTheShellGoesOnOnceItLands) {
    StartFromTheMenus();
    Controller.GetCampaignSession()->Submit(tavro::EndTurnPayload{});
    Controller.FinishPendingSaves();
    Controller.GetCampaignSession()->Submit(tavro::EndTurnPayload{});
    FHoldingFileSystem Holding;
    test::FHeldFileMove& Held = Holding.Held;
    Controller.StatusText = "Earlier";
    const auto shellSaid = [this](const std::string& What) {
        return std::count(Play.Log.begin(), Play.Log.end(), What);
    };

    // UnderWay says the write was handed over, not that it worked; the result comes with a later
    // frame.
    EXPECT_EQ(Controller.BeginSaveToSlot("Off the frame", "", false), ETavroNamedSaveStart::UnderWay);
    EXPECT_NE(Held.AwaitMover(), std::this_thread::get_id());
    EXPECT_TRUE(Controller.IsNamedSaveUnderWay());
    Play.Frame();
    EXPECT_EQ(Controller.StatusText, "Earlier") << "nothing lands while the write is under way";
    EXPECT_EQ(shellSaid("shell saved"), 0);
    Held.Release();
    SaveWriter().WaitUntilIdle();
    Play.Frame();
    platform::setFileSystemForTesting(nullptr);
    EXPECT_EQ(Controller.StatusText, "Saved \u201cOff the frame\u201d · turn " + std::to_string(Turn()));
    EXPECT_FALSE(Controller.bSaveFailed);
    EXPECT_EQ(shellSaid("shell saved"), 1);
    EXPECT_FALSE(Controller.IsNamedSaveUnderWay());
    EXPECT_FALSE(Controller.HasUnsavedProgress());
    ASSERT_EQ(NamedSaveFiles().size(), 1u);
    EXPECT_EQ(LoadedStateHash(Scope.PathOf("autosave")), HolderStateHash(*Controller.GetCampaignSession()));

    // A write that fails off the frame says why, keeps the page open and leaves the campaign unsaved.
    Controller.GetCampaignSession()->Submit(tavro::EndTurnPayload{});
    Controller.FinishPendingSaves();
    Controller.GetCampaignSession()->Submit(tavro::EndTurnPayload{});
    // Built over Holding.Local and not over Holding.Holding, so this write meets no hold and its
    // first move is the one that fails.
    platform::FaultInjectingFileSystem Failing(Holding.Local);
    Failing.faults.failRename = 1;
    platform::setFileSystemForTesting(&Failing);
    EXPECT_EQ(Controller.BeginSaveToSlot("Refused", "", false), ETavroNamedSaveStart::UnderWay);
    EXPECT_TRUE(Controller.HasUnsavedProgress()) << "the answer waits for the write";
    // Hands the outcome to the controller without a frame. It has to come before the file system
    // is reset, or a write still running could finish on the ordinary one.
    Controller.FinishPendingSaves();
    platform::setFileSystemForTesting(nullptr);
    EXPECT_EQ(Controller.StatusText, std::string(kSaveCommitSentence));
    EXPECT_TRUE(Controller.bSaveFailed);
    EXPECT_EQ(shellSaid("shell save failed"), 1);
    EXPECT_EQ(NamedSaveFiles().size(), 1u);
}

TEST_F(ControllerSaves, AskingAboutUnsavedProgressWaitsForTheWriteUnderWay) {
    StartFromTheMenus();
    Controller.GetCampaignSession()->Submit(tavro::EndTurnPayload{});
    FHoldingFileSystem Holding;
    test::FHeldFileMove& Held = Holding.Held;

    Controller.Autosave();
    Held.AwaitMover();
    // Asked on a second thread because HasUnsavedProgress blocks until the write ends, and this
    // thread must stay free to release it; asking here would wait for ever.
    std::future<bool> Unsaved =
        std::async(std::launch::async, [this] { return Controller.HasUnsavedProgress(); });
    // Still waiting after 50 milliseconds is the sign that it blocks; an answer ready by then
    // would mean it ignored the write.
    EXPECT_EQ(Unsaved.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    Held.Release();
    EXPECT_FALSE(Unsaved.get()) << "the autosave under way holds the turn just played";
    Controller.FinishPendingSaves();
    platform::setFileSystemForTesting(nullptr);
    EXPECT_FALSE(Controller.HasUnsavedProgress());
}

} // namespace
} // namespace tavro::saga::testing
