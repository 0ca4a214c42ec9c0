/*
 * Forwards file calls to an inner file system and, at the counts set in the public faults, returns
 * an injected failure instead or changes the sizes and bytes that pass through. The counters run
 * for the object's whole life and across all its files, so a count set late is compared with calls
 * already made. Status, opening for reading, removal, folder making, listing and time stamps pass
 * through uncounted.
 */
#include "Platform/Base/FaultInjectingFileSystem.h"

#include <algorithm>
#include <cerrno>

namespace tavro::platform {
namespace {

// Counts the call before comparing, so a single call is due: with failAt 2 the first passes, the
// second fails and the third passes. A failAt of 0 finds the count already at 1.
bool isDue(std::size_t& calls, std::size_t failAt) {
    return ++calls == failAt;
}

Failure injected(const char* operation) {
    return Failure{EIO, std::string(operation) + " failed: injected fault"};
}

} // namespace

Outcome<FileInfo> FaultInjectingFileSystem::status(const std::string& path) {
    return inner_.status(path);
}

Outcome<FileInfo> FaultInjectingFileSystem::statusOf(const FileHandle& file) {
    return inner_.statusOf(file);
}

Outcome<FileHandle> FaultInjectingFileSystem::openForReading(const std::string& path) {
    return inner_.openForReading(path);
}

Outcome<FileHandle> FaultInjectingFileSystem::openForWriting(const std::string& path, bool exclusive) {
    if (isDue(calls_.openForWriting, faults.failOpenForWriting)) {
        return injected("opening for writing");
    }
    return inner_.openForWriting(path, exclusive);
}

Outcome<std::size_t> FaultInjectingFileSystem::readSome(FileHandle file, std::span<std::uint8_t> into) {
    if (isDue(calls_.read, faults.failRead)) {
        return injected("reading");
    }
    // Counted apart from the reads, because a read failed above never gets here: with failRead 1
    // and flipByteOfRead 1, the second read call is the one flipped.
    const bool flip = isDue(calls_.flip, faults.flipByteOfRead);
    if (faults.shortReadBytes != 0) {
        into = into.first(std::min(into.size(), faults.shortReadBytes));
    }
    Outcome<std::size_t> got = inner_.readSome(file, into);
    // A flip that falls on a failed read or on the end of the file is used up without changing
    // anything.
    if (flip && got && got.value() > 0) {
        into[0] = static_cast<std::uint8_t>(~into[0]);
    }
    return got;
}

Outcome<std::size_t> FaultInjectingFileSystem::writeSome(FileHandle file,
                                                         std::span<const std::uint8_t> bytes) {
    if (isDue(calls_.write, faults.failWrite)) {
        return injected("writing");
    }
    if (faults.shortWriteBytes != 0) {
        bytes = bytes.first(std::min(bytes.size(), faults.shortWriteBytes));
    }
    if (faults.diskFullAfterBytes != 0) {
        // The min keeps the unsigned subtraction from wrapping. With a limit of 10 and 8 bytes
        // written, room is 2: a 5-byte write is cut to 2, and the next non-empty one fails.
        const std::uint64_t room =
            faults.diskFullAfterBytes - std::min(faults.diskFullAfterBytes, calls_.bytesWritten);
        if (room == 0 && !bytes.empty()) {
            return Failure{ENOSPC, "writing failed for \"" + file.path + "\": injected full disk"};
        }
        bytes = bytes.first(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), room)));
    }
    Outcome<std::size_t> put = inner_.writeSome(file, bytes);
    if (put) {
        // Counts what the inner file system took, not what was asked, so a short write uses up
        // only its real share of the room.
        calls_.bytesWritten += put.value();
    }
    return put;
}

Status FaultInjectingFileSystem::flushToDisk(FileHandle file) {
    if (isDue(calls_.flushToDisk, faults.failFlushToDisk)) {
        return injected("flushing to disk");
    }
    return inner_.flushToDisk(file);
}

Status FaultInjectingFileSystem::close(FileHandle file) {
    // The file is closed in any case, as a real failed close releases it too.
    Status closed = inner_.close(file);
    if (isDue(calls_.close, faults.failClose)) {
        return injected("closing");
    }
    return closed;
}

Status FaultInjectingFileSystem::rename(const std::string& from, const std::string& to, bool overwrite) {
    // Runs before the count is checked, so the hook also sees a move that is about to fail.
    if (faults.beforeRename) {
        faults.beforeRename();
    }
    if (isDue(calls_.rename, faults.failRename)) {
        return injected("moving into place");
    }
    return inner_.rename(from, to, overwrite);
}

Status FaultInjectingFileSystem::flushFolder(const std::string& folder) {
    if (isDue(calls_.flushFolder, faults.failFlushFolder)) {
        return injected("flushing the folder");
    }
    return inner_.flushFolder(folder);
}

Status FaultInjectingFileSystem::remove(const std::string& path) {
    return inner_.remove(path);
}

Status FaultInjectingFileSystem::makeFolder(const std::string& path) {
    return inner_.makeFolder(path);
}

Outcome<std::vector<FolderEntry>> FaultInjectingFileSystem::listFolder(const std::string& folder) {
    return inner_.listFolder(folder);
}

Status FaultInjectingFileSystem::setLastWriteTime(const std::string& path, UtcTime time) {
    return inner_.setLastWriteTime(path, time);
}

} // namespace tavro::platform
