#include "Platform/Base/IniFile.h"

#include "Platform/Base/FileOperations.h"
#include "Platform/Base/Utf8Text.h"

#include <cerrno>

namespace tavro::platform {

Outcome<IniDocument> IniDocument::parse(std::string_view text) {
    // Editors on other systems start the file with a byte-order mark; the file is the same without it.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    IniDocument document;
    document.endsWithNewline_ = text.empty() || text.back() == '\n';
    std::string section;
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        Line line{std::string(raw), section, {}, {}};
        const std::string_view content = trimmed(raw);
        if (content.empty() || content.front() == ';' || content.front() == '#') {
            document.lines_.push_back(std::move(line));
            continue;
        }
        if (content.front() == '[') {
            if (content.back() != ']' || content.size() < 3) {
                return Failure{0, "settings line " + std::to_string(number) + " is not a section header: \"" +
                                      std::string(content) + "\""};
            }
            section = std::string(trimmed(content.substr(1, content.size() - 2)));
            line.section = section;
            document.lines_.push_back(std::move(line));
            continue;
        }
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos || trimmed(content.substr(0, equals)).empty()) {
            return Failure{0, "settings line " + std::to_string(number) + " is not \"Key=Value\": \"" +
                                  std::string(content) + "\""};
        }
        line.key = std::string(trimmed(content.substr(0, equals)));
        line.value = std::string(trimmed(content.substr(equals + 1)));
        document.lines_.push_back(std::move(line));
    }
    return document;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    for (const Line& line : lines_) {
        if (!line.key.empty() && equalsIgnoringAsciiCase(line.section, section) &&
            equalsIgnoringAsciiCase(line.key, key)) {
            return line.value;
        }
    }
    return std::nullopt;
}

namespace {

bool breaksLine(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    if (breaksLine(section) || breaksLine(key) || breaksLine(value) || trimmed(key).empty() ||
        trimmed(section).empty() || trimmed(key) != key || trimmed(section) != section ||
        key.find('=') != std::string_view::npos || section.find_first_of("[]") != std::string_view::npos ||
        key.front() == ';' || key.front() == '#' || key.front() == '[') {
        return false;
    }
    std::size_t lastOfSection = lines_.size();
    bool sectionSeen = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (!equalsIgnoringAsciiCase(line.section, section)) {
            continue;
        }
        const bool isHeader =
            line.key.empty() && !trimmed(line.text).empty() && trimmed(line.text).front() == '[';
        if (isHeader || !line.key.empty()) {
            sectionSeen = true;
            lastOfSection = i;
        }
        if (!line.key.empty() && equalsIgnoringAsciiCase(line.key, key)) {
            line.value = std::string(value);
            line.text = line.key + "=" + line.value;
            return true;
        }
    }
    Line added{std::string(key) + "=" + std::string(value), std::string(section), std::string(key),
               std::string(value)};
    if (sectionSeen) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastOfSection + 1), std::move(added));
        return true;
    }
    if (!lines_.empty() && !trimmed(lines_.back().text).empty()) {
        lines_.push_back(Line{"", lines_.back().section, {}, {}});
    }
    lines_.push_back(Line{"[" + std::string(section) + "]", std::string(section), {}, {}});
    lines_.push_back(std::move(added));
    endsWithNewline_ = true;
    return true;
}

std::string IniDocument::text() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].text;
        if (i + 1 < lines_.size() || endsWithNewline_) {
            out.push_back('\n');
        }
    }
    return out;
}

Outcome<IniDocument> readIniFile(FileSystem& files, const std::string& path) {
    Outcome<std::string> text = readTextFile(files, path, kMostSettingsFileBytes);
    if (!text) {
        if (text.failure().systemError == ENOENT) {
            return IniDocument{};
        }
        return text.failure();
    }
    Outcome<IniDocument> parsed = IniDocument::parse(text.value());
    if (!parsed) {
        return Failure{0, "\"" + path + "\": " + parsed.failure().message};
    }
    return parsed;
}

Status setIniValue(FileSystem& files, const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
    Outcome<IniDocument> document = readIniFile(files, path);
    if (!document) {
        return document.failure();
    }
    if (!document.value().setValue(section, key, value)) {
        return Failure{0, "\"" + path + "\": the setting cannot be written as one line"};
    }
    if (Status made = makeFolderTree(files, parentFolder(path)); !made) {
        return made;
    }
    return replaceTextFileAtomically(files, path, document.value().text(), ReplaceMode::Overwrite);
}

} // namespace tavro::platform
