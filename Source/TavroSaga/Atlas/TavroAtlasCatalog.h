#pragma once

#include "TavroSaga/Atlas/TavroAtlasCatalogRow.h"
#include "TavroSaga/Atlas/TavroAtlasIndex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// The status label of content this build does not let a campaign use; the status filter's button says the
// same words.
inline constexpr std::string_view AtlasOutsideBuildLabel = "OUTSIDE BUILD";
inline constexpr std::string_view AtlasInBuildLabel = "IN BUILD";

// The supply caravan is the one support formation the rules know.
inline constexpr std::string_view SupplyCaravanCode = "S03";
inline constexpr std::uint16_t SupplyCaravanUnitCode = 1003;

// Every row in browsing order: the current units, the planned units, the support formations, the research
// arts, then the index's records that no unit row already stands for. A null index adds no records.
std::vector<FTavroAtlasCatalogRow> BuildAtlasCatalog(const FTavroAtlasIndex* AtlasIndex);
// Appends the unit's row.
void AddUnitCatalogRow(std::vector<FTavroAtlasCatalogRow>& Catalog, const tavro::UnitDefinition& Unit);

// Whether a campaign of this build can use what the row shows; an entry row never counts.
bool IsAtlasCatalogItemCurrent(const FTavroAtlasCatalogRow& Row);

// "UNITS" .. "RULES & CONTROLS"; any value past the last topic reads "HISTORY & SOURCES".
std::string_view GetAtlasTopicHeading(ETavroAtlasTopic Topic);

// The core catalogs' UTF-8 views as owned text, decoded leniently; a closing NUL byte is dropped.
std::string Utf8ViewToString(std::string_view View);

// The unit's Atlas id: its content id without the product prefix, when what remains is a unit id; else
// empty.
std::string GetUnitAtlasId(const tavro::UnitDefinition& Unit);
const FTavroAtlasEntry* FindUnitAtlasEntry(const FTavroAtlasIndex* AtlasIndex,
                                           const tavro::UnitDefinition& Unit);
// The record an entry row names; null for other rows, without an index or when it is gone.
const FTavroAtlasEntry* FindRowEntry(const FTavroAtlasIndex* AtlasIndex, const FTavroAtlasCatalogRow& Row);
// The record the row's page reads: a unit's entry, the caravan's record, an art's historical entry or the
// row's own record.
const FTavroAtlasEntry* FindCatalogRowAtlasEntry(const FTavroAtlasIndex* AtlasIndex,
                                                 const FTavroAtlasCatalogRow& Row);

// The first row whose key matches ignoring case; -1 when none does.
std::int32_t FindCatalogRowByKey(const std::vector<FTavroAtlasCatalogRow>& Catalog, std::string_view Key);

// The row key another screen opens the Atlas on for a unit code: the caravan's support row for its code,
// else the unit row "U%03u".
std::string AtlasKeyForUnitCode(std::uint16_t UnitCode);

} // namespace tavro::saga
