/*
 * Builds the one-line summaries of an entry's dates, sources, claims and regions. Each list
 * summary first answers the empty case with a fixed phrase, then gathers the words to show as
 * views and joins them behind a count. The views borrow the entry's strings and are used up before
 * the call returns, so just the finished text leaves.
 */
#include "TavroSaga/Atlas/TavroAtlasEntry.h"

#include "TavroSaga/Atlas/TavroAtlasTextPieces.h"
#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {
namespace {

std::vector<std::string_view> CitationKinds(const std::vector<FTavroAtlasCitation>& Citations) {
    std::vector<std::string_view> Kinds;
    Kinds.reserve(Citations.size());
    for (const FTavroAtlasCitation& Citation : Citations) {
        Kinds.push_back(Citation.Kind);
    }
    return Kinds;
}

std::vector<std::string_view> EvidenceKinds(const std::vector<const FTavroAtlasClaim*>& Claims) {
    std::vector<std::string_view> Kinds;
    Kinds.reserve(Claims.size());
    for (const FTavroAtlasClaim* Claim : Claims) {
        Kinds.push_back(Claim->EvidenceKind);
    }
    return Kinds;
}

// Adapts the entry's claims to the pointer list FindClaimsCiting also returns, so EvidenceKinds
// serves both summaries.
std::vector<const FTavroAtlasClaim*> AllClaims(const std::vector<FTavroAtlasClaim>& Claims) {
    std::vector<const FTavroAtlasClaim*> All;
    All.reserve(Claims.size());
    for (const FTavroAtlasClaim& Claim : Claims) {
        All.push_back(&Claim);
    }
    return All;
}

// Count is passed apart from Words, and the noun follows Count alone: 1 gives "1 SOURCE · ", 2
// gives "2 SOURCES · ", each followed by the kind words.
std::string CountedSummary(std::size_t Count, std::string_view One, std::string_view Many,
                           const std::vector<std::string_view>& Words) {
    return FormatLine("%d %s · %s", {static_cast<std::int32_t>(Count), Count == 1 ? One : Many,
                                     FormatAtlasKindWords(Words)});
}

} // namespace

// Tests whether a year is present, not its value, since 0 is a real year. The missing-year cases
// come first because the later lines dereference both; equal years collapse into one.
std::string FTavroAtlasEntry::FormatDateRange() const {
    if (!StartYear && !EndYear) {
        return "DATE UNKNOWN";
    }
    if (!StartYear) {
        return FormatLine("OPEN START – %s", {FormatAtlasYear(*EndYear)});
    }
    if (!EndYear) {
        return FormatLine("%s – OPEN END", {FormatAtlasYear(*StartYear)});
    }
    if (*StartYear == *EndYear) {
        return FormatAtlasYear(*StartYear);
    }
    return FormatLine("%s – %s", {FormatAtlasYear(*StartYear), FormatAtlasYear(*EndYear)});
}

std::string FTavroAtlasEntry::DescribeSources() const {
    if (Citations.empty()) {
        return "NO SOURCES";
    }
    return CountedSummary(Citations.size(), "SOURCE", "SOURCES", CitationKinds(Citations));
}

std::string FTavroAtlasEntry::DescribeClaims() const {
    if (Claims.empty()) {
        return "NO CLAIMS";
    }
    return CountedSummary(Claims.size(), "CLAIM", "CLAIMS", EvidenceKinds(AllClaims(Claims)));
}

std::string FTavroAtlasEntry::DescribeRegions() const {
    if (Regions.empty()) {
        return "NO REGIONS";
    }
    // Regions are counted after repeats are dropped, unlike sources and claims, which count every
    // element.
    const std::vector<std::string_view> Distinct =
        DistinctAtlasWords(std::vector<std::string_view>(Regions.begin(), Regions.end()));
    return CountedSummary(Distinct.size(), "REGION", "REGIONS", Distinct);
}

std::string FTavroAtlasEntry::DescribeCitationSupport(const FTavroAtlasCitation& Citation) const {
    const std::vector<const FTavroAtlasClaim*> Supported = FindClaimsCiting(Citation);
    if (Supported.empty()) {
        return "SUPPORTS NO CLAIMS";
    }
    return FormatLine("SUPPORTS %d %s · %s", {static_cast<std::int32_t>(Supported.size()),
                                              Supported.size() == 1 ? "CLAIM" : "CLAIMS",
                                              FormatAtlasKindWords(EvidenceKinds(Supported))});
}

} // namespace tavro::saga
