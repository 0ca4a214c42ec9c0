/*
 * Exercises replacing, reading, listing and timing files, and making folders, on real files in
 * temporary folders. Tests of failures wrap the LocalFileSystem in a FaultInjectingFileSystem,
 * whose faults make a chosen call fail or cut reads and writes short. Contents are set up and
 * checked with plain streams, so the operations under test do not vouch for themselves. After a
 * replacement the folder is listed as well, to show that no temporary file was left behind.
 */
#include "Platform/Base/FaultInjectingFileSystem.h"
#include "Platform/Base/FileOperations.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro::platform {
namespace {

using test::TemporaryFolder;

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Creates or truncates the file. The stream is flushed and closed on return, so the code under
// test sees the whole text.
void writePlain(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A missing file reads as empty text, so comparing with text that is not empty also proves that
// the file exists.
std::string readPlain(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sorted, because a folder's entries come in no fixed order. The folder must be readable, as the
// listing's value is taken unchecked.
std::vector<std::string> everyName(LocalFileSystem& files, const std::string& folder) {
    std::vector<std::string> names;
    for (const FolderEntry& entry : files.listFolder(folder).value()) {
        names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicReplace, KeepExistingRefusesAnExistingTargetAndLeavesItAsItWas) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const std::string target = folder.file("autosave.tavrosave");
    writePlain(target, "old campaign");

    const Status status =
        replaceFileAtomically(files, target, bytesOf("new campaign"), ReplaceMode::KeepExisting);

    ASSERT_FALSE(status);
    // The caller can tell a target that was already there from other failures by this code.
    EXPECT_EQ(status.failure().systemError, EEXIST);
    EXPECT_EQ(readPlain(target), "old campaign");
    EXPECT_EQ(everyName(files, folder.path()), std::vector<std::string>{"autosave.tavrosave"});
}

TEST(AtomicReplace, OverwriteReplacesTheTargetAndKeepsNoTemporaryFile) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const std::string target = folder.file("autosave.tavrosave");
    writePlain(target, "old campaign");

    ASSERT_TRUE(replaceFileAtomically(files, target, bytesOf("new campaign"), ReplaceMode::Overwrite));
    EXPECT_EQ(readPlain(target), "new campaign");
    EXPECT_EQ(everyName(files, folder.path()), std::vector<std::string>{"autosave.tavrosave"});

    // With no file in the way, KeepExisting writes like Overwrite.
    const std::string fresh = folder.file("campaign-1.tavrosave");
    ASSERT_TRUE(replaceFileAtomically(files, fresh, bytesOf("first"), ReplaceMode::KeepExisting));
    EXPECT_EQ(readPlain(fresh), "first");
}

struct InjectedFault {
    const char* name;
    FaultInjectingFileSystem::Faults faults;
};

TEST(AtomicReplace, EveryInjectedFailureLeavesTheTargetAndRemovesTheTemporaryFile) {
    FaultInjectingFileSystem::Faults open;
    // The number says which call fails, counted from 1.
    open.failOpenForWriting = 1;
    FaultInjectingFileSystem::Faults firstWrite;
    firstWrite.failWrite = 1;
    FaultInjectingFileSystem::Faults laterWrite;
    // The new text has 26 bytes. At 4 bytes a write, the third write fails with 8 bytes already in
    // the temporary file, so a partly written file has to be cleaned up too.
    laterWrite.failWrite = 3;
    laterWrite.shortWriteBytes = 4;
    FaultInjectingFileSystem::Faults flush;
    flush.failFlushToDisk = 1;
    FaultInjectingFileSystem::Faults close;
    close.failClose = 1;
    FaultInjectingFileSystem::Faults rename;
    rename.failRename = 1;
    const InjectedFault cases[] = {
        {"open", open},   {"first write", firstWrite}, {"third write", laterWrite}, {"flush", flush},
        {"close", close}, {"rename", rename}};
    for (const ReplaceMode mode : {ReplaceMode::Overwrite, ReplaceMode::KeepExisting}) {
        for (const InjectedFault& fault : cases) {
            SCOPED_TRACE(fault.name);
            // A new folder and a new faulty file system for each case, so that neither files nor
            // call counts carry over.
            TemporaryFolder folder;
            LocalFileSystem local;
            FaultInjectingFileSystem files(local);
            files.faults = fault.faults;
            const std::string target = folder.file("autosave.tavrosave");
            // KeepExisting starts without a target; an existing one would be refused for that
            // reason and the injected fault would prove nothing.
            if (mode == ReplaceMode::Overwrite) {
                writePlain(target, "the campaign as it was");
            }

            const Status status =
                replaceFileAtomically(files, target, bytesOf("a much longer new campaign"), mode);

            EXPECT_FALSE(status);
            if (mode == ReplaceMode::Overwrite) {
                EXPECT_EQ(readPlain(target), "the campaign as it was");
                // Listed through the plain file system, which the faults do not touch.
                EXPECT_EQ(everyName(local, folder.path()), std::vector<std::string>{"autosave.tavrosave"});
            } else {
                EXPECT_TRUE(everyName(local, folder.path()).empty());
            }
        }
    }
}

TEST(AtomicReplace, ShortWritesStillWriteEveryByte) {
    TemporaryFolder folder;
    LocalFileSystem local;
    FaultInjectingFileSystem files(local);
    // The 19 bytes need seven writes of at most three. Code that took one write for the whole
    // would leave "[Au".
    files.faults.shortWriteBytes = 3;
    const std::string target = folder.file("settings.ini");
    ASSERT_TRUE(replaceTextFileAtomically(files, target, "[Audio]\nMaster=0.5\n", ReplaceMode::Overwrite));
    EXPECT_EQ(readPlain(target), "[Audio]\nMaster=0.5\n");
}

TEST(AtomicReplace, AFailedFolderFlushAfterTheMoveReportsTheFileAsWritten) {
    TemporaryFolder folder;
    LocalFileSystem local;
    FaultInjectingFileSystem files(local);
    // The folder is flushed after the rename, when the target already holds the new text.
    // Reporting a failure then would make the caller believe that the old file is still in place.
    files.faults.failFlushFolder = 1;
    const std::string target = folder.file("autosave.tavrosave");
    writePlain(target, "old");
    EXPECT_TRUE(replaceFileAtomically(files, target, bytesOf("new"), ReplaceMode::Overwrite));
    EXPECT_EQ(readPlain(target), "new");
    EXPECT_EQ(everyName(local, folder.path()), std::vector<std::string>{"autosave.tavrosave"});
}

TEST(FileReading, ShortReadsGiveTheWholeFileAndTheLimitRefusesLargerFiles) {
    TemporaryFolder folder;
    LocalFileSystem local;
    FaultInjectingFileSystem files(local);
    // The 1000 bytes arrive in pieces of at most five, so a reader that stopped after a short read
    // would return only the beginning.
    files.faults.shortReadBytes = 5;
    const std::string path = folder.file("pack.json");
    const std::string text(1000, 'x');
    writePlain(path, text);

    Outcome<std::string> read = readTextFile(files, path, 1000);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value(), text);

    // The limit is inclusive: 1000 bytes pass a limit of 1000 and are refused at 999.
    Outcome<std::string> tooLarge = readTextFile(files, path, 999);
    ASSERT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.failure().systemError, EFBIG);

    FaultInjectingFileSystem failing(local);
    // The first read works and the second fails. The whole call must fail then, not return the
    // bytes it already has.
    failing.faults.failRead = 2;
    EXPECT_FALSE(readTextFile(failing, path, 1000));
}

TEST(FileReading, AFileOverTheLimitIsRefusedBeforeAnyByteIsRead) {
    TemporaryFolder folder;
    LocalFileSystem local;
    const std::string path = folder.file("huge.tavrosave");
    // Sparse: ten gibibytes of size that take no room.
    writePlain(path, "");
    // The LL matters: 10 shifted by 30 does not fit in a 32-bit int. The size is far above the
    // limit of 1 << 20, or 1048576 bytes.
    ASSERT_EQ(::truncate(path.c_str(), 10LL << 30), 0);
    FaultInjectingFileSystem files(local);
    // The very first read would fail, so EFBIG below has to come from the size alone.
    files.faults.failRead = 1;

    Outcome<std::vector<std::uint8_t>> read = readWholeFile(files, path, 1 << 20);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.failure().systemError, EFBIG) << "a read was attempted: " << read.failure().message;
}

TEST(FileFailures, AFailedWriteOrFlushNamesTheFileNotItsDescriptor) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const std::string path = folder.file("autosave.tavrosave");
    writePlain(path, "campaign");
    // Open for reading only, so the write below is refused by the system.
    Outcome<FileHandle> opened = files.openForReading(path);
    ASSERT_TRUE(opened);
    const std::uint8_t byte = 1;
    Outcome<std::size_t> written = files.writeSome(opened.value(), std::span(&byte, 1));
    ASSERT_FALSE(written);
    EXPECT_NE(written.failure().message.find(path), std::string::npos) << written.failure().message;
    // A descriptor number tells a player or a log reader nothing, so the message has to do without
    // it.
    EXPECT_EQ(written.failure().message.find("descriptor " + std::to_string(opened.value().descriptor)),
              std::string::npos);
    ASSERT_TRUE(files.close(opened.value()));

    // No file has descriptor -1, so the flush must fail; the path carried by the handle is all the
    // message can name.
    Status flushed = files.flushToDisk(FileHandle{-1, path});
    ASSERT_FALSE(flushed);
    EXPECT_NE(flushed.failure().message.find(path), std::string::npos) << flushed.failure().message;
}

TEST(FileReading, MissingFilesAndFoldersAreFailuresWithTheSystemReason) {
    TemporaryFolder folder;
    LocalFileSystem files;
    Outcome<std::vector<std::uint8_t>> missing = readWholeFile(files, folder.file("none"), 10);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().systemError, ENOENT);
    EXPECT_NE(missing.failure().message.find("No such file"), std::string::npos);

    // POSIX lets a folder be opened for reading, so a successful open is not enough and the kind
    // must be checked.
    Outcome<std::vector<std::uint8_t>> aFolder = readWholeFile(files, folder.path(), 10);
    ASSERT_FALSE(aFolder);
    EXPECT_NE(aFolder.failure().message.find("not a regular file"), std::string::npos);
    EXPECT_FALSE(fileExists(files, folder.file("none")));
}

TEST(FileReading, AFifoIsRefusedWithoutWaitingForAWriter) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const std::string fifo = folder.file("CAMPAIGN-fifo.tavrosave");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A plain blocking open of a FIFO waits for a writer. None comes here, so code that did so
    // would hang the test.
    Outcome<std::vector<std::uint8_t>> read = readWholeFile(files, fifo, 100);
    ASSERT_FALSE(read);
    EXPECT_NE(read.failure().message.find("not a regular file"), std::string::npos);
    // Writing into it neither waits for a reader nor replaces it with a file.
    EXPECT_FALSE(files.openForWriting(fifo, false));
}

TEST(FileTimes, AFileTouchedAtTheUnixEpochReadsAsThe1601TickCount) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const std::string path = folder.file("old.tavrosave");
    writePlain(path, "x");
    ASSERT_TRUE(files.setLastWriteTime(path, UtcTime{0, 0}));
    Outcome<std::int64_t> ticks = lastWriteTicks(files, path);
    ASSERT_TRUE(ticks);
    // The ticks are 100 nanoseconds long: 134774 days from 1601 to 1970, times 86400 seconds,
    // times 10000000.
    EXPECT_EQ(ticks.value(), 116444736000000000);
    EXPECT_EQ(fileSize(files, path).value(), 1u);
}

TEST(FolderListing, MatchesRegularFilesIgnoringCaseAndSkipsEverythingElse) {
    TemporaryFolder folder;
    LocalFileSystem files;
    writePlain(folder.file("CAMPAIGN-x.tavrosave"), "a");
    writePlain(folder.file("campaign-y.tavrosave"), "b");
    writePlain(folder.file("autosave.tavrosave"), "c");
    // Contains the whole pattern but goes on after it, so it must not match.
    writePlain(folder.file("campaign-z.tavrosave.tmp"), "d");
    // This folder and the FIFO below have matching names; only their kind keeps them out.
    ASSERT_TRUE(files.makeFolder(folder.file("campaign-folder.tavrosave")));
    ASSERT_EQ(::mkfifo(folder.file("campaign-fifo.tavrosave").c_str(), 0600), 0);

    Outcome<std::vector<std::string>> names = listMatchingFiles(files, folder.path(), "campaign-*.tavrosave");
    ASSERT_TRUE(names);
    // Compared in order, so the listing itself has to be sorted.
    EXPECT_EQ(names.value(), (std::vector<std::string>{"CAMPAIGN-x.tavrosave", "campaign-y.tavrosave"}));
    // A missing folder is a failure, not an empty list.
    EXPECT_FALSE(listMatchingFiles(files, folder.file("missing"), "*"));
}

TEST(FolderListing, PatternsMatchAsGlobs) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A star takes any run of characters, even none, and a question mark exactly one. For "abcabc"
    // against "*abc" the star must take the first "abc"; a matcher that settled for the earliest
    // fit would have text left over.
    const Case cases[] = {
        {"autosave.tavrosave", "*.TAVROSAVE", true},
        {"autosave.tavrosave", "autosave.tavrosave", true},
        {"autosave.tavrosave", "auto?ave.*", true},
        {"autosave.tavrosave", "*.ini", false},
        {"a", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"abcabc", "*abc", true},
        {"abcab", "*abc", false},
        {"campaign-", "campaign-*", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesPatternIgnoringAsciiCase(c.name, c.pattern), c.matches)
            << c.name << " " << c.pattern;
    }
}

TEST(FolderTree, MakesEveryMissingFolderAndAcceptsExistingOnes) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const std::string deep = folder.file("TavroSaga/Config/Nested");
    ASSERT_TRUE(makeFolderTree(files, deep));
    // The second call finds all the folders in place and must still succeed.
    ASSERT_TRUE(makeFolderTree(files, deep));
    EXPECT_EQ(files.status(deep).value().kind, FileKind::Folder);

    writePlain(folder.file("plain"), "x");
    // A regular file stands where a folder is needed, so "already exists" must not be accepted
    // without looking at the kind.
    EXPECT_FALSE(makeFolderTree(files, folder.file("plain/below")));
    ASSERT_TRUE(deleteFile(files, folder.file("plain")));
    EXPECT_FALSE(fileExists(files, folder.file("plain")));
    EXPECT_EQ(parentFolder("/a/b.ini"), "/a");
    // The root keeps its slash, and a bare name belongs to the current folder, so the result is
    // usable as a path in both cases.
    EXPECT_EQ(parentFolder("/b.ini"), "/");
    EXPECT_EQ(parentFolder("b.ini"), ".");
}

} // namespace
} // namespace tavro::platform
