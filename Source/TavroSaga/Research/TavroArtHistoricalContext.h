#pragma once

#include "TavroSaga/Research/TavroResearchView.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::saga {

// What the research texts read of an Atlas record. The Atlas stands above this room, so its owner hands
// records in through a lookup.
struct FTavroResearchAtlasEntry {
    bool bHistoricalEntry = false; // a gameplay concept otherwise
    bool bApproved = false;
    std::string Summary;
};

// Finds a record by id without regard to case; empty when there is none. An empty function is no index.
// The Atlas room builds it over its index.
using FTavroResearchAtlasLookup =
    std::function<std::optional<FTavroResearchAtlasEntry>(std::string_view EntryId)>;

// The art's historical entry, "research." and the id; a gameplay concept of that id is none. Approval is
// not tested here.
std::optional<FTavroResearchAtlasEntry> FindResearchAtlasEntry(const FTavroResearchAtlasLookup& Atlas,
                                                               std::string_view ArtId);
// The CONTEXT section: the entry's summary under its heading, or the sentence for a missing record.
std::string FormatArtHistoricalContext(const FTavroResearchAtlasLookup& Atlas, std::string_view ArtId);
// The same for the view's selection, with the root's own words; empty for an id naming no row.
std::string GetContextText(const FTavroResearchView& View, const FTavroResearchAtlasLookup& Atlas);

} // namespace tavro::saga
