/*
 * Writes a whole Atlas record as one plain text, section by section. The record's kind picks one
 * of two layouts, a concept's rules and controls or a historical entry's claims, citations and
 * review. Both append to a single string in a fixed order, and small helpers supply "none" where
 * an empty list would leave a heading or label bare. Claims and citations are cross-referenced: a
 * claim lists its citation ids, and a citation lists the claims that cite it.
 */
#include "TavroSaga/Atlas/TavroAtlasEntryText.h"

#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Atlas/TavroAtlasTextPieces.h"
#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {
namespace {

// Starting capacities that save regrowing the string while sections are appended; longer texts
// still grow past them.
constexpr std::size_t kConceptTextRoom = 2048;
constexpr std::size_t kEntryTextRoom = 4096;

std::string JoinedOrNone(const std::vector<std::string>& Elements) {
    return Elements.empty() ? std::string("none") : JoinAtlasStrings(Elements, ", ");
}

void AppendContributors(std::string& Text, const FTavroAtlasAuthorship& Authorship) {
    for (const FTavroAtlasContributor& Contributor : Authorship.Contributors) {
        Text += FormatLine("• %s (%s, %s)\n", {Contributor.Name, Contributor.Id, Contributor.Role});
    }
}

// Not an either-or: for an empty list the loop adds nothing, so "none" stands alone.
void AppendBulletsOrNone(std::string& Text, const std::vector<std::string>& Items) {
    if (Items.empty()) {
        Text += "none\n";
    }
    for (const std::string& Item : Items) {
        Text += FormatLine("• %s\n", {Item});
    }
}

// Goes from a citation back to its claims through FindClaimsCiting, which scans the entry's whole
// claim list for each citation printed. Two claims come out as "id [kind], id [kind]". The kind
// passes through AtlasLabelWord here, while the claims section prints it as stored.
std::string SupportedClaimsText(const FTavroAtlasEntry& Entry, const FTavroAtlasCitation& Citation) {
    const std::vector<const FTavroAtlasClaim*> Supported = Entry.FindClaimsCiting(Citation);
    if (Supported.empty()) {
        return "none";
    }
    std::string Text;
    for (std::size_t I = 0; I < Supported.size(); ++I) {
        if (I > 0) {
            Text += ", ";
        }
        Text += FormatLine("%s [%s]", {Supported[I]->Id, AtlasLabelWord(Supported[I]->EvidenceKind)});
    }
    return Text;
}

std::string ConceptText(const FTavroAtlasEntry& Entry) {
    std::string Text;
    Text.reserve(kConceptTextRoom);
    Text +=
        FormatLine("GAMEPLAY CONCEPT — %s\nSTATUS: %s\n\n%s\n%s\n\nID: %s\nSchema: %d\n",
                   {Entry.Category, Entry.Status, Entry.Title, Entry.Summary, Entry.Id, Entry.SchemaVersion});
    Text += "\nRULES\n";
    for (const std::string& Rule : Entry.Rules) {
        Text += FormatLine("• %s\n", {Rule});
    }
    Text += "\nCONTROLS\n";
    AppendBulletsOrNone(Text, Entry.Controls);
    // The newline inside the label sets the tags off from the controls above.
    AppendAtlasListLine(Text, "\nTags", Entry.Tags);
    Text += FormatLine("%s: %s\n", {"Related concepts", JoinedOrNone(Entry.RelatedConceptIds)});
    Text += FormatLine("%s: %s\n", {"Historical context", JoinedOrNone(Entry.HistoricalEntryIds)});
    Text += FormatLine("\nAUTHORSHIP\nMethod: %s\n", {Entry.Authorship.Method});
    AppendContributors(Text, Entry.Authorship);
    Text += FormatLine("\nCONTENT LICENSE\n%s\nRights holder: %s\nAttribution: %s\n",
                       {Entry.License.SpdxId, Entry.License.RightsHolder, Entry.License.Attribution});
    return Text;
}

// The review state opens the text, ahead of the title, so a reader meets it before any claim; the
// full review follows further down.
std::string HistoricalEntryText(const FTavroAtlasEntry& Entry) {
    std::string Text;
    Text.reserve(kEntryTextRoom);
    Text += FormatLine("REVIEW STATUS: %s\n\n", {Entry.Review.State});
    Text += FormatLine("%s\n%s\n\nID: %s\nType: %s\nSchema: %d\n",
                       {Entry.Title, Entry.Summary, Entry.Id, Entry.EntryType, Entry.SchemaVersion});
    AppendAtlasListLine(Text, "Aliases", Entry.Aliases);
    Text += FormatLine("\nSCOPE\n%s\nChronology: %s\n", {Entry.PeriodLabel, Entry.FormatDateRange()});
    AppendAtlasListLine(Text, "Regions", Entry.Regions);

    Text += "\nCLAIMS AND EVIDENCE\n";
    for (const FTavroAtlasClaim& Claim : Entry.Claims) {
        Text += FormatLine("• %s [%s]\n  %s\n  Citations: %s\n", {Claim.Id, Claim.EvidenceKind, Claim.Text,
                                                                  JoinAtlasStrings(Claim.CitationIds, ", ")});
    }

    Text += "\nCITATIONS\n";
    // The identifier's type serves as the label of its line, so a type of "DOI" prints "DOI: " and
    // then the identifier. The year is printed as a bare number, without the year wording
    // FormatDateRange applies to the chronology.
    for (const FTavroAtlasCitation& Citation : Entry.Citations) {
        Text += FormatLine("• %s [%s]\n  %s\n  Contributors: %s\n  %s (%d)\n  Locator: %s\n  %s: %s\n"
                           "  Supports claims: %s\n",
                           {Citation.Id, Citation.Kind, Citation.Title,
                            JoinAtlasStrings(Citation.Contributors, ", "), Citation.Publication,
                            Citation.Year, Citation.Locator, Citation.IdentifierType, Citation.Identifier,
                            SupportedClaimsText(Entry, Citation)});
    }

    Text += "\nRELATIONSHIPS\n";
    if (Entry.Relationships.empty()) {
        Text += "none\n";
    }
    for (const FTavroAtlasRelationship& Relationship : Entry.Relationships) {
        Text += FormatLine("• %s — %s\n", {Relationship.Relation, Relationship.EntryId});
    }

    Text += "\nMECHANIC LINKS\n";
    if (Entry.MechanicLinks.empty()) {
        Text += "none\n";
    }
    for (const std::string& Link : Entry.MechanicLinks) {
        Text += FormatLine("%s\n", {Link});
    }

    Text += FormatLine("\nAUTHORSHIP\nMethod: %s\nSynthetic test data: %s\n",
                       {Entry.Authorship.Method, Entry.Authorship.bSyntheticTestData ? "yes" : "no"});
    AppendContributors(Text, Entry.Authorship);

    const FTavroAtlasReview& Review = Entry.Review;
    // Reviewer and date have separate fallbacks, so a record with a name but no date shows the
    // name and "not reviewed". The state and notes are printed as they are, even when empty.
    Text += FormatLine(
        "\nREVIEW\nState: %s\nReviewer: %s\nReviewed on: %s\nNotes: %s\n",
        {Review.State, Review.ReviewerName.empty() ? std::string_view("none") : Review.ReviewerName,
         Review.ReviewedOn.empty() ? std::string_view("not reviewed") : Review.ReviewedOn, Review.Notes});
    Text += FormatLine("\nENTRY LICENSE\n%s\nRights holder: %s\nAttribution: %s\n",
                       {Entry.License.SpdxId, Entry.License.RightsHolder, Entry.License.Attribution});

    Text += "\nMEDIA\n";
    if (Entry.Media.empty()) {
        Text += "none\n";
    }
    // Each media item prints its own license, which is separate from the entry license above.
    for (const FTavroAtlasMedia& Item : Entry.Media) {
        Text += FormatLine("• %s [%s]\n  %s\n  %s\n  License: %s; %s; %s\n",
                           {Item.Id, Item.Kind, Item.AltText, Item.SourceUri, Item.License.SpdxId,
                            Item.License.RightsHolder, Item.License.Attribution});
    }
    return Text;
}

} // namespace

// Any kind other than GameplayConcept takes the historical layout, so a new record kind would need
// its own branch here.
std::string FormatAtlasEntryText(const FTavroAtlasEntry& Entry) {
    return Entry.GetKind() == ETavroAtlasRecordKind::GameplayConcept ? ConceptText(Entry)
                                                                     : HistoricalEntryText(Entry);
}

} // namespace tavro::saga
