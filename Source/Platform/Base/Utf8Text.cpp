/*
 * Compares, trims, measures and cuts UTF-8 text, and groups digits. Measuring and cutting step
 * through the text with characterEnd, which advances by at least one byte, so malformed input
 * cannot stall the loops. The functions that return a view point into the caller's text, which
 * must outlive the result.
 */
#include "Platform/Base/Utf8Text.h"

#include <algorithm>

namespace tavro::platform {
namespace {

// Continuation bytes have the form 10xxxxxx, so only the top two bits are compared.
bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Bytes of the character that begins with the lead byte; a stray byte counts as one.
std::size_t characterLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

// Where the character at `at` ends, clamped to the text.
std::size_t characterEnd(std::string_view text, std::size_t at) {
    // The text is read at this position before any clamping, so it must lie inside the text.
    std::size_t end = at + characterLength(static_cast<unsigned char>(text[at]));
    end = std::min(end, text.size());
    // A sequence broken off early ends where the next character starts: for the bytes E2 82 41 the
    // end is 2, and 41 is then stepped over on its own.
    for (std::size_t i = at + 1; i < end; ++i) {
        if (!isContinuationByte(static_cast<unsigned char>(text[i]))) {
            return i;
        }
    }
    return end;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

template <typename Unsigned> std::string groupDigits(Unsigned magnitude) {
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: "1234567" gets one at i = 1
        // (6 left) and i = 4 (3 left). The test for 0 keeps "123456" from starting with a comma.
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

} // namespace

// Bytes of multi-byte characters lie outside A to Z and pass unchanged, so folding cannot damage
// UTF-8, whatever the locale.
char toAsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string toAsciiLower(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) { return toAsciiLower(c); });
    return lowered;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because this form of std::equal reads as many characters
    // from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return toAsciiLower(x) == toAsciiLower(y);
           });
}

bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool containsIgnoringAsciiCase(std::string_view text, std::string_view part) {
    // Searching an empty text for an empty part would return its end, which the test below takes
    // for not found.
    if (part.empty()) {
        return true;
    }
    const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                   [](char x, char y) { return toAsciiLower(x) == toAsciiLower(y); });
    return found != text.end();
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view cutToBytes(std::string_view text, std::size_t maxBytes) {
    std::size_t kept = 0;
    while (kept < text.size()) {
        const std::size_t end = characterEnd(text, kept);
        // "aé" takes three bytes; with a limit of 2 the second character would end at 3, so only
        // "a" is kept.
        if (end > maxBytes) {
            break;
        }
        kept = end;
    }
    return text.substr(0, kept);
}

std::string_view cutToUtf16Units(std::string_view text, std::size_t maxUnits) {
    std::size_t kept = 0;
    std::size_t units = 0;
    while (kept < text.size()) {
        const std::size_t end = characterEnd(text, kept);
        // Four-byte characters lie outside the basic plane and take a surrogate pair.
        const std::size_t cost = end - kept == 4 ? 2 : 1;
        // With a limit of 2, a letter followed by a four-byte character keeps only the letter,
        // since 1 + 2 exceeds 2.
        if (units + cost > maxUnits) {
            break;
        }
        units += cost;
        kept = end;
    }
    return text.substr(0, kept);
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = characterEnd(text, at);
        // The same cost rule as in cutToUtf16Units, so the length of a cut text stays within the
        // limit it was cut to.
        units += end - at == 4 ? 2 : 1;
        at = end;
    }
    return units;
}

std::string groupThousands(std::uint64_t value) {
    return groupDigits(value);
}

std::string groupThousands(std::int64_t value) {
    if (value >= 0) {
        return groupDigits(static_cast<std::uint64_t>(value));
    }
    // The magnitude of the most negative value does not fit the signed type.
    const std::uint64_t magnitude = std::uint64_t{0} - static_cast<std::uint64_t>(value);
    // Unsigned subtraction from zero wraps, so -5 yields 5 and the most negative value yields
    // 9223372036854775808.
    return "-" + groupDigits(magnitude);
}

} // namespace tavro::platform
