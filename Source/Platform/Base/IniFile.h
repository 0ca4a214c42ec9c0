#pragma once

#include "Platform/Base/FileSystem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

// A settings file of "[Section]" headers and "Key=Value" lines, with ';' and '#' comments. It keeps
// every line as it was read, so that setting one key changes that line only. Sections and keys are
// matched ASCII case-insensitively; values are trimmed.
class IniDocument {
public:
    // Every text reads: a line that is none of the above is passed over and kept as it is, and so are the
    // keys under a header that is none (they belong to no section until the next header). Byte-order marks
    // at the start are dropped, however many.
    static IniDocument parse(std::string_view text);

    // The number, from 1, of the first line passed over; 0 when every line was read.
    std::size_t firstUnreadLine() const { return firstUnreadLine_; }

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the key's line, else adds it at the end of its section, else adds the section at the end.
    // False, changing nothing, for a name or value that would break the line (a line break, a bracket
    // in the section, '=' in the key, an empty name).
    bool setValue(std::string_view section, std::string_view key, std::string_view value);

    std::string text() const;

private:
    struct Line {
        std::string text;
        std::string section; // the section the line belongs to
        std::string key;     // empty unless it is a key line
        std::string value;
    };
    std::vector<Line> lines_;
    bool endsWithNewline_ = true;
    std::size_t firstUnreadLine_ = 0;
};

inline constexpr std::uint64_t kMostSettingsFileBytes = 1024 * 1024;

// A missing file reads as an empty document. A file larger than kMostSettingsFileBytes is refused by its
// size before a byte of it is read (EFBIG), one that is no text by its content (EILSEQ: a NUL byte, bytes
// that are no UTF-8, UTF-16 that does not convert); UTF-16 with its byte-order mark is converted. A file
// the system cannot read is that failure.
Outcome<IniDocument> readIniFile(FileSystem& files, const std::string& path);
// Whether the failure refused the file for its size or content, rather than for the system's reading.
bool isRefusedSettingsFile(const Failure& failure);
// Reads, sets the one key and replaces the file atomically, every other line kept. A file refused for its
// size or content is replaced by one that holds what the game writes; one the system cannot read is left.
Status setIniValue(FileSystem& files, const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);

} // namespace tavro::platform
