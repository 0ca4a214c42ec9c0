#pragma once

#include "Platform/Base/Failure.h"
#include "Platform/Base/UtcClock.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavro::platform {

enum class FileKind : std::uint8_t { Regular, Folder, Other };

struct FileInfo {
    FileKind kind = FileKind::Other;
    std::uint64_t size = 0;
    UtcTime lastWrite;
};

struct FolderEntry {
    std::string name;
    FileKind kind = FileKind::Other;
};

// An open file of a FileSystem; only the file system that opened it knows what the number means. The
// path it was opened by names the file in every failure of a later call.
struct FileHandle {
    int descriptor = -1;
    std::string path;
};

// The machine's files, one primitive per call, so that tests can put a file system that fails on
// purpose in its place. Files open only when they are regular files, and opening never waits on a FIFO
// or a device. Paths are handed to system calls as they are, never to a shell.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual Outcome<FileInfo> status(const std::string& path) = 0;
    // The open file's own status, whatever its path names meanwhile.
    virtual Outcome<FileInfo> statusOf(const FileHandle& file) = 0;
    virtual Outcome<FileHandle> openForReading(const std::string& path) = 0;
    // Creates or truncates; with `exclusive`, refuses a path that exists.
    virtual Outcome<FileHandle> openForWriting(const std::string& path, bool exclusive) = 0;
    // Fewer bytes than asked may come back; 0 at the end of the file.
    virtual Outcome<std::size_t> readSome(FileHandle file, std::span<std::uint8_t> into) = 0;
    virtual Outcome<std::size_t> writeSome(FileHandle file, std::span<const std::uint8_t> bytes) = 0;
    // Down to the disk, not only to the system's cache.
    virtual Status flushToDisk(FileHandle file) = 0;
    virtual Status close(FileHandle file) = 0;
    // Without `overwrite` an existing target is refused with EEXIST and left alone.
    virtual Status rename(const std::string& from, const std::string& to, bool overwrite) = 0;
    virtual Status flushFolder(const std::string& folder) = 0;
    virtual Status remove(const std::string& path) = 0;
    // One level; an existing folder is not a failure.
    virtual Status makeFolder(const std::string& path) = 0;
    virtual Outcome<std::vector<FolderEntry>> listFolder(const std::string& folder) = 0;
    virtual Status setLastWriteTime(const std::string& path, UtcTime time) = 0;
};

// The real files of this machine.
class LocalFileSystem final : public FileSystem {
public:
    Outcome<FileInfo> status(const std::string& path) override;
    Outcome<FileInfo> statusOf(const FileHandle& file) override;
    Outcome<FileHandle> openForReading(const std::string& path) override;
    Outcome<FileHandle> openForWriting(const std::string& path, bool exclusive) override;
    Outcome<std::size_t> readSome(FileHandle file, std::span<std::uint8_t> into) override;
    Outcome<std::size_t> writeSome(FileHandle file, std::span<const std::uint8_t> bytes) override;
    Status flushToDisk(FileHandle file) override;
    Status close(FileHandle file) override;
    Status rename(const std::string& from, const std::string& to, bool overwrite) override;
    Status flushFolder(const std::string& folder) override;
    Status remove(const std::string& path) override;
    Status makeFolder(const std::string& path) override;
    Outcome<std::vector<FolderEntry>> listFolder(const std::string& folder) override;
    Status setLastWriteTime(const std::string& path, UtcTime time) override;
};

// The process's file system: the local one unless a test installed another (nullptr restores).
FileSystem& fileSystem();
void setFileSystemForTesting(FileSystem* replacement);

} // namespace tavro::platform
