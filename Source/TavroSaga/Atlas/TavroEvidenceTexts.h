#pragma once

#include "TavroSaga/Atlas/TavroAtlasEvidenceQueries.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

// What the evidence panel is browsing, as its texts read it.
struct FTavroEvidenceView {
    ETavroEvidenceScope Scope = ETavroEvidenceScope::All;
    ETavroEvidenceOrder Order = ETavroEvidenceOrder::Title;
    ETavroEvidenceFilterMode FilterMode = ETavroEvidenceFilterMode::Topic;
};

inline constexpr std::string_view kEvidencePanelTitle = "ADVANCED SOURCES  ·  EVIDENCE INSPECTOR";
inline constexpr std::string_view kEvidenceSearchHint = "Search people, places, periods, mechanics...";
inline constexpr std::string_view kEvidencePagePlaceholder =
    "Select an entry to inspect its claims, evidence, citations, relationships, mechanics, authorship, "
    "review "
    "state, licensing, and media.";
inline constexpr std::string_view kNoEvidenceEntriesText = "No Atlas entries match.";
inline constexpr std::string_view kNoHistoricalWebSourcesText = "No historical web sources on this page.";
inline constexpr std::string_view kNoExplicitWebSourceText = "No explicit web source for this entry.";
inline constexpr std::string_view kNoLinkedPagesText = "No linked Atlas pages.";

// The value as its button and the BROWSING line show it: every underscore a blank.
std::string UnderscoresAsBlanks(std::string_view Value);

// "ALL SOURCES", "ALL CLAIM EVIDENCE", "ALL REGIONS" or "ALL TOPICS".
std::string_view EvidenceAllValuesCaption(ETavroEvidenceFilterMode Mode);

// "BROWSING: SOURCES / journal article · 12 RESULTS".
std::string FormatEvidenceBrowseText(const FTavroEvidenceView& View, std::string_view FilterValue,
                                     std::int32_t ResultCount);

// A result row's two lines, badged "[UNAPPROVED] " for a record not approved: the date range in the
// timeline, the sources, claims or regions summary in those modes, else the record's kind and topic.
std::string FormatEvidenceRowLabel(const FTavroAtlasEntry& Entry, const FTavroEvidenceView& View);

// "OPEN SOURCE · title [id]" over the citation's support line.
std::string FormatWebSourceCaption(const FTavroAtlasEntry& Entry, const FTavroAtlasCitation& Citation);

} // namespace tavro::saga
