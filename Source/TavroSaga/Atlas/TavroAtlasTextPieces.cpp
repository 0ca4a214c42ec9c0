/*
 * Turns years, words and string lists into display text. Kind words pass through
 * DistinctAtlasWords, a sort and a join, while the list line builds on JoinAtlasStrings. The
 * functions keep no state; AppendAtlasListLine alone writes into a string of the caller's.
 */
#include "TavroSaga/Atlas/TavroAtlasTextPieces.h"

#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>

namespace tavro::saga {

std::string FormatAtlasYear(std::int32_t Year) {
    if (Year >= 1) {
        return FormatLine("%d CE", {Year});
    }
    // There is no year zero, hence the shift by one: -499 gives 500. The 64-bit sum keeps the
    // lowest 32-bit year from overflowing.
    return FormatLine("%lld BCE", {std::int64_t{1} - Year});
}

// The first spelling met is the one kept. The views still point into the caller's text, which must
// outlive the result.
std::vector<std::string_view> DistinctAtlasWords(const std::vector<std::string_view>& Words) {
    std::vector<std::string_view> Distinct;
    Distinct.reserve(Words.size());
    for (const std::string_view Word : Words) {
        const bool bSeen = std::any_of(Distinct.begin(), Distinct.end(), [&](std::string_view Kept) {
            return AtlasEqualsIgnoringCase(Kept, Word);
        });
        if (!bSeen) {
            Distinct.push_back(Word);
        }
    }
    return Distinct;
}

std::string FormatAtlasKindWords(const std::vector<std::string_view>& Words) {
    std::vector<std::string_view> Sorted = DistinctAtlasWords(Words);
    std::sort(Sorted.begin(), Sorted.end(),
              [](std::string_view A, std::string_view B) { return AtlasCompareIgnoringCase(A, B) < 0; });
    std::string Joined;
    for (std::size_t I = 0; I < Sorted.size(); ++I) {
        if (I > 0) {
            Joined += " + ";
        }
        Joined += AtlasLabelWord(Sorted[I]);
    }
    return Joined;
}

std::string JoinAtlasStrings(const std::vector<std::string>& Elements, std::string_view Separator) {
    std::string Joined;
    for (std::size_t I = 0; I < Elements.size(); ++I) {
        if (I > 0) {
            Joined += Separator;
        }
        Joined += Elements[I];
    }
    return Joined;
}

// Adds to the end of Text, so repeated calls build one line each.
void AppendAtlasListLine(std::string& Text, std::string_view Label,
                         const std::vector<std::string>& Elements) {
    Text += FormatLine("%s: %s\n",
                       {Label, Elements.empty() ? std::string("none") : JoinAtlasStrings(Elements, ", ")});
}

} // namespace tavro::saga
