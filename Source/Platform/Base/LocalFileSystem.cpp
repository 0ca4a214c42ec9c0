/*
 * Carries out the file system interface with POSIX calls and turns each failed call into a failure
 * with the system's error code, the operation and the path. Both ways of opening a file go through
 * openRegular, which hands out a descriptor the caller must give back through close. Reads and
 * writes move what one system call moves, so callers loop for the rest. fileSystem() picks the
 * object in use: a replacement if one is installed, else the local one.
 */
#include "Platform/Base/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro::platform {
namespace {

FileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(mode)) {
        return FileKind::Folder;
    }
    return FileKind::Other;
}

FileInfo infoOf(const struct stat& st) {
    return FileInfo{kindOf(st.st_mode), static_cast<std::uint64_t>(st.st_size),
                    UtcTime{static_cast<std::int64_t>(st.st_mtim.tv_sec),
                            static_cast<std::uint32_t>(st.st_mtim.tv_nsec)}};
}

// Opens without waiting (a FIFO or a device never blocks the open), keeps the file only when it is a
// regular one, then lets reads and writes wait as usual.
Outcome<FileHandle> openRegular(const std::string& path, int flags, const char* operation) {
    // The mode 0644 counts only when O_CREAT makes the file, and the umask still narrows it.
    // O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY keeps a terminal
    // from becoming the process's controlling one.
    const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (descriptor < 0) {
        return systemFailure(errno, operation, path);
    }
    struct stat st {};
    if (::fstat(descriptor, &st) != 0) {
        // The code is saved first because close may change errno.
        const int error = errno;
        ::close(descriptor);
        return systemFailure(error, operation, path);
    }
    // The check is made on the open descriptor, not on the path, so the file checked is the file
    // handed out even if the name is changed meanwhile.
    if (!S_ISREG(st.st_mode)) {
        ::close(descriptor);
        return Failure{EINVAL, std::string(operation) + " failed for \"" + path + "\": not a regular file"};
    }
    // F_SETFL sets the status flags as a whole, so the present ones are read first and only
    // O_NONBLOCK is taken out.
    const int current = ::fcntl(descriptor, F_GETFL);
    if (current < 0 || ::fcntl(descriptor, F_SETFL, current & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(descriptor);
        return systemFailure(error, operation, path);
    }
    return FileHandle{descriptor, path};
}

// Null means that no replacement is installed and the local file system serves.
std::atomic<FileSystem*> installedFileSystem{nullptr};

} // namespace

Outcome<FileInfo> LocalFileSystem::status(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return systemFailure(errno, "reading the status", path);
    }
    return infoOf(st);
}

Outcome<FileInfo> LocalFileSystem::statusOf(const FileHandle& file) {
    struct stat st {};
    if (::fstat(file.descriptor, &st) != 0) {
        return systemFailure(errno, "reading the status", file.path);
    }
    return infoOf(st);
}

Outcome<FileHandle> LocalFileSystem::openForReading(const std::string& path) {
    return openRegular(path, O_RDONLY, "opening for reading");
}

Outcome<FileHandle> LocalFileSystem::openForWriting(const std::string& path, bool exclusive) {
    // An existing file is emptied by the open itself. With exclusive set, O_EXCL makes the open
    // fail with EEXIST instead, and the existing file stays as it is.
    return openRegular(path, O_WRONLY | O_CREAT | O_TRUNC | (exclusive ? O_EXCL : 0), "opening for writing");
}

Outcome<std::size_t> LocalFileSystem::readSome(FileHandle file, std::span<std::uint8_t> into) {
    for (;;) {
        // May give fewer bytes than asked for; 0 for a non-empty span means the end of the file. A
        // call interrupted by a signal before it read a byte is made again.
        const ssize_t got = ::read(file.descriptor, into.data(), into.size());
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            return systemFailure(errno, "reading", file.path);
        }
    }
}

Outcome<std::size_t> LocalFileSystem::writeSome(FileHandle file, std::span<const std::uint8_t> bytes) {
    for (;;) {
        // May take only part of the bytes; the caller has to go on with the rest from the returned
        // count.
        const ssize_t put = ::write(file.descriptor, bytes.data(), bytes.size());
        if (put >= 0) {
            return static_cast<std::size_t>(put);
        }
        if (errno != EINTR) {
            return systemFailure(errno, "writing", file.path);
        }
    }
}

Status LocalFileSystem::flushToDisk(FileHandle file) {
    // A finished write may still sit in the system's cache; this waits until the file's data has
    // been handed to the disk.
    if (::fsync(file.descriptor) != 0) {
        return systemFailure(errno, "flushing to disk", file.path);
    }
    return {};
}

Status LocalFileSystem::close(FileHandle file) {
    // A failed close has still released the descriptor; it is never retried.
    if (::close(file.descriptor) != 0 && errno != EINTR) {
        return systemFailure(errno, "closing", file.path);
    }
    return {};
}

Status LocalFileSystem::rename(const std::string& from, const std::string& to, bool overwrite) {
    if (overwrite) {
        // The target's name switches in one step: whoever opens it finds the old file or the new
        // one, not a mixture.
        if (::rename(from.c_str(), to.c_str()) != 0) {
            return systemFailure(errno, "replacing", to);
        }
        return {};
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    // These three codes can mean that the kernel or the file system lacks the no-replace rename.
    // Others, such as EEXIST for a taken name, are final.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return systemFailure(errno, "moving into place", to);
    }
    // File systems without the no-replace rename: a hard link refuses an existing target too.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return systemFailure(errno, "moving into place", to);
    }
    // After the link the file has both names, so a failure here is reported although the target is
    // already in place.
    if (::unlink(from.c_str()) != 0) {
        return systemFailure(errno, "removing the temporary file", from);
    }
    return {};
}

Status LocalFileSystem::flushFolder(const std::string& folder) {
    // A rename changes the folder, not the file, so the new name lasts through a power cut only
    // once the folder itself is flushed.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return systemFailure(errno, "opening the folder", folder);
    }
    const int result = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (result != 0) {
        return systemFailure(error, "flushing the folder", folder);
    }
    return {};
}

Status LocalFileSystem::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        return systemFailure(errno, "deleting", path);
    }
    return {};
}

Status LocalFileSystem::makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) == 0) {
        return {};
    }
    const int error = errno;
    struct stat st {};
    // A folder that is already there counts as made, a link to one included; a file of that name
    // keeps its EEXIST. The first code is held in error because stat may change errno.
    if (error == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return {};
    }
    return systemFailure(error, "making the folder", path);
}

Outcome<std::vector<FolderEntry>> LocalFileSystem::listFolder(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return systemFailure(errno, "listing", folder);
    }
    std::vector<FolderEntry> entries;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // A caller walking down the tree would come back to this folder or climb out of it through
        // these two.
        if (name == "." || name == "..") {
            continue;
        }
        // lstat: a link is listed as what it is, never followed into a device or elsewhere.
        struct stat st {};
        const std::string path = folder + "/" + name;
        const FileKind kind = ::lstat(path.c_str(), &st) == 0 ? kindOf(st.st_mode) : FileKind::Other;
        entries.push_back(FolderEntry{name, kind});
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        return systemFailure(error, "listing", folder);
    }
    return entries;
}

Status LocalFileSystem::setLastWriteTime(const std::string& path, UtcTime time) {
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
    // last-write time.
    const struct timespec times[2] = {
        {0, UTIME_OMIT}, {static_cast<time_t>(time.secondsSinceEpoch), static_cast<long>(time.nanoseconds)}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        return systemFailure(errno, "setting the last-write time", path);
    }
    return {};
}

FileSystem& fileSystem() {
    // Built on the first call; C++ makes that safe when threads arrive together.
    static LocalFileSystem local;
    FileSystem* installed = installedFileSystem.load();
    return installed != nullptr ? *installed : local;
}

void setFileSystemForTesting(FileSystem* replacement) {
    // The replacement is not owned and must outlive its use; null brings the local file system
    // back.
    installedFileSystem = replacement;
}

} // namespace tavro::platform
