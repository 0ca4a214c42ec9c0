/*
 * Builds whole-file reads, atomic replacement, folder making and name matching from a FileSystem's
 * single-step calls. Reads and writes loop, because one call may move fewer bytes than asked.
 * Replacement keeps a fixed order: write a temporary file in the target's folder, flush it, close
 * it, then rename it, so the target's name reaches the new content only once that is complete.
 * Failures travel back as Outcome or Status values, and the first one is the one reported.
 */
#include "Platform/Base/FileOperations.h"

#include "Platform/Base/Guid.h"
#include "Platform/Base/Utf8Text.h"

#include <algorithm>
#include <cerrno>

namespace tavro::platform {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

Status writeAll(FileSystem& files, FileHandle file, std::span<const std::uint8_t> bytes,
                const std::string& path) {
    while (!bytes.empty()) {
        Outcome<std::size_t> put = files.writeSome(file, bytes);
        if (!put) {
            return put.failure();
        }
        // A write that takes nothing without failing would keep this loop running forever, so it
        // counts as an I/O error.
        if (put.value() == 0) {
            return Failure{EIO, "writing failed for \"" + path + "\": no progress"};
        }
        // The min keeps subspan in range even if a file system reports more bytes than it was
        // given.
        bytes = bytes.subspan(std::min(put.value(), bytes.size()));
    }
    return {};
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A fresh name beside the target, so the final move never crosses file systems.
Outcome<std::string> temporaryPathBeside(const std::string& target) {
    Outcome<Guid> guid = newGuid();
    if (!guid) {
        return guid.failure();
    }
    const std::string folder = parentFolder(target);
    // For "saves/a.dat" this gives "saves/.a.dat.", then 12 hex digits and ".tmp".
    return folder + "/." + baseName(target) + "." + guid.value().toLowerHex().substr(0, 12) + ".tmp";
}

} // namespace

std::string parentFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // A slash at position 0 is the root itself, so "/a" gives "/", while "a/b" gives "a". A
    // trailing slash counts as the last one: "a/b/" gives "a/b".
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool fileExists(FileSystem& files, const std::string& path) {
    // Any failure of the status call reads as absent, not only a missing file.
    return files.status(path).ok();
}

Outcome<std::uint64_t> fileSize(FileSystem& files, const std::string& path) {
    Outcome<FileInfo> info = files.status(path);
    if (!info) {
        return info.failure();
    }
    return info.value().size;
}

Outcome<std::int64_t> lastWriteTicks(FileSystem& files, const std::string& path) {
    Outcome<FileInfo> info = files.status(path);
    if (!info) {
        return info.failure();
    }
    return info.value().lastWrite.ticksSince1601();
}

Outcome<std::vector<std::uint8_t>> readWholeFile(FileSystem& files, const std::string& path,
                                                 std::uint64_t maxBytes) {
    Outcome<FileHandle> opened = files.openForReading(path);
    if (!opened) {
        return opened.failure();
    }
    const FileHandle& file = opened.value();
    // Closes the handle on the early exits after the open. The close's own result is dropped, so
    // that the failure which caused the exit is reported.
    const auto fail = [&](Failure failure) -> Outcome<std::vector<std::uint8_t>> {
        files.close(file);
        return failure;
    };
    // The open file's size, not the path's: a larger file is refused before a byte of it is read.
    Outcome<FileInfo> info = files.statusOf(file);
    if (!info) {
        return fail(info.failure());
    }
    const auto tooLarge = [&] {
        return Failure{EFBIG, "reading failed for \"" + path + "\": larger than " + std::to_string(maxBytes) +
                                  " bytes"};
    };
    if (info.value().size > maxBytes) {
        return fail(tooLarge());
    }
    std::vector<std::uint8_t> bytes;
    // The size is only a hint for the allocation: the loop reads until a call returns 0, so a file
    // that shrinks or grows within the limit still gives the bytes actually read.
    bytes.reserve(static_cast<std::size_t>(info.value().size));
    std::vector<std::uint8_t> chunk(kReadChunk);
    for (;;) {
        Outcome<std::size_t> got = files.readSome(file, chunk);
        if (!got) {
            return fail(got.failure());
        }
        if (got.value() == 0) {
            break;
        }
        // A file that grows while it is read stops at the limit all the same.
        if (bytes.size() + got.value() > maxBytes) {
            return fail(tooLarge());
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got.value()));
    }
    if (Status closed = files.close(file); !closed) {
        return closed.failure();
    }
    return bytes;
}

Outcome<std::string> readTextFile(FileSystem& files, const std::string& path, std::uint64_t maxBytes) {
    Outcome<std::vector<std::uint8_t>> bytes = readWholeFile(files, path, maxBytes);
    if (!bytes) {
        return bytes.failure();
    }
    return std::string(bytes.value().begin(), bytes.value().end());
}

Status replaceFileAtomically(FileSystem& files, const std::string& target,
                             std::span<const std::uint8_t> bytes, ReplaceMode mode) {
    // An early refusal that saves the write. The rename below refuses again, for a target that
    // appears in the meantime.
    if (mode == ReplaceMode::KeepExisting && fileExists(files, target)) {
        return Failure{EEXIST, "writing failed for \"" + target + "\": the file exists"};
    }
    Outcome<std::string> temporary = temporaryPathBeside(target);
    if (!temporary) {
        return temporary.failure();
    }
    const std::string& temp = temporary.value();
    // Exclusive, so a file that already has this name is refused rather than truncated, and the
    // early return leaves it alone.
    Outcome<FileHandle> opened = files.openForWriting(temp, true);
    if (!opened) {
        return opened.failure();
    }
    const FileHandle file = opened.value();
    Status written = writeAll(files, file, bytes, temp);
    if (written) {
        // Flushed before the move, since a power cut could otherwise leave the target's name on
        // data that never reached the disk.
        written = files.flushToDisk(file);
    }
    // Closed whether or not the write worked, but a write or flush failure takes precedence over
    // the close's.
    const Status closed = files.close(file);
    if (written && !closed) {
        written = closed;
    }
    if (written) {
        written = files.rename(temp, target, mode == ReplaceMode::Overwrite);
    }
    if (!written) {
        // The move failed or was never tried. The result of the removal is ignored in favour of
        // the first failure.
        files.remove(temp);
        return written;
    }
    // The move is done and the file itself is on disk: a folder flush that fails now can only leave the
    // old whole file or the new one after a power cut, so the file stands as written.
    (void)files.flushFolder(parentFolder(target));
    return {};
}

Status replaceTextFileAtomically(FileSystem& files, const std::string& target, std::string_view text,
                                 ReplaceMode mode) {
    return replaceFileAtomically(
        files, target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), mode);
}

Status deleteFile(FileSystem& files, const std::string& path) {
    return files.remove(path);
}

Status makeFolderTree(FileSystem& files, const std::string& path) {
    if (path.empty()) {
        return Failure{EINVAL, "making the folder failed: the path is empty"};
    }
    // Starts at 1 to pass over a leading slash. "/a/b/c" makes "/a" and "/a/b" here and the full
    // path in the return below; for "/a/b/" the loop has already made "/a/b".
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        if (Status made = files.makeFolder(path.substr(0, at)); !made) {
            return made;
        }
    }
    return path.back() == '/' ? Status{} : files.makeFolder(path);
}

bool matchesPatternIgnoringAsciiCase(std::string_view name, std::string_view pattern) {
    // Greedy match with one backtrack point per star.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || toAsciiLower(pattern[p]) == toAsciiLower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            nameAtStar = n;
        } else if (starAt != std::string_view::npos) {
            // On a mismatch the last star takes one more byte and matching resumes just after it:
            // with "*ab" and "aab", the "b" fails against the second "a", so the star takes the
            // first "a" and the rest matches.
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty run, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

Outcome<std::vector<std::string>> listMatchingFiles(FileSystem& files, const std::string& folder,
                                                    std::string_view pattern) {
    Outcome<std::vector<FolderEntry>> entries = files.listFolder(folder);
    if (!entries) {
        return entries.failure();
    }
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries.value()) {
        if (entry.kind == FileKind::Regular && matchesPatternIgnoringAsciiCase(entry.name, pattern)) {
            names.push_back(entry.name);
        }
    }
    // Sorted by byte value, so "B" comes before "a" although the match ignores case.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tavro::platform
