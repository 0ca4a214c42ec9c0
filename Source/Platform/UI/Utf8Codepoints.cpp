/*
 * Converts between UTF-8 and code points. Both directions put U+FFFD in place of surrogates and
 * values above U+10FFFF, so encoded output is well-formed. Decoding consumes at least one byte per
 * step and so ends on any input.
 */
#include "Platform/UI/Utf8Codepoints.h"

#include <cstdint>

namespace tavro::platform {

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++at;
            continue;
        }
        int length = 0;
        char32_t value = 0;
        // The smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        char32_t lowest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, value = lead & 0x1F, lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, value = lead & 0x0F, lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, value = lead & 0x07, lowest = 0x10000;
        }
        // Counts the bytes to consume, the lead included. A stray continuation byte or a lead of
        // F8 and above leaves length at 0 and is replaced alone.
        int taken = 1;
        bool valid = length != 0;
        for (; valid && taken < length; ++taken) {
            if (at + static_cast<std::size_t>(taken) >= text.size()) {
                valid = false;
                break;
            }
            const auto next = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(taken)]);
            if ((next & 0xC0) != 0x80) {
                // The offending byte is not consumed, as it may start a character: E2 41 reads as
                // U+FFFD and then "A".
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
            value = (value << 6) | (next & 0x3F);
        }
        if (valid && (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) {
            valid = false;
        }
        out.push_back(valid ? value : kReplacementCharacter);
        at += static_cast<std::size_t>(taken);
    }
    return out;
}

void appendUtf8(char32_t codepoint, std::string& out) {
    if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        codepoint = kReplacementCharacter;
    }
    if (codepoint < 0x80) {
        out.push_back(static_cast<char>(codepoint));
    } else if (codepoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codepoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else if (codepoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codepoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codepoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view codepoints) {
    std::string out;
    // A lower bound only; the string grows when there are characters beyond ASCII.
    out.reserve(codepoints.size());
    for (char32_t codepoint : codepoints) {
        appendUtf8(codepoint, out);
    }
    return out;
}

} // namespace tavro::platform
