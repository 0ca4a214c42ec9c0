/*
 * Chooses which catalog rows a browse shows, orders them by how well they fit the search text, and
 * words the counts and result lines. Each test takes a row together with the index records
 * resolved for it, by way of the index for single-row calls or through one FRecordLookup when a
 * whole catalog is walked. FillAtlasResultRows joins the steps: resolve, filter by topic and
 * status, match the text, rank, sort. Its results are positions in the catalog it was given, so
 * they hold only for that catalog in that order.
 */
#include "TavroSaga/Atlas/TavroAtlasSearch.h"

#include "TavroSaga/Atlas/TavroAtlasCatalog.h"
#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Research/TavroArtEffectTexts.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tavro::saga {
namespace {

// Folds A to Z and nothing else: 'Q' becomes 'q', while the bytes of an accented UTF-8 letter pass
// unchanged, so its capital and small forms do not match each other.
char FoldAscii(char Letter) {
    return Letter >= 'A' && Letter <= 'Z' ? static_cast<char>(Letter - 'A' + 'a') : Letter;
}

// A fixed list does not vary with the locale and, unlike std::isspace, takes negative char values
// without undefined behaviour.
bool IsWhiteSpace(char Letter) {
    return Letter == ' ' || Letter == '\t' || Letter == '\n' || Letter == '\r' || Letter == '\f' ||
           Letter == '\v';
}

// Returns a view into the same storage, valid as long as the caller's text; text of nothing but
// white space comes back empty.
std::string_view Trimmed(std::string_view Text) {
    while (!Text.empty() && IsWhiteSpace(Text.front())) {
        Text.remove_prefix(1);
    }
    while (!Text.empty() && IsWhiteSpace(Text.back())) {
        Text.remove_suffix(1);
    }
    return Text;
}

// An empty list gives false even for an empty query, since there is no field to hold it.
bool AnyContains(const std::vector<std::string>& Fields, std::string_view Query) {
    return std::any_of(Fields.begin(), Fields.end(),
                       [Query](const std::string& Field) { return FieldContainsSearchText(Field, Query); });
}

// Takes a pointer because a row without a record has no alias list; null counts as no match.
bool AnyEquals(const std::vector<std::string>* Fields, std::string_view Query) {
    return Fields != nullptr &&
           std::any_of(Fields->begin(), Fields->end(),
                       [Query](const std::string& Field) { return AtlasEqualsIgnoringCase(Field, Query); });
}

bool AnyContains(const std::vector<std::string>* Fields, std::string_view Query) {
    return Fields != nullptr && AnyContains(*Fields, Query);
}

// Topics may overlap: a historical "person" entry that is no civilization record appears under
// both PeopleAndLeaders and HistoryAndSources.
bool TopicTakesRecord(ETavroAtlasTopic Topic, const FTavroAtlasEntry& Entry) {
    const bool bHistorical = Entry.GetKind() == ETavroAtlasRecordKind::HistoricalEntry;
    switch (Topic) {
    case ETavroAtlasTopic::Civilizations:
        return Entry.IsCivilizationRecord();
    case ETavroAtlasTopic::HistoryAndSources:
        return bHistorical && !Entry.IsCivilizationRecord();
    case ETavroAtlasTopic::PeopleAndLeaders:
        return bHistorical && AtlasEqualsIgnoringCase(Entry.EntryType, "person");
    case ETavroAtlasTopic::CitiesAndBuildings:
        return Entry.IsSettlementConcept();
    case ETavroAtlasTopic::WorldAndResources:
        return Entry.IsWorldConcept();
    case ETavroAtlasTopic::RulesAndControls:
        // Takes the concepts that neither the settlement nor the world topic claims, so no concept
        // is without a topic.
        return !bHistorical && !Entry.IsSettlementConcept() && !Entry.IsWorldConcept();
    // Units and Research end here if passed in; MatchesTopic settles them by row kind before
    // calling.
    default:
        return false;
    }
}

// The index's records by folded id, first in index order winning, so that one rebuild looks each row's
// record up once instead of scanning the index per row and per test.
class FRecordLookup {
public:
    // A null index leaves the map empty, and Find then returns null for every id.
    explicit FRecordLookup(const FTavroAtlasIndex* AtlasIndex) {
        if (AtlasIndex == nullptr) {
            return;
        }
        ById.reserve(AtlasIndex->Entries.size());
        for (const FTavroAtlasEntry& Entry : AtlasIndex->Entries) {
            // emplace keeps an existing key, which is what lets the earlier of two ids differing
            // only in case win. The stored addresses point into Entries, so a lookup must not be
            // used after that vector changes.
            ById.emplace(Folded(Entry.Id), &Entry);
        }
    }
    // The id is folded in the same way as the keys; without that, an id with a capital letter
    // would not be found.
    const FTavroAtlasEntry* Find(std::string_view Id) const {
        const auto Found = ById.find(Folded(Id));
        return Found != ById.end() ? Found->second : nullptr;
    }

private:
    static std::string Folded(std::string_view Id) {
        std::string Text(Id);
        for (char& Letter : Text) {
            Letter = FoldAscii(Letter);
        }
        return Text;
    }
    std::unordered_map<std::string, const FTavroAtlasEntry*> ById;
};

// What a row's tests read of the index: its own record (entry rows) and its unit's record (unit rows).
struct FRowRecords {
    const FTavroAtlasEntry* Entry = nullptr;
    const FTavroAtlasEntry* UnitEntry = nullptr;
};

// Serves the single-row functions, where building a lookup for one row would cost more than it
// saves.
FRowRecords ResolveRow(const FTavroAtlasIndex* AtlasIndex, const FTavroAtlasCatalogRow& Row) {
    FRowRecords Records;
    Records.Entry = FindRowEntry(AtlasIndex, Row);
    if (Row.Kind == ETavroAtlasRowKind::UnitRow && Row.Unit != nullptr) {
        Records.UnitEntry = FindUnitAtlasEntry(AtlasIndex, *Row.Unit);
    }
    return Records;
}

// Must resolve a row to the same records as the overload above, or RowPassesFilters and
// FillAtlasResultRows could disagree about it.
FRowRecords ResolveRow(const FRecordLookup& Lookup, const FTavroAtlasCatalogRow& Row) {
    FRowRecords Records;
    if (Row.Kind == ETavroAtlasRowKind::EntryRow && !Row.EntryId.empty()) {
        Records.Entry = Lookup.Find(Row.EntryId);
    }
    if (Row.Kind == ETavroAtlasRowKind::UnitRow && Row.Unit != nullptr) {
        const std::string Id = GetUnitAtlasId(*Row.Unit);
        // A unit without an Atlas id gets no record; looking up the empty string could hit an
        // entry whose own id is empty.
        Records.UnitEntry = Id.empty() ? nullptr : Lookup.Find(Id);
    }
    return Records;
}

// Units and Research go by row kind alone and need no record. The other topics look at
// Records.Entry only, so a unit row's UnitEntry does not bring it into, say, HistoryAndSources.
bool MatchesTopic(const FTavroAtlasCatalogRow& Row, const FRowRecords& Records, ETavroAtlasTopic Topic) {
    if (Topic == ETavroAtlasTopic::Units) {
        return Row.Kind == ETavroAtlasRowKind::UnitRow || Row.Kind == ETavroAtlasRowKind::SupportRow;
    }
    if (Topic == ETavroAtlasTopic::Research) {
        return Row.Kind == ETavroAtlasRowKind::ResearchRow;
    }
    return Records.Entry != nullptr && TopicTakesRecord(Topic, *Records.Entry);
}

bool PassesFilters(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row,
                   const FRowRecords& Records) {
    if (!MatchesTopic(Row, Records, Browse.Topic)) {
        return false;
    }
    // The status filter counts for these two topics only; on any other topic a filter still set
    // from before is ignored.
    const bool bFiltered =
        Browse.Topic == ETavroAtlasTopic::Units || Browse.Topic == ETavroAtlasTopic::Research;
    if (!bFiltered || Browse.StatusFilter == ETavroAtlasStatusFilter::All) {
        return true;
    }
    // Compares two yes/no answers: InBuild keeps current rows, and the remaining filter value
    // keeps those that are not. A row that is not current gives false == true under InBuild and is
    // dropped.
    return IsAtlasCatalogItemCurrent(Row) == (Browse.StatusFilter == ETavroAtlasStatusFilter::InBuild);
}

bool MatchesSearch(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row,
                   const FRowRecords& Records) {
    const std::string_view Query = Browse.SearchText;
    if (Query.empty()) {
        return true;
    }
    if (Row.Kind == ETavroAtlasRowKind::ResearchRow && Row.Art != nullptr) {
        // The effect text depends on the browse's gameplay revision, so it is fetched at search
        // time and joined to the row's words. The space keeps the last word and the first effect
        // word from running together.
        const std::string Effect = DescribeArtEffect(Row.Art->Id, Browse.GameplayRevision);
        return FieldContainsSearchText(Row.SearchWords + " " + Effect, Query);
    }
    // A row with its own record is decided by that record alone; its SearchWords are not
    // consulted.
    if (Records.Entry != nullptr) {
        return AtlasEntryMatchesSearch(*Records.Entry, Query);
    }
    if (FieldContainsSearchText(Row.SearchWords, Query)) {
        return true;
    }
    // A unit row that misses on its own words can still match through the article about the unit.
    return Records.UnitEntry != nullptr && AtlasEntryMatchesSearch(*Records.UnitEntry, Query);
}

// Lower is better. For the query "legion": title "Legion" gives 0, an alias "legion" 1, title
// "Legionary" 2, title "Old Legion" 3, an alias "old legions" 4, and a hit found only in a summary
// 5.
std::int32_t Rank(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row,
                  const FRowRecords& Records) {
    const std::string_view Query = Browse.SearchText;
    const FTavroAtlasEntry* Entry = Records.Entry;
    const std::vector<std::string>* Aliases = nullptr;
    std::string_view Title = Row.Title;
    // An entry row is ranked by its record's title and aliases. A unit row keeps its own title and
    // borrows only the aliases of its article.
    if (Entry != nullptr) {
        Title = Entry->Title;
        Aliases = &Entry->Aliases;
    } else if (Records.UnitEntry != nullptr) {
        Aliases = &Records.UnitEntry->Aliases;
    }
    if (AtlasEqualsIgnoringCase(Title, Query)) {
        return 0;
    }
    const bool bUnitCode = Row.Kind == ETavroAtlasRowKind::UnitRow && Row.Unit != nullptr &&
                           AtlasEqualsIgnoringCase(Row.Unit->code, Query);
    if (AtlasEqualsIgnoringCase(Row.Key, Query) ||
        (Entry != nullptr && AtlasEqualsIgnoringCase(Entry->Id, Query)) || bUnitCode ||
        AnyEquals(Aliases, Query)) {
        return 1;
    }
    if (AtlasStartsWithIgnoringCase(Title, Query)) {
        return 2;
    }
    if (FieldContainsSearchText(Title, Query)) {
        return 3;
    }
    // 5 is also the result for a row that does not match at all, so test the match before relying
    // on the rank.
    return AnyContains(Aliases, Query) ? 4 : 5;
}

// Counts by topic only, so the search text and the chosen status filter do not change the numbers.
// With bEither set, bCurrent has no effect.
std::int32_t CountTopicRows(const FTavroAtlasBrowse& Browse,
                            const std::vector<FTavroAtlasCatalogRow>& Catalog, bool bCurrent, bool bEither) {
    const FRecordLookup Lookup(Browse.AtlasIndex);
    std::int32_t Count = 0;
    for (const FTavroAtlasCatalogRow& Row : Catalog) {
        if (MatchesTopic(Row, ResolveRow(Lookup, Row), Browse.Topic) &&
            (bEither || IsAtlasCatalogItemCurrent(Row) == bCurrent)) {
            ++Count;
        }
    }
    return Count;
}

} // namespace

bool FieldContainsSearchText(std::string_view Field, std::string_view Query) {
    // std::search finds an empty query at the start, which for an empty field is also its end, so
    // without this test an empty field would count as a miss.
    if (Query.empty()) {
        return true;
    }
    const auto Found = std::search(Field.begin(), Field.end(), Query.begin(), Query.end(),
                                   [](char A, char B) { return FoldAscii(A) == FoldAscii(B); });
    return Found != Field.end();
}

// Citations, contributors, the review and the ids of related records are not searched.
bool AtlasEntryMatchesSearch(const FTavroAtlasEntry& Entry, std::string_view Query) {
    // Spaces around typed text do not spoil a match, and a query of spaces alone matches every
    // record.
    Query = Trimmed(Query);
    if (Query.empty()) {
        return true;
    }
    for (std::string_view Field :
         {std::string_view(Entry.Id), std::string_view(Entry.Title), std::string_view(Entry.EntryType),
          std::string_view(Entry.Summary), std::string_view(Entry.PeriodLabel),
          std::string_view(Entry.Category), std::string_view(Entry.Status)}) {
        if (FieldContainsSearchText(Field, Query)) {
            return true;
        }
    }
    const bool bClaim =
        std::any_of(Entry.Claims.begin(), Entry.Claims.end(), [Query](const FTavroAtlasClaim& Claim) {
            return FieldContainsSearchText(Claim.Text, Query) ||
                   FieldContainsSearchText(Claim.EvidenceKind, Query);
        });
    return bClaim || AnyContains(Entry.Aliases, Query) || AnyContains(Entry.Regions, Query) ||
           AnyContains(Entry.MechanicLinks, Query) || AnyContains(Entry.Rules, Query) ||
           AnyContains(Entry.Controls, Query) || AnyContains(Entry.Tags, Query);
}

// Tests the Topic passed in, not Browse.Topic, so a caller can ask about a topic other than the
// open one.
bool RowMatchesTopic(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row,
                     ETavroAtlasTopic Topic) {
    return MatchesTopic(Row, ResolveRow(Browse.AtlasIndex, Row), Topic);
}

bool RowPassesFilters(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row) {
    return PassesFilters(Browse, Row, ResolveRow(Browse.AtlasIndex, Row));
}

bool RowMatchesSearch(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row) {
    return MatchesSearch(Browse, Row, ResolveRow(Browse.AtlasIndex, Row));
}

std::int32_t RankSearchResult(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row) {
    return Rank(Browse, Row, ResolveRow(Browse.AtlasIndex, Row));
}

void FillAtlasResultRows(const FTavroAtlasBrowse& Browse, const std::vector<FTavroAtlasCatalogRow>& Catalog,
                         std::vector<std::int32_t>& ResultRows) {
    // The caller's vector is emptied but may keep its capacity, which spares allocations when the
    // list is rebuilt often.
    ResultRows.clear();
    const FRecordLookup Lookup(Browse.AtlasIndex);
    const bool bRanked = !Browse.SearchText.empty();
    // One rank per row, so the sort compares numbers rather than ranking twice per comparison.
    std::vector<std::pair<std::int32_t, std::int32_t>> Ranked;
    for (std::size_t Index = 0; Index < Catalog.size(); ++Index) {
        const FTavroAtlasCatalogRow& Row = Catalog[Index];
        const FRowRecords Records = ResolveRow(Lookup, Row);
        if (PassesFilters(Browse, Row, Records) && MatchesSearch(Browse, Row, Records)) {
            // Rows are added in catalog order, which is the final order when there is no search
            // text.
            ResultRows.push_back(static_cast<std::int32_t>(Index));
            if (bRanked) {
                Ranked.emplace_back(Rank(Browse, Row, Records), static_cast<std::int32_t>(Index));
            }
        }
    }
    if (!bRanked) {
        return;
    }
    // Pairs compare by rank, then by catalog position, so equal ranks keep catalog order without a
    // stable sort: (3,0), (0,4), (3,2) become rows 4, 0, 2.
    std::sort(Ranked.begin(), Ranked.end());
    // With a search text both lists grew together and have the same length, so each position is
    // overwritten exactly once.
    for (std::size_t Position = 0; Position < Ranked.size(); ++Position) {
        ResultRows[Position] = Ranked[Position].second;
    }
}

std::vector<std::int32_t> BuildAtlasResultRows(const FTavroAtlasBrowse& Browse,
                                               const std::vector<FTavroAtlasCatalogRow>& Catalog) {
    std::vector<std::int32_t> ResultRows;
    FillAtlasResultRows(Browse, Catalog, ResultRows);
    return ResultRows;
}

// Keeps the selection while its row is still among the results, and otherwise moves to the first
// result, or to an empty key if there is none. ResultRows must have been built from this same
// Catalog, because its numbers index it unchecked.
std::string FallBackAtlasSelection(const std::vector<FTavroAtlasCatalogRow>& Catalog,
                                   const std::vector<std::int32_t>& ResultRows,
                                   std::string_view SelectedKey) {
    for (const std::int32_t Index : ResultRows) {
        if (AtlasEqualsIgnoringCase(Catalog[static_cast<std::size_t>(Index)].Key, SelectedKey)) {
            // Returns the key in the caller's spelling, which may differ in case from the
            // catalog's.
            return std::string(SelectedKey);
        }
    }
    return ResultRows.empty() ? std::string() : Catalog[static_cast<std::size_t>(ResultRows.front())].Key;
}

std::string GetAllCountCaption(const FTavroAtlasBrowse& Browse,
                               const std::vector<FTavroAtlasCatalogRow>& Catalog) {
    // The last argument counts rows of either status, so the one before it does not matter.
    return FormatLine("ALL %d", {CountTopicRows(Browse, Catalog, true, true)});
}

std::string GetInBuildCountCaption(const FTavroAtlasBrowse& Browse,
                                   const std::vector<FTavroAtlasCatalogRow>& Catalog) {
    return FormatLine("%s\n%d", {AtlasInBuildLabel, CountTopicRows(Browse, Catalog, true, false)});
}

std::string GetOutsideCountCaption(const FTavroAtlasBrowse& Browse,
                                   const std::vector<FTavroAtlasCatalogRow>& Catalog) {
    return FormatLine("OUTSIDE\n%d", {CountTopicRows(Browse, Catalog, false, false)});
}

std::string GetResultsCaption(ETavroAtlasTopic Topic, std::size_t ResultCount) {
    return FormatLine("%s · %d RESULTS",
                      {GetAtlasTopicHeading(Topic), static_cast<std::int32_t>(ResultCount)});
}

// A row without a record of its own shows its title and label. A concept shows category and
// status, and a historical entry shows its type and whether it is approved.
FTavroAtlasResultTexts DescribeAtlasResult(const FTavroAtlasIndex* AtlasIndex,
                                           const FTavroAtlasCatalogRow& Row) {
    const FTavroAtlasEntry* Entry = FindRowEntry(AtlasIndex, Row);
    if (Entry == nullptr) {
        return {Row.Title, Row.Label};
    }
    if (Entry->GetKind() == ETavroAtlasRecordKind::GameplayConcept) {
        return {Entry->Title, FormatLine("%s · %s", {Entry->Category, Entry->Status})};
    }
    return {Entry->Title,
            FormatLine("%s · %s", {Entry->EntryType, Entry->IsApproved() ? "SOURCED" : "UNAPPROVED"})};
}

} // namespace tavro::saga
