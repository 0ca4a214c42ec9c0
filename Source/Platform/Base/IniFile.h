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
    // A failure names the first line that is none of the above, by its number from 1.
    static Outcome<IniDocument> parse(std::string_view text);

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
};

inline constexpr std::uint64_t kMostSettingsFileBytes = 1024 * 1024;

// A missing file reads as an empty document; an unreadable or malformed one is a failure.
Outcome<IniDocument> readIniFile(FileSystem& files, const std::string& path);
// Reads, sets the one key and replaces the file atomically; a malformed file is left as it is.
Status setIniValue(FileSystem& files, const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);

} // namespace tavro::platform
