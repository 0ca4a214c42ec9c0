/*
 * Walks the text from the front, copying well-formed characters whole and replacing other bytes
 * one at a time. The checker returns 0 for a bad start, and each round removes at least one byte,
 * so the loop ends.
 */
#include "TavroSaga/Text/ReplacedUtf8.h"

#include <cstdint>

namespace tavro::saga {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char Byte) {
    return (Byte & 0xC0) == 0x80;
}

// The length of the well-formed character at the start of the text, or 0 when it is not one (overlong
// forms, surrogates and values above U+10FFFF included).
std::size_t WellFormedLength(std::string_view Text) {
    const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char Lead = Byte(0);
    if (Lead < 0x80) {
        return 1;
    }
    std::size_t Length = 0;
    // Bounds for the second byte; the leads E0, ED, F0 and F4 narrow them.
    unsigned char Low = 0x80;
    unsigned char High = 0xBF;
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        Low = Lead == 0xE0 ? 0xA0 : 0x80;
        // After ED, a second byte of A0 or more would encode a surrogate.
        High = Lead == 0xED ? 0x9F : 0xBF;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        Low = Lead == 0xF0 ? 0x90 : 0x80;
        High = Lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Size is tested first, so a character cut off at the end is not read past.
    if (Text.size() < Length || Byte(1) < Low || Byte(1) > High) {
        return 0;
    }
    for (std::size_t I = 2; I < Length; ++I) {
        if (!IsContinuation(Byte(I))) {
            return 0;
        }
    }
    return Length;
}

} // namespace

std::string ReplaceInvalidUtf8(std::string_view Text) {
    std::string Result;
    Result.reserve(Text.size());
    while (!Text.empty()) {
        const std::size_t Length = WellFormedLength(Text);
        if (Length == 0) {
            Result += kReplacementCharacter;
            // Only one byte goes: E2 82 41 gives two replacement characters and then "A".
            Text.remove_prefix(1);
        } else {
            Result += Text.substr(0, Length);
            Text.remove_prefix(Length);
        }
    }
    return Result;
}

} // namespace tavro::saga
