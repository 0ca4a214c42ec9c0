#pragma once

#include <string>
#include <string_view>

namespace tavro::platform {

// The characters of UTF-8 text; every malformed sequence, overlong form, surrogate or value above
// U+10FFFF reads as one U+FFFD, so invalid stored text shows replaced rather than dropped.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(char32_t codepoint, std::string& out);
std::string encodeUtf8(std::u32string_view codepoints);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

} // namespace tavro::platform
