/*
 * Checks that reading a save either yields the whole file or fails with the right sentence and no
 * partial bytes. The first tests put awkward files in a temporary save folder and read them by
 * identifier; the last reads one good image by path through file systems that cut reads short,
 * fail or shrink the file midway. Those are installed through a global test hook, which has to be
 * cleared before the local object behind it goes.
 */
#include "TavroSaga/Storage/TavroSaveFileReading.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Storage/TavroSaveSentences.h"

#include "TavroSaga/Support/SaveFolderScope.h"

#include "Platform/Base/FaultInjectingFileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tavro::saga {
namespace {

using test::FSaveFolderScope;

// The local files, except that the file being read loses its second half after the first read.
class FShrinkingFileSystem final : public platform::FileSystem {
public:
    // Asks the disk each time, so the size is the full one before the first read and the halved
    // one after it.
    platform::Outcome<platform::FileInfo> status(const std::string& Path) override {
        return Local.status(Path);
    }
    platform::Outcome<platform::FileInfo> statusOf(const platform::FileHandle& File) override {
        return Local.statusOf(File);
    }
    platform::Outcome<platform::FileHandle> openForReading(const std::string& Path) override {
        return Local.openForReading(Path);
    }
    platform::Outcome<platform::FileHandle> openForWriting(const std::string& Path,
                                                           bool bExclusive) override {
        return Local.openForWriting(Path, bExclusive);
    }
    platform::Outcome<std::size_t> readSome(platform::FileHandle File,
                                            std::span<std::uint8_t> Into) override {
        // Hands over at most 4 bytes a call, so a longer file cannot be read whole before the cut
        // below happens.
        const platform::Outcome<std::size_t> Got =
            Local.readSome(File, Into.first(std::min<std::size_t>(Into.size(), 4)));
        if (!bShrunk) {
            bShrunk = true;
            struct stat Status {};
            ::stat(File.path.c_str(), &Status);
            // Cuts the real file on disk, once: one of 100 bytes is left with 50, so a reader
            // still expecting 100 meets the end early.
            EXPECT_EQ(::truncate(File.path.c_str(), Status.st_size / 2), 0);
        }
        return Got;
    }
    platform::Outcome<std::size_t> writeSome(platform::FileHandle File,
                                             std::span<const std::uint8_t> Bytes) override {
        return Local.writeSome(File, Bytes);
    }
    platform::Status flushToDisk(platform::FileHandle File) override { return Local.flushToDisk(File); }
    platform::Status close(platform::FileHandle File) override { return Local.close(File); }
    platform::Status rename(const std::string& From, const std::string& To, bool bOverwrite) override {
        return Local.rename(From, To, bOverwrite);
    }
    platform::Status flushFolder(const std::string& Folder) override { return Local.flushFolder(Folder); }
    platform::Status remove(const std::string& Path) override { return Local.remove(Path); }
    platform::Status makeFolder(const std::string& Path) override { return Local.makeFolder(Path); }
    platform::Outcome<std::vector<platform::FolderEntry>> listFolder(const std::string& Folder) override {
        return Local.listFolder(Folder);
    }
    platform::Status setLastWriteTime(const std::string& Path, platform::UtcTime Time) override {
        return Local.setLastWriteTime(Path, Time);
    }

private:
    platform::LocalFileSystem Local;
    bool bShrunk = false;
};

// Growing a file with truncate adds zeros without writing them, so even a huge file costs next to
// no disk space or time. A failed assertion leaves only this helper, not the test that called it.
void MakeSparseFile(const std::string& Path, off_t Size) {
    FSaveFolderScope::PutFile(Path, {});
    ASSERT_EQ(::truncate(Path.c_str(), Size), 0);
}

TEST(SaveFileReading, EachFileTheGameCannotTakeGetsItsSentenceAndLeavesTheBytesAlone) {
    FSaveFolderScope Scope;
    Scope.Put("empty", {});
    std::filesystem::create_directories(Scope.PathOf("folder"));
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
    // blocking open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(Scope.PathOf("fifo").c_str(), 0600), 0);
    MakeSparseFile(Scope.PathOf("too-large"), static_cast<off_t>(kMostSaveFileBytes) + 1);
    // This is 10 GiB, more than 32 bits can hold; a size cut to 32 bits would come out as 2 GiB.
    MakeSparseFile(Scope.PathOf("huge"), off_t{10} << 30);
    struct Case {
        std::string Identifier;
        std::string_view Sentence;
    };
    // A missing file gets the same sentence as an empty one, while a folder or pipe counts as
    // something that cannot be opened. The hyphen is not what spoils Not-Valid, since too-large
    // has one and passes the identifier check; its capitals set it apart.
    const Case Cases[] = {
        {"missing", kSaveSizeSentence},
        {"empty", kSaveSizeSentence},
        {"too-large", kSaveSizeSentence},
        {"huge", kSaveSizeSentence},
        {"folder", kSaveOpenSentence},
        {"fifo", kSaveOpenSentence},
        {"Not-Valid", kInvalidSaveIdentifierSentence},
    };
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Identifier);
        // Starts with a marker byte, so an output that was cleared or partly filled on failure
        // would show.
        std::vector<std::uint8_t> Bytes{7};
        std::string Error;
        EXPECT_FALSE(ReadCampaignSaveFile(Each.Identifier, Bytes, Error, Scope.Folder()));
        EXPECT_EQ(Error, Each.Sentence);
        EXPECT_EQ(Bytes, std::vector<std::uint8_t>{7});
    }
}

TEST(SaveFileReading, AFileOfExactlyTheLargestSizeIsReadWhole) {
    FSaveFolderScope Scope;
    // The accepted side of the limit; one byte more is refused in the test above.
    MakeSparseFile(Scope.PathOf("largest"), static_cast<off_t>(kMostSaveFileBytes));
    std::vector<std::uint8_t> Bytes;
    std::string Error;
    ASSERT_TRUE(ReadCampaignSaveFile("largest", Bytes, Error, Scope.Folder())) << Error;
    EXPECT_EQ(Bytes.size(), kMostSaveFileBytes);
}

TEST(SaveFileReading, ShortReadsAreCompletedButAShrinkingOrFailingReadIsNot) {
    FSaveFolderScope Scope;
    const std::vector<std::uint8_t> Image = test::MakeProbeCleanImage(3);
    Scope.Put("autosave", Image);
    platform::LocalFileSystem Local;
    {
        platform::FaultInjectingFileSystem Files(Local);
        // Each read gives at most 7 bytes, so the reader has to keep asking until the whole image
        // is in.
        Files.faults.shortReadBytes = 7;
        platform::setFileSystemForTesting(&Files);
        std::vector<std::uint8_t> Bytes;
        std::string Error;
        ASSERT_TRUE(ReadSaveFileBytes(Scope.PathOf("autosave"), Bytes, Error)) << Error;
        EXPECT_EQ(Bytes, Image);
        platform::setFileSystemForTesting(nullptr);
    }
    {
        platform::FaultInjectingFileSystem Files(Local);
        Files.faults.shortReadBytes = 7;
        Files.faults.failRead = 3;
        platform::setFileSystemForTesting(&Files);
        std::vector<std::uint8_t> Bytes;
        std::string Error;
        // A read that fails gets the same sentence as a file that ends early, and the bytes
        // gathered so far must not reach the caller.
        EXPECT_FALSE(ReadSaveFileBytes(Scope.PathOf("autosave"), Bytes, Error));
        EXPECT_EQ(Error, kSaveShortReadSentence);
        EXPECT_TRUE(Bytes.empty());
        platform::setFileSystemForTesting(nullptr);
    }
    {
        // Comes last because it halves the autosave file itself, and a later block would no longer
        // find the whole image.
        FShrinkingFileSystem Files;
        platform::setFileSystemForTesting(&Files);
        std::vector<std::uint8_t> Bytes;
        std::string Error;
        EXPECT_FALSE(ReadSaveFileBytes(Scope.PathOf("autosave"), Bytes, Error));
        EXPECT_EQ(Error, kSaveShortReadSentence);
        EXPECT_TRUE(Bytes.empty());
        platform::setFileSystemForTesting(nullptr);
    }
}

} // namespace
} // namespace tavro::saga
