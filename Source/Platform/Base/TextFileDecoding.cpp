/*
 * Turns a text file's bytes into UTF-8 by looking at the byte-order mark at the front. UTF-16 is
 * read unit by unit, surrogate pairs are joined into one code point, and each code point is
 * written out as one to four bytes.
 */
#include "Platform/Base/TextFileDecoding.h"

#include <cstdint>

namespace tavro::platform {
namespace {

// Splits the code point into groups of six bits behind a lead byte that tells the length: 0x20AC
// becomes E2 82 AC.
void appendUtf8(std::string& text, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

Outcome<std::string> utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        return Failure{0, "UTF-16 text ends half-way through a character"};
    }
    auto unitAt = [&](std::size_t index) {
        const auto first = static_cast<unsigned char>(bytes[index]);
        // The even size checked above keeps index + 1 inside the bytes.
        const auto second = static_cast<unsigned char>(bytes[index + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t unit = unitAt(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return Failure{0, "UTF-16 text holds an unpaired surrogate"};
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // At the end of the text, 0 stands in for the missing half and fails the range test
            // below.
            const std::uint32_t low = i + 2 < bytes.size() ? unitAt(i + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF) {
                return Failure{0, "UTF-16 text holds an unpaired surrogate"};
            }
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            // Steps over the second half; the loop's own step then passes the first.
            i += 2;
        } else {
            appendUtf8(text, unit);
        }
    }
    return text;
}

} // namespace

Outcome<std::string> decodeTextFileBytes(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return std::string(bytes.substr(3));
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return utf16ToUtf8(bytes.substr(2), false);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return utf16ToUtf8(bytes.substr(2), true);
    }
    // These bytes are not checked to be UTF-8; a caller that needs that must test them, as
    // readIniFile does.
    return std::string(bytes);
}

} // namespace tavro::platform
