#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::platform {

// Text in this layer is UTF-8. Case folding is ASCII only, as names and switches are ASCII.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);
bool containsIgnoringAsciiCase(std::string_view text, std::string_view part);
char toAsciiLower(char c);
std::string toAsciiLower(std::string_view text);

// Without leading and trailing spaces, tabs, carriage returns and line feeds.
std::string_view trimmed(std::string_view text);

// The longest prefix of at most maxBytes bytes that ends on a character boundary.
std::string_view cutToBytes(std::string_view text, std::size_t maxBytes);
// The longest prefix that takes at most maxUnits UTF-16 code units, never splitting a surrogate pair.
std::string_view cutToUtf16Units(std::string_view text, std::size_t maxUnits);
// The number of UTF-16 code units the text takes.
std::size_t utf16Length(std::string_view text);

// Thousands separated by commas: 1234 gives "1,234", -1234567 gives "-1,234,567".
std::string groupThousands(std::int64_t value);
std::string groupThousands(std::uint64_t value);

} // namespace tavro::platform
