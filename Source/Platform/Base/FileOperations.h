#pragma once

#include "Platform/Base/FileSystem.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

// Whole-file operations over a FileSystem; each reports the first failure with the system's reason.

bool fileExists(FileSystem& files, const std::string& path);
Outcome<std::uint64_t> fileSize(FileSystem& files, const std::string& path);
// The file's last write as 100-nanosecond ticks since 1601-01-01.
Outcome<std::int64_t> lastWriteTicks(FileSystem& files, const std::string& path);

// The whole file; a file larger than maxBytes is refused before anything is read.
Outcome<std::vector<std::uint8_t>> readWholeFile(FileSystem& files, const std::string& path,
                                                 std::uint64_t maxBytes);
Outcome<std::string> readTextFile(FileSystem& files, const std::string& path, std::uint64_t maxBytes);

enum class ReplaceMode : std::uint8_t { Overwrite, KeepExisting };

// Writes the bytes to a new file beside the target, flushes it to disk, moves it into place in one step
// and flushes the folder. With KeepExisting an existing target is refused. On every failure before the
// move the temporary file is removed and the target is exactly what it was. Once the move is done the file
// is written, whether or not the folder flush after it succeeds.
Status replaceFileAtomically(FileSystem& files, const std::string& target,
                             std::span<const std::uint8_t> bytes, ReplaceMode mode);
Status replaceTextFileAtomically(FileSystem& files, const std::string& target, std::string_view text,
                                 ReplaceMode mode);

Status deleteFile(FileSystem& files, const std::string& path);
// Every missing folder along the path, from the root down.
Status makeFolderTree(FileSystem& files, const std::string& path);

// Names of the regular files in the folder that match the pattern ('*' any run, '?' one byte), compared
// ASCII case-insensitively, sorted by name. Folders, links, FIFOs and devices are skipped.
Outcome<std::vector<std::string>> listMatchingFiles(FileSystem& files, const std::string& folder,
                                                    std::string_view pattern);
bool matchesPatternIgnoringAsciiCase(std::string_view name, std::string_view pattern);

// The folder part of a path ("." for a bare name).
std::string parentFolder(const std::string& path);

} // namespace tavro::platform
