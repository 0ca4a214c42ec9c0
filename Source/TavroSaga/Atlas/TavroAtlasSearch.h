#pragma once

#include "TavroSaga/Atlas/TavroAtlasCatalogRow.h"
#include "TavroSaga/Atlas/TavroAtlasIndex.h"

#include "Rules/MatchRules.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// What the results list is browsing: the index rows may name, the topic and status filter, the search as
// typed and the campaign's rules revision (art effects read under it).
struct FTavroAtlasBrowse {
    const FTavroAtlasIndex* AtlasIndex = nullptr;
    ETavroAtlasTopic Topic = ETavroAtlasTopic::Units;
    ETavroAtlasStatusFilter StatusFilter = ETavroAtlasStatusFilter::All;
    std::string SearchText;
    tavro::GameplayRevision GameplayRevision = tavro::kLatestGameplayRevision;
};

// Case-insensitive substring test of one field.
bool FieldContainsSearchText(std::string_view Field, std::string_view Query);
// The record's searched fields against the query trimmed of white space; a query of blanks matches.
bool AtlasEntryMatchesSearch(const FTavroAtlasEntry& Entry, std::string_view Query);

bool RowMatchesTopic(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row,
                     ETavroAtlasTopic Topic);
// The topic and, under units and research, the status filter.
bool RowPassesFilters(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row);
bool RowMatchesSearch(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row);
// 0 for an exact title, 1 for a key, id, code or alias, 2 and 3 for a title that starts with or holds the
// search, 4 for an alias holding it, 5 otherwise.
std::int32_t RankSearchResult(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row);

// The catalog indices the results list shows: rows passing the filters and the search, by rank while a
// search is typed (ties in catalog order), else in catalog order.
std::vector<std::int32_t> BuildAtlasResultRows(const FTavroAtlasBrowse& Browse,
                                               const std::vector<FTavroAtlasCatalogRow>& Catalog);
// The same into a kept array, so that typing reuses its room.
void FillAtlasResultRows(const FTavroAtlasBrowse& Browse, const std::vector<FTavroAtlasCatalogRow>& Catalog,
                         std::vector<std::int32_t>& ResultRows);
// The selection after a rebuild: the kept key while it is listed, else the first result's, else empty.
std::string FallBackAtlasSelection(const std::vector<FTavroAtlasCatalogRow>& Catalog,
                                   const std::vector<std::int32_t>& ResultRows, std::string_view SelectedKey);

// The status filter's captions, counting the topic's rows with the filter set aside.
std::string GetAllCountCaption(const FTavroAtlasBrowse& Browse,
                               const std::vector<FTavroAtlasCatalogRow>& Catalog);
std::string GetInBuildCountCaption(const FTavroAtlasBrowse& Browse,
                                   const std::vector<FTavroAtlasCatalogRow>& Catalog);
std::string GetOutsideCountCaption(const FTavroAtlasBrowse& Browse,
                                   const std::vector<FTavroAtlasCatalogRow>& Catalog);
// "UNITS · 12 RESULTS".
std::string GetResultsCaption(ETavroAtlasTopic Topic, std::size_t ResultCount);

// What a result button shows: a found record's own title and kind words, else the row's.
struct FTavroAtlasResultTexts {
    std::string Title;
    std::string Subtitle;
};
FTavroAtlasResultTexts DescribeAtlasResult(const FTavroAtlasIndex* AtlasIndex,
                                           const FTavroAtlasCatalogRow& Row);

inline constexpr std::string_view AtlasNoMatchHint = "No entries match. Clear the search or change topic.";

} // namespace tavro::saga
