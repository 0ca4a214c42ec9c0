/*
 * Turns an art id into the text of the context section, asking the caller's lookup for the record
 * on each call and caching nothing. GetContextText settles the root and ids that name no row, then
 * hands the rest to FormatArtHistoricalContext. That function relies on FindResearchAtlasEntry,
 * whose empty result becomes one and the same unavailable text, whether the index, the record or
 * its historical mark is absent.
 */
#include "TavroSaga/Research/TavroArtHistoricalContext.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/Base/Utf8Text.h"

namespace tavro::saga {
namespace {

constexpr std::string_view kEntryPrefix = "research.";
constexpr std::string_view kRootContext = "A shared fire, fields to tend, and paths beyond the next hill. "
                                          "Your campaign begins with the choices made here.";
constexpr std::string_view kApprovedHeading = "HISTORICAL CONTEXT";
constexpr std::string_view kUnapprovedHeading = "HISTORICAL CONTEXT · UNAPPROVED";
constexpr std::string_view kUnavailable = "HISTORICAL CONTEXT UNAVAILABLE\n\nNo sourced historical record is "
                                          "loaded for this discovery. Its current "
                                          "effects and planned applications remain separate from history.";

} // namespace

std::optional<FTavroResearchAtlasEntry> FindResearchAtlasEntry(const FTavroResearchAtlasLookup& Atlas,
                                                               std::string_view ArtId) {
    // Calling an empty std::function throws std::bad_function_call, so a missing index is answered
    // before the id is built.
    if (!Atlas) {
        return std::nullopt;
    }
    std::string EntryId(kEntryPrefix);
    EntryId += ArtId;
    std::optional<FTavroResearchAtlasEntry> Entry = Atlas(EntryId);
    // A record marked as a gameplay concept is dropped here, so callers cannot tell it from a
    // missing one.
    if (!Entry || !Entry->bHistoricalEntry) {
        return std::nullopt;
    }
    return Entry;
}

std::string FormatArtHistoricalContext(const FTavroResearchAtlasLookup& Atlas, std::string_view ArtId) {
    const std::optional<FTavroResearchAtlasEntry> Entry = FindResearchAtlasEntry(Atlas, ArtId);
    if (!Entry) {
        return std::string(kUnavailable);
    }
    // Approval changes the heading alone; the summary of an unapproved entry is still shown in
    // full.
    return FormatLine("%s\n\n%s", {Entry->bApproved ? kApprovedHeading : kUnapprovedHeading, Entry->Summary});
}

std::string GetContextText(const FTavroResearchView& View, const FTavroResearchAtlasLookup& Atlas) {
    // The root is answered before the row test and without consulting the Atlas, so its words
    // appear even when the lookup is empty.
    if (platform::equalsIgnoringAsciiCase(View.SelectedArt, TheHearthArtId)) {
        return std::string(kRootContext);
    }
    // FormatArtHistoricalContext does not test for a row itself; without this check an unknown id
    // would show the unavailable text instead of nothing.
    if (FindArtContent(View.SelectedArt) == nullptr) {
        return {};
    }
    return FormatArtHistoricalContext(Atlas, View.SelectedArt);
}

} // namespace tavro::saga
