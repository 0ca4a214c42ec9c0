/*
 * Reads, edits and writes settings files as a list of lines, each stored with its raw text beside
 * the section, key and value found in it. Text goes from readIniFile through decoding and a UTF-8
 * check into parse; value and setValue then search the list, and text joins the raw lines again.
 * Because text uses the raw lines alone, an edit must update a line's raw text and its value
 * together. setIniValue runs the whole round: read, change one key, make the folder, replace the
 * file.
 */
#include "Platform/Base/IniFile.h"

#include "Platform/Base/FileOperations.h"
#include "Platform/Base/TextFileDecoding.h"
#include "Platform/Base/Utf8Text.h"

#include <cerrno>
#include <cstdint>

namespace tavro::platform {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Text is what a settings file holds: UTF-8 without a NUL byte. Anything else is no settings file.
bool isSettingsText(std::string_view text) {
    // Each turn checks one whole code point: the lead byte gives the sequence length and the least
    // value that length may hold, then the following bytes are folded in.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) {
            return false;
        }
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t least = 0;
        // 0xC0 and 0xC1 are left out because they could only start two-byte forms of values below
        // 0x80.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            least = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        // The mask keeps the lead byte's payload bits: 0xFF >> 3 is 0x1F for two bytes, 0x0F for
        // three, 0x07 for four.
        std::uint32_t codePoint = lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Refuses what the byte pattern alone lets through: E0 80 80 decodes to 0, below the least
        // 0x800; F4 90 80 80 gives 0x110000, past the last code point; ED A0 80 gives the
        // surrogate 0xD800.
        if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace

IniDocument IniDocument::parse(std::string_view text) {
    // Editors on other systems start the file with a byte-order mark, some of them once more each time
    // they save it; the file is the same without them.
    while (text.starts_with(kUtf8ByteOrderMark)) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    IniDocument document;
    // Empty text counts as ending with a newline, so a document built up from nothing ends its
    // last line with one.
    document.endsWithNewline_ = text.empty() || text.back() == '\n';
    std::string section;
    std::size_t number = 0;
    // Only the first such line sets the number, but each is stored, so text() still writes it
    // back.
    const auto passOver = [&](Line line) {
        if (document.firstUnreadLine_ == 0) {
            document.firstUnreadLine_ = number;
        }
        document.lines_.push_back(std::move(line));
    };
    while (!text.empty()) {
        // Splits at '\n' alone; a '\r' before it stays in the raw text, so untouched lines keep
        // their line ends.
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
            // "[]" and "[Name" both give an empty name; the size test also keeps the substr length
            // from falling below one.
            const std::string_view name = content.size() >= 3 && content.back() == ']'
                                              ? trimmed(content.substr(1, content.size() - 2))
                                              : std::string_view{};
            // Until the next header that is one, keys belong to no section anyone asks for.
            section = std::string(name);
            // The line was built with the section before it; a header belongs to the section it
            // opens, which is how setValue finds a section without keys.
            line.section = section;
            if (name.empty()) {
                passOver(std::move(line));
            } else {
                document.lines_.push_back(std::move(line));
            }
            continue;
        }
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos || trimmed(content.substr(0, equals)).empty()) {
            passOver(std::move(line));
            continue;
        }
        line.key = std::string(trimmed(content.substr(0, equals)));
        // The first '=' splits the line, so "a=b=c" has the key "a" and the value "b=c".
        line.value = std::string(trimmed(content.substr(equals + 1)));
        document.lines_.push_back(std::move(line));
    }
    return document;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    // With duplicate keys the first one wins, and setValue changes that same one.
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
    // Names must come back from parse unchanged, so outer blanks are refused as well. The test for
    // an empty key has to stand before the key.front() tests, which need at least one character.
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
        // Passed-over lines, comments and blank lines also have no key; only the leading '[' tells
        // a header from them.
        const bool isHeader =
            line.key.empty() && !trimmed(line.text).empty() && trimmed(line.text).front() == '[';
        // Comments and blank lines do not move the insertion point. With "[A]", "x=1", "", "[B]",
        // a new key for A goes in at index 2, before the blank line that parts the sections. If a
        // section appears twice, the later part gets the key.
        if (isHeader || !line.key.empty()) {
            sectionSeen = true;
            lastOfSection = i;
        }
        if (!line.key.empty() && equalsIgnoringAsciiCase(line.key, key)) {
            line.value = std::string(value);
            // The raw text must follow the value, since text() writes only that. The key keeps the
            // file's spelling, not the caller's.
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
        // A blank line parts the new section from what stands before it; it is counted to the
        // preceding section.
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
        // The last line gets its newline only if the document ends with one, so "a\nb" comes back
        // as "a\nb".
        if (i + 1 < lines_.size() || endsWithNewline_) {
            out.push_back('\n');
        }
    }
    return out;
}

Outcome<IniDocument> readIniFile(FileSystem& files, const std::string& path) {
    // Bounded: a larger file is refused by its size before it is read.
    Outcome<std::string> bytes = readTextFile(files, path, kMostSettingsFileBytes);
    if (!bytes) {
        // A missing file is no failure, which lets setIniValue create the file on the first write.
        if (bytes.failure().systemError == ENOENT) {
            return IniDocument{};
        }
        return bytes.failure();
    }
    Outcome<std::string> text = decodeTextFileBytes(bytes.value());
    // Both cases get EILSEQ here, because a decoding failure carries the code 0 and
    // isRefusedSettingsFile would not know it.
    if (!text || !isSettingsText(text.value())) {
        return Failure{EILSEQ, "reading failed for \"" + path + "\": it is no text settings file"};
    }
    return IniDocument::parse(text.value());
}

bool isRefusedSettingsFile(const Failure& failure) {
    return failure.systemError == EFBIG || failure.systemError == EILSEQ;
}

Status setIniValue(FileSystem& files, const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
    Outcome<IniDocument> read = readIniFile(files, path);
    // Stops before writing, so a file that could not be read for another reason, such as missing
    // rights, is not overwritten.
    if (!read && !isRefusedSettingsFile(read.failure())) {
        return read.failure();
    }
    // A refused file held nothing the game could read; what it writes now takes its place.
    IniDocument document = read ? std::move(read).value() : IniDocument{};
    if (!document.setValue(section, key, value)) {
        return Failure{0, "\"" + path + "\": the setting cannot be written as one line"};
    }
    if (Status made = makeFolderTree(files, parentFolder(path)); !made) {
        return made;
    }
    return replaceTextFileAtomically(files, path, document.text(), ReplaceMode::Overwrite);
}

} // namespace tavro::platform
