#pragma once

#include "Platform/Base/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tavro::platform {

// A file system that passes every call to another one and fails the calls a test names, so that the
// save and settings code can be shown to survive each failure. Counts are of calls, from 1; 0 never fails.
class FaultInjectingFileSystem final : public FileSystem {
public:
    struct Faults {
        std::size_t failOpenForWriting = 0;
        std::size_t failWrite = 0;
        std::size_t failFlushToDisk = 0;
        std::size_t failClose = 0;
        std::size_t failRename = 0;
        std::size_t failFlushFolder = 0;
        std::size_t failRead = 0;
        // Each read returns at most this many bytes (0: as many as asked).
        std::size_t shortReadBytes = 0;
        // Each write takes at most this many bytes (0: all).
        std::size_t shortWriteBytes = 0;
        // The disk is full once this many bytes were written in all (0: never): later writes take what
        // still fits, then fail with ENOSPC.
        std::uint64_t diskFullAfterBytes = 0;
        // The first byte this read call returns comes back with its bits flipped.
        std::size_t flipByteOfRead = 0;
        // Runs on the calling thread before each move, so that a test can hold a write half done there.
        std::function<void()> beforeRename;
    };

    explicit FaultInjectingFileSystem(FileSystem& inner) : inner_(inner) {}

    Faults faults;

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

private:
    struct Calls {
        std::size_t openForWriting = 0;
        std::size_t write = 0;
        std::size_t flushToDisk = 0;
        std::size_t close = 0;
        std::size_t rename = 0;
        std::size_t flushFolder = 0;
        std::size_t read = 0;
        std::size_t flip = 0;
        std::uint64_t bytesWritten = 0;
    };
    FileSystem& inner_;
    Calls calls_;
};

} // namespace tavro::platform
