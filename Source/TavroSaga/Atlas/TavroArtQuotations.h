#pragma once

#include "TavroSaga/Research/TavroMasteryCardTexts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// An art's line from an ancient text, shown and read aloud when the art is mastered. A line in the exact
// words of a public-domain translation is credited to it, translator and year ("..., tr. Name (1914)"); a
// line in the game's own words is credited as such ("after Author, Work, Book N").
struct FTavroArtQuotation {
    std::string_view ArtId;
    const char* Quotation = nullptr; // without quotation marks
    const char* Source = nullptr;    // rows of one credit point to the same string
};

// The root and the 36 arts, in art order; built once.
const std::vector<FTavroArtQuotation>& BuildArtQuotationTable();

// The first row whose art id matches ignoring ASCII case; null for any other id.
const FTavroArtQuotation* FindArtQuotation(std::string_view ArtId);
// A row's quotation as a string of its own; empty for a row without one.
std::string GetQuotationText(const FTavroArtQuotation& Row);
// The same row as the mastery card reads it (its quotation lookup); empty for any other id.
std::optional<FTavroResearchQuotation> LookUpResearchQuotation(std::string_view ArtId);

} // namespace tavro::saga
