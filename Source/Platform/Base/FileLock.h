#pragma once

#include "Platform/Base/Failure.h"

#include <string>

namespace tavro::platform {

// An advisory lock held by an open file: the system lets it go when the file closes, however the process
// ends, so a crashed holder leaves no stale lock behind. The file itself is only the lock's name.
class FileLock {
public:
    // Opens the file (made if missing) and takes its lock without waiting. When another open file holds
    // it the failure's error is EWOULDBLOCK.
    static Outcome<FileLock> take(const std::string& path);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int descriptor) : descriptor_(descriptor) {}
    void release();

    int descriptor_ = -1;
};

} // namespace tavro::platform
