/*
 * Checks that writing a save is all or nothing. A test puts images with known bytes into a
 * temporary save folder, runs WriteCampaignSave or WriteAutosave on a new image, then compares the
 * result, the sentence, the file names and the bytes on disk. Failures are forced by wrapping the
 * local file system and installing the wrapper with setFileSystemForTesting until the write
 * returns. The folder scope itself works through the standard library, so setup and checks never
 * meet an injected fault. The last test covers counting named saves.
 */
#include "TavroSaga/Storage/TavroSaveFileWriting.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Storage/TavroSaveSentences.h"

#include "TavroSaga/Support/SaveFolderScope.h"

#include "Platform/Base/FaultInjectingFileSystem.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using test::FSaveFolderScope;
using test::MakeProbeCleanImage;
using Faults = platform::FaultInjectingFileSystem::Faults;

// The tags 1, 2 and 3 give the images different bytes, so comparing a file with one of them tells
// whether it was kept, replaced or mixed up with another save.
const std::vector<std::uint8_t> kOldAutosave = MakeProbeCleanImage(1);
const std::vector<std::uint8_t> kOldNamed = MakeProbeCleanImage(2);
const std::vector<std::uint8_t> kNewImage = MakeProbeCleanImage(3);

// Sentence is only a view, so it must point at text that outlives the list, as the sentence
// constants do.
struct FInjectedFault {
    const char* Name;
    Faults Injected;
    std::string_view Sentence;
};

// Gives one case per way a write can go wrong, each built from a fresh Faults so that no setting
// leaks into the next case. Several faults share a sentence: the write, the full disk, the flush
// and the close all expect kSaveWriteSentence, and both read back cases expect
// kSaveVerificationSentence.
std::vector<FInjectedFault> EveryStepThatCanFail() {
    std::vector<FInjectedFault> Cases;
    Faults Open;
    Open.failOpenForWriting = 1;
    Cases.push_back({"open", Open, kTemporarySaveSentence});
    Faults Write;
    Write.failWrite = 1;
    Cases.push_back({"a write", Write, kSaveWriteSentence});
    Faults FullDisk;
    // The one case that sets two fields, so that the failure comes after part of the image has
    // been written instead of at the first write.
    FullDisk.shortWriteBytes = 40;
    FullDisk.diskFullAfterBytes = 100;
    Cases.push_back({"a full disk after some bytes", FullDisk, kSaveWriteSentence});
    Faults Flush;
    Flush.failFlushToDisk = 1;
    Cases.push_back({"the flush", Flush, kSaveWriteSentence});
    Faults Close;
    Close.failClose = 1;
    Cases.push_back({"the close", Close, kSaveWriteSentence});
    Faults Flipped;
    // The read itself succeeds here, so the damage shows only if the bytes that come back are
    // checked.
    Flipped.flipByteOfRead = 1;
    Cases.push_back({"a flipped byte read back", Flipped, kSaveVerificationSentence});
    Faults ReadBack;
    ReadBack.failRead = 1;
    Cases.push_back({"the read back", ReadBack, kSaveVerificationSentence});
    Faults Rename;
    Rename.failRename = 1;
    Cases.push_back({"the rename", Rename, kSaveCommitSentence});
    return Cases;
}

// Runs the eight faults twice each, sixteen runs in all, with a new folder and a new fault
// injector for every run.
TEST(SaveFileWriting, EveryFailingStepLeavesItsSentenceEverySaveAsItWasAndNoTemporary) {
    for (const FInjectedFault& Fault : EveryStepThatCanFail()) {
        // Replacing aims at the autosave that is already there. A new save aims at campaign-2,
        // which is not, so a half-finished target would show up as an extra file name.
        for (const bool bReplacing : {true, false}) {
            SCOPED_TRACE(std::string(Fault.Name) + (bReplacing ? ", replacing" : ", new save"));
            FSaveFolderScope Scope;
            Scope.Put("autosave", kOldAutosave);
            Scope.Put("campaign-1", kOldNamed);
            // Taken before the fault is armed. Comparing the whole list afterwards catches a lost
            // save as well as a leftover temporary.
            const std::vector<std::string> Before = Scope.FileNames();
            platform::LocalFileSystem Local;
            platform::FaultInjectingFileSystem Files(Local);
            Files.faults = Fault.Injected;
            platform::setFileSystemForTesting(&Files);

            std::string Error;
            // An ASSERT here would leave the test on failure with Files destroyed but still
            // installed; EXPECT carries on to the call that restores the real file system.
            EXPECT_FALSE(WriteCampaignSave(bReplacing ? "autosave" : "campaign-2", kNewImage, bReplacing,
                                           Error, Scope.Folder()));
            platform::setFileSystemForTesting(nullptr);

            EXPECT_EQ(Error, Fault.Sentence);
            EXPECT_EQ(Scope.FileNames(), Before);
            EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("autosave")), kOldAutosave);
            EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("campaign-1")), kOldNamed);
        }
    }
}

// Each case has one thing wrong and would otherwise be allowed to write. The cases share one
// folder, so each must leave it untouched for the next.
TEST(SaveFileWriting, RefusalsBeforeAnyFileIsTouched) {
    FSaveFolderScope Scope;
    Scope.Put("campaign-1", kOldNamed);
    // A file where the folder should be: the folder cannot be made.
    FSaveFolderScope::PutFile(Scope.RootFolder() + "/blocked", {1});
    struct Case {
        const char* Name;
        std::string Identifier;
        std::vector<std::uint8_t> Image;
        bool bOverwrite;
        std::string Folder;
        std::string Sentence;
    };
    // Flipping every bit of the last byte changes the content but not the length, so it is the
    // checksum that refuses the image and not its size.
    std::vector<std::uint8_t> Damaged = kNewImage;
    Damaged.back() ^= 0xFF;
    const Case Cases[] = {
        {"identifier", "Campaign-2", kNewImage, true, Scope.Folder(),
         std::string(kInvalidSaveIdentifierSentence)},
        {"core probe", "campaign-2", Damaged, true, Scope.Folder(),
         "Save checksum failed. The file is incomplete or damaged."},
        {"no overwrite", "campaign-1", kNewImage, false, Scope.Folder(), std::string(kSaveExistsSentence)},
        {"folder", "campaign-2", kNewImage, true, Scope.RootFolder() + "/blocked/saves",
         std::string(kSaveFolderSentence)},
    };
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        std::string Error;
        EXPECT_FALSE(WriteCampaignSave(Each.Identifier, Each.Image, Each.bOverwrite, Error, Each.Folder));
        EXPECT_EQ(Error, Each.Sentence);
        // The blocking file lies in the root folder, beside the save folder, so it does not appear
        // in this list.
        EXPECT_EQ(Scope.FileNames(), std::vector<std::string>{"campaign-1.tavrosave"});
        EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("campaign-1")), kOldNamed);
    }
}

TEST(SaveFileWriting, ASaveWritesItsFolderAndReplacesOnlyWhenAllowed) {
    FSaveFolderScope Scope;
    // Starts with old text to show that a successful write clears the sentence.
    std::string Error = "stale";
    // The save folder does not exist yet, so this first write also has to make it.
    ASSERT_TRUE(WriteCampaignSave("campaign-1", kOldNamed, false, Error, Scope.Folder())) << Error;
    EXPECT_EQ(Error, "");
    ASSERT_TRUE(WriteCampaignSave("campaign-1", kNewImage, true, Error, Scope.Folder())) << Error;
    EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("campaign-1")), kNewImage);
    EXPECT_EQ(Scope.FileNames(), std::vector<std::string>{"campaign-1.tavrosave"});
}

// Once the move is done the new image is already in place, so reporting a failure would tell the
// player that the old save is still there.
TEST(SaveFileWriting, AFailingFolderFlushAfterTheMoveStillCountsAsWritten) {
    FSaveFolderScope Scope;
    Scope.Put("autosave", kOldAutosave);
    platform::LocalFileSystem Local;
    platform::FaultInjectingFileSystem Files(Local);
    Files.faults.failFlushFolder = 1;
    platform::setFileSystemForTesting(&Files);
    std::string Error;
    EXPECT_TRUE(WriteCampaignSave("autosave", kNewImage, true, Error, Scope.Folder()));
    platform::setFileSystemForTesting(nullptr);
    EXPECT_EQ(Error, "");
    EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("autosave")), kNewImage);
}

TEST(SaveFileWriting, ATemporaryLeftByACrashHarmsNeitherTheTargetNorTheNextSave) {
    const std::vector<std::uint8_t> Half(kNewImage.begin(), kNewImage.begin() + kNewImage.size() / 2);
    // Three points at which a crash can stop the temporary: nothing written, the first half
    // written, and everything written but not yet moved.
    const std::vector<std::uint8_t> Stopped[] = {{}, Half, kNewImage};
    for (const std::vector<std::uint8_t>& Left : Stopped) {
        SCOPED_TRACE(Left.size());
        FSaveFolderScope Scope;
        Scope.Put("autosave", kOldAutosave);
        // Named after its target, with 32 hexadecimal digits and .tmp behind the full file name,
        // so it ends in neither .tavrosave nor a name the next write expects.
        const std::string Temporary = Scope.PathOf("autosave") + ".0123456789abcdef0123456789abcdef.tmp";
        FSaveFolderScope::PutFile(Temporary, Left);
        EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("autosave")), kOldAutosave);

        std::string Error;
        ASSERT_TRUE(WriteAutosave(kNewImage, Error, Scope.Folder())) << Error;
        EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("autosave")), kNewImage);
        EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("autosave-previous")), kOldAutosave);
        EXPECT_EQ(FSaveFolderScope::Read(Temporary), Left) << "the crash's file is never read or reused";
    }
}

TEST(Autosaves, AValidAutosaveRotatesADamagedOneIsReplacedAndAnUnreadableOneStopsTheWrite) {
    std::vector<std::uint8_t> Corrupt = kOldAutosave;
    // Changes one byte in the middle and keeps the size, so the file can be read in full but fails
    // as a save.
    Corrupt[Corrupt.size() / 2] ^= 0x5A;
    const std::vector<std::uint8_t> Previous = MakeProbeCleanImage(9);
    struct Case {
        const char* Name;
        // No value puts no autosave in the folder at all; an empty vector puts a file of zero
        // bytes there, which is the unreadable case.
        std::optional<std::vector<std::uint8_t>> Autosave;
        bool bWritten;
        std::vector<std::uint8_t> PreviousAfter;
        std::string_view Sentence;
    };
    // Only a valid autosave moves to autosave-previous. A corrupt one is overwritten without
    // rotating, so it cannot push out the good previous save, and an unreadable one stops the
    // write with both files kept.
    const Case Cases[] = {
        {"none yet", std::nullopt, true, Previous, ""},
        {"valid", kOldAutosave, true, kOldAutosave, ""},
        {"corrupt", Corrupt, true, Previous, ""},
        {"unreadable", std::vector<std::uint8_t>{}, false, Previous, kSaveSizeSentence},
    };
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        FSaveFolderScope Scope;
        Scope.Put("autosave-previous", Previous);
        if (Each.Autosave) {
            Scope.Put("autosave", *Each.Autosave);
        }
        std::string Error;
        EXPECT_EQ(WriteAutosave(kNewImage, Error, Scope.Folder()), Each.bWritten);
        EXPECT_EQ(Error, Each.Sentence);
        // The optional is read only when nothing was written, so a case with bWritten false must
        // give an autosave.
        EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("autosave")),
                  Each.bWritten ? kNewImage : *Each.Autosave);
        EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("autosave-previous")), Each.PreviousAfter);
        // Two files in every case, the autosave and the previous one, which also rules out a
        // leftover temporary.
        EXPECT_EQ(Scope.FileNames().size(), 2u);
    }
}

TEST(Autosaves, AFailedRotationLeavesTheAutosaveAsItWas) {
    FSaveFolderScope Scope;
    Scope.Put("autosave", kOldAutosave);
    platform::LocalFileSystem Local;
    platform::FaultInjectingFileSystem Files(Local);
    Files.faults.failRename = 1;
    platform::setFileSystemForTesting(&Files);
    std::string Error;
    EXPECT_FALSE(WriteAutosave(kNewImage, Error, Scope.Folder()));
    platform::setFileSystemForTesting(nullptr);
    EXPECT_EQ(Error, kSaveCommitSentence);
    // Neither an autosave-previous nor a temporary may remain after the failed move.
    EXPECT_EQ(Scope.FileNames(), std::vector<std::string>{"autosave.tavrosave"});
    EXPECT_EQ(FSaveFolderScope::Read(Scope.PathOf("autosave")), kOldAutosave);
}

TEST(NamedSaves, EveryFileNamedLikeANamedSaveCountsWhateverItsCase) {
    FSaveFolderScope Scope;
    EXPECT_EQ(CountNamedSaves(Scope.Folder()), 0) << "a missing folder holds none";
    Scope.Put("campaign-1", kOldNamed);
    Scope.Put("CAMPAIGN-2", kOldNamed);
    Scope.Put("autosave", kOldAutosave);
    FSaveFolderScope::PutFile(Scope.PathOf("campaign-3") + ".0123.tmp", kOldNamed);
    std::filesystem::create_directories(Scope.PathOf("campaign-4"));
    // Counts campaign-1 and CAMPAIGN-2. The autosave, the temporary and the folder named like a
    // save are left out.
    EXPECT_EQ(CountNamedSaves(Scope.Folder()), 2);
}

} // namespace
} // namespace tavro::saga
