/*
 * Composes the evidence panel's captions from the browsing state and Atlas records, keeping no
 * state of its own. The browse line and the row label both branch on the view's filter mode and
 * order, and both turn underscores into blanks before FormatLine joins the parts. Fixed captions
 * are returned as views of string literals, which stay valid for the whole run, while composed
 * lines are owned strings.
 */
#include "TavroSaga/Atlas/TavroEvidenceTexts.h"

#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>

namespace tavro::saga {

std::string UnderscoresAsBlanks(std::string_view Value) {
    std::string Shown(Value);
    std::replace(Shown.begin(), Shown.end(), '_', ' ');
    return Shown;
}

std::string_view EvidenceAllValuesCaption(ETavroEvidenceFilterMode Mode) {
    switch (Mode) {
    case ETavroEvidenceFilterMode::CitationKind:
        return "ALL SOURCES";
    case ETavroEvidenceFilterMode::ClaimEvidence:
        return "ALL CLAIM EVIDENCE";
    case ETavroEvidenceFilterMode::Region:
        return "ALL REGIONS";
    case ETavroEvidenceFilterMode::Topic:
        break;
    }
    // Topic leaves the switch to share this return with a value outside the enumeration, so a
    // caption comes back either way.
    return "ALL TOPICS";
}

namespace {

// The filter mode decides first and the timeline order second, so the scope shows only for topic
// browsing outside the timeline: a gameplay scope filtered by region reads REGIONS.
std::string_view BrowseWord(const FTavroEvidenceView& View) {
    switch (View.FilterMode) {
    case ETavroEvidenceFilterMode::CitationKind:
        return "SOURCES";
    case ETavroEvidenceFilterMode::ClaimEvidence:
        return "CLAIM EVIDENCE";
    case ETavroEvidenceFilterMode::Region:
        return "REGIONS";
    case ETavroEvidenceFilterMode::Topic:
        break;
    }
    if (View.Order == ETavroEvidenceOrder::Timeline) {
        return "TIMELINE";
    }
    switch (View.Scope) {
    case ETavroEvidenceScope::Gameplay:
        return "GAMEPLAY";
    case ETavroEvidenceScope::History:
        return "HISTORY";
    case ETavroEvidenceScope::All:
        break;
    }
    return "ALL RECORDS";
}

} // namespace

std::string FormatEvidenceBrowseText(const FTavroEvidenceView& View, std::string_view FilterValue,
                                     std::int32_t ResultCount) {
    // The slash belongs to the chosen value: an empty filter adds nothing after the browse word,
    // while journal_article adds " / journal article".
    const std::string Chosen = FilterValue.empty() ? std::string() : " / " + UnderscoresAsBlanks(FilterValue);
    return FormatLine("BROWSING: %s%s · %d RESULTS", {BrowseWord(View), Chosen, ResultCount});
}

std::string FormatEvidenceRowLabel(const FTavroAtlasEntry& Entry, const FTavroEvidenceView& View) {
    const std::string_view Badge = Entry.IsApproved() ? "" : "[UNAPPROVED] ";
    const std::string Topic = UnderscoresAsBlanks(AtlasRecordTopic(Entry));
    std::string Summary;
    // The order is tested before the filter mode, so a timeline row leads with its dates whatever
    // the mode.
    if (View.Order == ETavroEvidenceOrder::Timeline) {
        Summary = Entry.FormatDateRange();
    } else if (View.FilterMode == ETavroEvidenceFilterMode::CitationKind) {
        Summary = Entry.DescribeSources();
    } else if (View.FilterMode == ETavroEvidenceFilterMode::ClaimEvidence) {
        Summary = Entry.DescribeClaims();
    } else if (View.FilterMode == ETavroEvidenceFilterMode::Region) {
        Summary = Entry.DescribeRegions();
    } else {
        const std::string_view Kind =
            Entry.Kind == ETavroAtlasRecordKind::GameplayConcept ? "GAMEPLAY" : "HISTORY";
        return FormatLine("%s%s · %s\n%s", {Badge, Kind, Topic, Entry.Title});
    }
    return FormatLine("%s%s\nHISTORY · %s · %s", {Badge, Summary, Topic, Entry.Title});
}

std::string FormatWebSourceCaption(const FTavroAtlasEntry& Entry, const FTavroAtlasCitation& Citation) {
    return FormatLine("OPEN SOURCE · %s [%s]\n%s",
                      {Citation.Title, Citation.Id, Entry.DescribeCitationSupport(Citation)});
}

} // namespace tavro::saga
