#pragma once

#include <string>
#include <string_view>

namespace tavro::saga {

// Atlas ids, titles, kinds and regions compare with only the ASCII letters folded; other bytes compare by
// value, so athens sorts before Zeus.
bool AtlasEqualsIgnoringCase(std::string_view A, std::string_view B);
// Negative, zero or positive as A sorts before, with or after B.
int AtlasCompareIgnoringCase(std::string_view A, std::string_view B);
bool AtlasStartsWithIgnoringCase(std::string_view Text, std::string_view Start);
bool AtlasEndsWithIgnoringCase(std::string_view Text, std::string_view End);

// ASCII letters raised; every other byte as it is.
std::string AtlasUpperCase(std::string_view Text);
// The word as labels show it: ASCII letters raised, underscores read as blanks ("journal_article" gives
// "JOURNAL ARTICLE").
std::string AtlasLabelWord(std::string_view Word);

} // namespace tavro::saga
