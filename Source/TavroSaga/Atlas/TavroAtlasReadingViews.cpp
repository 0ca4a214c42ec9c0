/*
 * Builds the plain texts shown or narrated for one loaded record, reading the record and changing
 * nothing. The record's kind picks the shape: for a concept the sources view hands over to
 * FormatAtlasEntryText, and the history view stops after its heading. Source numbers in the
 * history view are positions in Entry.Citations, the same positions the sources view prints, so
 * both must keep walking that list in stored order.
 */
#include "TavroSaga/Atlas/TavroAtlasReadingViews.h"

#include "TavroSaga/Atlas/TavroAtlasEntryText.h"
#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Atlas/TavroAtlasSourceLink.h"
#include "TavroSaga/Atlas/TavroAtlasTextPieces.h"
#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {
namespace {

constexpr std::string_view kUnapprovedLine = "UNAPPROVED CONTENT — not part of the release\n\n";

bool IsConcept(const FTavroAtlasEntry& Entry) {
    return Entry.GetKind() == ETavroAtlasRecordKind::GameplayConcept;
}

void AppendBulletParagraph(std::string& Text, const std::string& Item) {
    Text += FormatLine("• %s\n\n", {Item});
}

// The 1-based place of the first citation each id names, ignoring case; ids that name none add nothing.
std::vector<std::string> SourceNumbers(const FTavroAtlasEntry& Entry, const FTavroAtlasClaim& Claim) {
    // Numbers follow the claim's order, not the list's: with citations a, b, c, the ids "C", "x",
    // "a" give "3", "1".
    std::vector<std::string> Numbers;
    for (const std::string& CitationId : Claim.CitationIds) {
        for (std::size_t I = 0; I < Entry.Citations.size(); ++I) {
            if (AtlasEqualsIgnoringCase(Entry.Citations[I].Id, CitationId)) {
                Numbers.push_back(FormatLine("%d", {static_cast<std::int32_t>(I + 1)}));
                // If two citations share an id, just the lower number is listed.
                break;
            }
        }
    }
    return Numbers;
}

// An empty optional field drops its whole line, and a blank line closes each citation.
void AppendSourceLines(std::string& Text, const FTavroAtlasEntry& Entry) {
    for (std::size_t I = 0; I < Entry.Citations.size(); ++I) {
        const FTavroAtlasCitation& Citation = Entry.Citations[I];
        Text += FormatLine("%d. %s\n", {static_cast<std::int32_t>(I + 1), Citation.Title});
        if (!Citation.Contributors.empty()) {
            Text += FormatLine("%s\n", {JoinAtlasStrings(Citation.Contributors, ", ")});
        }
        if (!Citation.Publication.empty()) {
            Text += FormatLine("%s\n", {Citation.Publication});
        }
        if (Citation.Year != 0) {
            Text += FormatLine("%d\n", {Citation.Year});
        }
        if (!Citation.Locator.empty()) {
            Text += FormatLine("%s\n", {Citation.Locator});
        }
        // With no link, the identifier is printed as label and value, except that a "url"
        // identifier is then left out altogether.
        const std::string Link = OpenAtlasSourceLink(Citation);
        if (!Link.empty()) {
            Text += FormatLine("%s\n", {Link});
        } else if (!Citation.Identifier.empty() && !AtlasEqualsIgnoringCase(Citation.IdentifierType, "url")) {
            Text += FormatLine("%s: %s\n", {AtlasLabelWord(Citation.IdentifierType), Citation.Identifier});
        }
        Text += "\n";
    }
}

} // namespace

// Both ids must fit: claim "x-game" is picked in entry "unit.x" but not in entry "city.x".
bool IsUnitAbstractionParagraph(const FTavroAtlasEntry& Entry, const FTavroAtlasClaim& Claim) {
    return AtlasStartsWithIgnoringCase(Entry.Id, "unit.") &&
           (AtlasEndsWithIgnoringCase(Claim.Id, "-game") ||
            AtlasEndsWithIgnoringCase(Claim.Id, "-abstraction"));
}

// The kind is not tested here, so the caller must pass a concept; Status, Rules and Controls are
// filled by the concept reader alone.
std::string FormatAtlasGuideText(const FTavroAtlasEntry& Concept) {
    std::string Text =
        FormatLine("%s GUIDE\n\n%s\n\nHOW IT WORKS\n", {AtlasUpperCase(Concept.Status), Concept.Summary});
    for (const std::string& Rule : Concept.Rules) {
        AppendBulletParagraph(Text, Rule);
    }
    // CONTROLS appears only with something under it, while HOW IT WORKS is printed even when there
    // are no rules.
    if (!Concept.Controls.empty()) {
        Text += "CONTROLS\n";
        for (const std::string& Control : Concept.Controls) {
            AppendBulletParagraph(Text, Control);
        }
    }
    Text += "Advanced Sources retains this guide's identifiers, links and provenance.";
    return Text;
}

std::string FormatAtlasHistoryText(const FTavroAtlasEntry& Entry) {
    const bool bConcept = IsConcept(Entry);
    std::string Text;
    if (!bConcept) {
        if (!Entry.IsApproved()) {
            Text += kUnapprovedLine;
        }
        if (!Entry.PeriodLabel.empty()) {
            Text += FormatLine("%s\n", {Entry.PeriodLabel});
        }
        if (!Entry.Regions.empty()) {
            Text += FormatLine("%s\n", {JoinAtlasStrings(Entry.Regions, " · ")});
        }
    }
    Text += FormatLine("\n%s\n\nHISTORY AND EVIDENCE\n\n", {Entry.Summary});
    // ReadGameplayConcept fills no claims, so there are no paragraphs to add.
    if (bConcept) {
        return Text;
    }
    for (const FTavroAtlasClaim& Claim : Entry.Claims) {
        if (IsUnitAbstractionParagraph(Entry, Claim)) {
            continue;
        }
        // The evidence label shares its line with the numbers, as in "Label · Sources 1, 3"; if no
        // citation id resolves, the line ends after the label.
        Text += FormatLine("%s\n%s", {Claim.Text, AtlasLabelWord(Claim.EvidenceKind)});
        const std::vector<std::string> Numbers = SourceNumbers(Entry, Claim);
        if (!Numbers.empty()) {
            Text += FormatLine(" · Sources %s", {JoinAtlasStrings(Numbers, ", ")});
        }
        Text += "\n\n";
    }
    return Text;
}

std::string FormatAtlasSourcesText(const FTavroAtlasEntry& Entry) {
    if (IsConcept(Entry)) {
        return FormatAtlasEntryText(Entry);
    }
    std::string Text;
    if (!Entry.IsApproved()) {
        Text += kUnapprovedLine;
    }
    Text += "SOURCES\n\n";
    AppendSourceLines(Text, Entry);
    // AppendSourceLines adds nothing for an empty list, so this sentence stands under the heading
    // instead.
    if (Entry.Citations.empty()) {
        Text += "No citations are attached to this record.\n\n";
    }
    Text += FormatLine("EDITORIAL NOTE\n%s\n", {Entry.Review.Notes});
    if (!Entry.Review.ReviewerName.empty()) {
        Text += FormatLine("Reviewer: %s\n", {Entry.Review.ReviewerName});
    }
    // The arguments fill the placeholders in order: method, attribution, licence id.
    Text += FormatLine("\nAUTHORSHIP & RIGHTS\n%s\n%s\n%s\n\n"
                       "Advanced Sources retains the stable identifiers and full provenance.",
                       {Entry.Authorship.Method, Entry.License.Attribution, Entry.License.SpdxId});
    return Text;
}

// Leaves out the same paragraphs as the history view, and carries no evidence labels or source
// numbers that would be read aloud.
std::string ComposeAtlasEntryText(const FTavroAtlasEntry& Entry) {
    std::string Text = FormatLine("%s. %s\n\n", {Entry.Title, Entry.Summary});
    for (const FTavroAtlasClaim& Claim : Entry.Claims) {
        if (!IsUnitAbstractionParagraph(Entry, Claim)) {
            Text += FormatLine("%s\n\n", {Claim.Text});
        }
    }
    return Text;
}

} // namespace tavro::saga
