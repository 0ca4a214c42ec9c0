#pragma once

#include "TavroSaga/Atlas/TavroAtlasIndex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// Which records the evidence panel browses.
enum class ETavroEvidenceScope : std::uint8_t { All = 0, Gameplay = 1, History = 2 };
enum class ETavroEvidenceOrder : std::uint8_t { Title = 0, Timeline = 1 };
// What the filter values are: a record's topic, or a historical entry's citation kinds, claim evidence
// kinds or regions (those three show historical entries only).
enum class ETavroEvidenceFilterMode : std::uint8_t {
    Topic = 0,
    CitationKind = 1,
    ClaimEvidence = 2,
    Region = 3
};

// A historical entry's entry type, a concept's category.
const std::string& AtlasRecordTopic(const FTavroAtlasEntry& Entry);

// Dated history first: entries with an end year alone, then entries with a start year, then undated
// entries, then concepts. Start years ascending (with an end year before without, then end years), end
// years ascending; every remaining tie by title order.
bool CompareAtlasEntriesByTimeline(const FTavroAtlasEntry& A, const FTavroAtlasEntry& B);

// The distinct values (ignoring ASCII case, first spelling kept) of the records in scope, sorted ignoring
// case: topics, or the citation kinds, claim evidence kinds or regions of the historical entries.
std::vector<std::string> CollectEvidenceFilterValues(const FTavroAtlasIndex& Index, ETavroEvidenceScope Scope,
                                                     ETavroEvidenceFilterMode Mode);

// The records in scope that carry the filter value (any value when it is empty) and match the search,
// in title or timeline order. The sort is stable, so equal records keep index order every time.
std::vector<const FTavroAtlasEntry*>
QueryEvidenceEntries(const FTavroAtlasIndex& Index, std::string_view SearchText, ETavroEvidenceScope Scope,
                     std::string_view FilterValue, ETavroEvidenceOrder Order, ETavroEvidenceFilterMode Mode);

// The records the entry names (an entry's relationships, then its mechanic links; a concept's related
// concepts, then its historical entries), resolved, each once, in title order.
std::vector<const FTavroAtlasEntry*> CollectLinkedEntries(const FTavroAtlasIndex& Index,
                                                          const FTavroAtlasEntry& Entry);

} // namespace tavro::saga
