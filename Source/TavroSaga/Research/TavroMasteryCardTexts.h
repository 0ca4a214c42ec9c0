#pragma once

#include "Rules/MatchRules.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::saga {

// An art's quotation as the mastery card reads it. The quotations live in the Atlas, above this room, so
// the card's owner hands them in through a lookup.
struct FTavroResearchQuotation {
    std::string Quotation; // without quotation marks
    std::string Source;
};
// Finds the art's quotation ignoring case; empty for none. An empty function is no quotations.
using FTavroResearchQuotationLookup =
    std::function<std::optional<FTavroResearchQuotation>(std::string_view ArtId)>;

// The card's lines for a mastered art; each is empty for an id outside the catalog.
std::string FormatMasteredArtName(std::string_view ArtId);
// "Era 1  ·  <era name>  ·  <date label>  ·  <category>".
std::string FormatMasteredEraLine(std::string_view ArtId);
std::string FormatMasteryQuotation(const std::optional<FTavroResearchQuotation>& Quotation);
std::string FormatMasteryCredit(const std::optional<FTavroResearchQuotation>& Quotation);
std::string FormatMasteryGrants(std::string_view ArtId, tavro::GameplayRevision Revision);
// "Next from your queue: <name> — already begun."; empty for a next art outside the catalog.
std::string FormatNextArtLine(std::string_view NextArtId);
// The keys the card's buttons name, as the game's key table spells them; the shell hands them over. An
// empty key leaves its caption without one.
struct FTavroMasteryKeyHints {
    std::string Continue;
    std::string Back;
};
// The main button: the queue to review, the next art to choose, or back to the map when research is over,
// with its key: "REVIEW THE QUEUE  ·  Enter".
std::string FormatMasteryMainCaption(bool bResearchContinues, std::string_view NextArtId,
                                     std::string_view ContinueKey);
// "Back to the map  ·  Esc".
std::string FormatMasteryBackCaption(std::string_view BackKey);

} // namespace tavro::saga
