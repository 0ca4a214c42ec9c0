/*
 * Builds the mastery card's lines as plain strings from ids, an optional quotation, a revision and
 * key names, and keeps no state. The lines that start from an art id look it up in the catalog and
 * fall back to an empty string or, in the main caption, to another label. Both button captions go
 * through one helper that appends the key.
 */
#include "TavroSaga/Research/TavroMasteryCardTexts.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroArtEffectTexts.h"
#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {
namespace {

std::string WithMasteryKey(std::string_view Label, std::string_view Key) {
    return Key.empty() ? std::string(Label) : std::string(Label) + "  ·  " + std::string(Key);
}

// Null when the table has no row for the era, which the caller has to allow for.
const FTavroArtEra* FindEra(std::int32_t Era) {
    for (const FTavroArtEra& Row : ArtEraTable()) {
        if (Row.Era == Era)
            return &Row;
    }
    return nullptr;
}

} // namespace

std::string FormatMasteredArtName(std::string_view ArtId) {
    const FTavroArtContent* Row = FindArtContent(ArtId);
    return Row ? std::string(Row->DisplayName) : std::string();
}

std::string FormatMasteredEraLine(std::string_view ArtId) {
    const FTavroArtContent* Row = FindArtContent(ArtId);
    if (Row == nullptr) {
        return {};
    }
    const FTavroArtEra* Era = FindEra(Row->Era);
    // An era without a row still shows its number and the art's category, with the name and date
    // left blank between the separators.
    return FormatLine("Era %d  ·  %s  ·  %s  ·  %s",
                      {Row->Era, Era ? Era->Name : std::string_view(),
                       Era ? Era->DateLabel : std::string_view(), ArtCategoryName(Row->Category)});
}

std::string FormatMasteryQuotation(const std::optional<FTavroResearchQuotation>& Quotation) {
    return Quotation ? FormatLine("“%s”", {Quotation->Quotation}) : std::string();
}

std::string FormatMasteryCredit(const std::optional<FTavroResearchQuotation>& Quotation) {
    return Quotation ? FormatLine("— %s", {Quotation->Source}) : std::string();
}

std::string FormatMasteryGrants(std::string_view ArtId, tavro::GameplayRevision Revision) {
    // Tested first because an id without a row would otherwise leave the "Grants: " prefix
    // standing on the card.
    if (FindArtContent(ArtId) == nullptr) {
        return {};
    }
    return "Grants: " + DescribeArtEffect(ArtId, Revision);
}

std::string FormatNextArtLine(std::string_view NextArtId) {
    const FTavroArtContent* Row = FindArtContent(NextArtId);
    return Row ? FormatLine("Next from your queue: %s — already begun.", {Row->DisplayName}) : std::string();
}

std::string FormatMasteryMainCaption(bool bResearchContinues, std::string_view NextArtId,
                                     std::string_view ContinueKey) {
    // The end of research outranks a next art: with bResearchContinues false the label is CONTINUE
    // even when NextArtId names a row.
    const std::string_view Label = !bResearchContinues         ? "CONTINUE"
                                   : FindArtContent(NextArtId) ? "REVIEW THE QUEUE"
                                                               : "CHOOSE THE NEXT ART";
    return WithMasteryKey(Label, ContinueKey);
}

std::string FormatMasteryBackCaption(std::string_view BackKey) {
    return WithMasteryKey("Back to the map", BackKey);
}

} // namespace tavro::saga
