#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// "480 CE" for 1 and later, "1 BCE" for 0, "500 BCE" for -499.
std::string FormatAtlasYear(std::int32_t Year);

// One word of each group that is equal ignoring case, in the order they come.
std::vector<std::string_view> DistinctAtlasWords(const std::vector<std::string_view>& Words);
// The distinct words sorted ignoring case as stored, then raised and with underscores as blanks, joined
// with " + ": book, Book and journal_article give "BOOK + JOURNAL ARTICLE".
std::string FormatAtlasKindWords(const std::vector<std::string_view>& Words);

// The elements with the separator between them; an empty list joins to the empty string.
std::string JoinAtlasStrings(const std::vector<std::string>& Elements, std::string_view Separator);
// "Label: a, b\n", or "Label: none\n" for an empty list.
void AppendAtlasListLine(std::string& Text, std::string_view Label, const std::vector<std::string>& Elements);

} // namespace tavro::saga
