#include "TavroSaga/Atlas/TavroAtlasSearch.h"

#include "TavroSaga/Atlas/TavroAtlasCatalog.h"
#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Research/TavroArtEffectTexts.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>
#include <utility>

namespace tavro::saga {
namespace {

char FoldAscii(char Letter) { return Letter >= 'A' && Letter <= 'Z' ? static_cast<char>(Letter - 'A' + 'a') : Letter; }

bool IsWhiteSpace(char Letter) {
    return Letter == ' ' || Letter == '\t' || Letter == '\n' || Letter == '\r' || Letter == '\f' || Letter == '\v';
}

std::string_view Trimmed(std::string_view Text) {
    while (!Text.empty() && IsWhiteSpace(Text.front())) {
        Text.remove_prefix(1);
    }
    while (!Text.empty() && IsWhiteSpace(Text.back())) {
        Text.remove_suffix(1);
    }
    return Text;
}

bool AnyContains(const std::vector<std::string>& Fields, std::string_view Query) {
    return std::any_of(Fields.begin(), Fields.end(),
                       [Query](const std::string& Field) { return FieldContainsSearchText(Field, Query); });
}

bool AnyEquals(const std::vector<std::string>* Fields, std::string_view Query) {
    return Fields != nullptr && std::any_of(Fields->begin(), Fields->end(), [Query](const std::string& Field) {
               return AtlasEqualsIgnoringCase(Field, Query);
           });
}

bool AnyContains(const std::vector<std::string>* Fields, std::string_view Query) {
    return Fields != nullptr && AnyContains(*Fields, Query);
}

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
        return !bHistorical && !Entry.IsSettlementConcept() && !Entry.IsWorldConcept();
    default:
        return false;
    }
}

std::int32_t CountTopicRows(const FTavroAtlasBrowse& Browse, const std::vector<FTavroAtlasCatalogRow>& Catalog,
                            bool bCurrent, bool bEither) {
    std::int32_t Count = 0;
    for (const FTavroAtlasCatalogRow& Row : Catalog) {
        if (RowMatchesTopic(Browse, Row, Browse.Topic) && (bEither || IsAtlasCatalogItemCurrent(Row) == bCurrent)) {
            ++Count;
        }
    }
    return Count;
}

} // namespace

bool FieldContainsSearchText(std::string_view Field, std::string_view Query) {
    if (Query.empty()) {
        return true;
    }
    const auto Found = std::search(Field.begin(), Field.end(), Query.begin(), Query.end(),
                                   [](char A, char B) { return FoldAscii(A) == FoldAscii(B); });
    return Found != Field.end();
}

bool AtlasEntryMatchesSearch(const FTavroAtlasEntry& Entry, std::string_view Query) {
    Query = Trimmed(Query);
    if (Query.empty()) {
        return true;
    }
    for (std::string_view Field :
         {std::string_view(Entry.Id), std::string_view(Entry.Title), std::string_view(Entry.EntryType),
          std::string_view(Entry.Summary), std::string_view(Entry.PeriodLabel), std::string_view(Entry.Category),
          std::string_view(Entry.Status)}) {
        if (FieldContainsSearchText(Field, Query)) {
            return true;
        }
    }
    const bool bClaim = std::any_of(Entry.Claims.begin(), Entry.Claims.end(), [Query](const FTavroAtlasClaim& Claim) {
        return FieldContainsSearchText(Claim.Text, Query) || FieldContainsSearchText(Claim.EvidenceKind, Query);
    });
    return bClaim || AnyContains(Entry.Aliases, Query) || AnyContains(Entry.Regions, Query) ||
           AnyContains(Entry.MechanicLinks, Query) || AnyContains(Entry.Rules, Query) ||
           AnyContains(Entry.Controls, Query) || AnyContains(Entry.Tags, Query);
}

bool RowMatchesTopic(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row, ETavroAtlasTopic Topic) {
    if (Topic == ETavroAtlasTopic::Units) {
        return Row.Kind == ETavroAtlasRowKind::UnitRow || Row.Kind == ETavroAtlasRowKind::SupportRow;
    }
    if (Topic == ETavroAtlasTopic::Research) {
        return Row.Kind == ETavroAtlasRowKind::ResearchRow;
    }
    const FTavroAtlasEntry* Entry = FindRowEntry(Browse.AtlasIndex, Row);
    return Entry != nullptr && TopicTakesRecord(Topic, *Entry);
}

bool RowPassesFilters(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row) {
    if (!RowMatchesTopic(Browse, Row, Browse.Topic)) {
        return false;
    }
    const bool bFiltered = Browse.Topic == ETavroAtlasTopic::Units || Browse.Topic == ETavroAtlasTopic::Research;
    if (!bFiltered || Browse.StatusFilter == ETavroAtlasStatusFilter::All) {
        return true;
    }
    return IsAtlasCatalogItemCurrent(Row) == (Browse.StatusFilter == ETavroAtlasStatusFilter::InBuild);
}

bool RowMatchesSearch(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row) {
    const std::string_view Query = Browse.SearchText;
    if (Query.empty()) {
        return true;
    }
    if (Row.Kind == ETavroAtlasRowKind::ResearchRow && Row.Art != nullptr) {
        const std::string Effect = DescribeArtEffect(Row.Art->Id, Browse.GameplayRevision);
        return FieldContainsSearchText(Row.SearchWords + " " + Effect, Query);
    }
    if (const FTavroAtlasEntry* Entry = FindRowEntry(Browse.AtlasIndex, Row)) {
        return AtlasEntryMatchesSearch(*Entry, Query);
    }
    if (FieldContainsSearchText(Row.SearchWords, Query)) {
        return true;
    }
    if (Row.Kind == ETavroAtlasRowKind::UnitRow && Row.Unit != nullptr) {
        const FTavroAtlasEntry* UnitEntry = FindUnitAtlasEntry(Browse.AtlasIndex, *Row.Unit);
        return UnitEntry != nullptr && AtlasEntryMatchesSearch(*UnitEntry, Query);
    }
    return false;
}

std::int32_t RankSearchResult(const FTavroAtlasBrowse& Browse, const FTavroAtlasCatalogRow& Row) {
    const std::string_view Query = Browse.SearchText;
    const FTavroAtlasEntry* Entry = FindRowEntry(Browse.AtlasIndex, Row);
    const std::vector<std::string>* Aliases = nullptr;
    std::string_view Title = Row.Title;
    if (Entry != nullptr) {
        Title = Entry->Title;
        Aliases = &Entry->Aliases;
    } else if (Row.Kind == ETavroAtlasRowKind::UnitRow && Row.Unit != nullptr) {
        if (const FTavroAtlasEntry* UnitEntry = FindUnitAtlasEntry(Browse.AtlasIndex, *Row.Unit)) {
            Aliases = &UnitEntry->Aliases;
        }
    }
    if (AtlasEqualsIgnoringCase(Title, Query)) {
        return 0;
    }
    const bool bUnitCode = Row.Kind == ETavroAtlasRowKind::UnitRow && Row.Unit != nullptr &&
                           AtlasEqualsIgnoringCase(Row.Unit->code, Query);
    if (AtlasEqualsIgnoringCase(Row.Key, Query) || (Entry != nullptr && AtlasEqualsIgnoringCase(Entry->Id, Query)) ||
        bUnitCode || AnyEquals(Aliases, Query)) {
        return 1;
    }
    if (AtlasStartsWithIgnoringCase(Title, Query)) {
        return 2;
    }
    if (FieldContainsSearchText(Title, Query)) {
        return 3;
    }
    return AnyContains(Aliases, Query) ? 4 : 5;
}

void FillAtlasResultRows(const FTavroAtlasBrowse& Browse, const std::vector<FTavroAtlasCatalogRow>& Catalog,
                         std::vector<std::int32_t>& ResultRows) {
    ResultRows.clear();
    for (std::size_t Index = 0; Index < Catalog.size(); ++Index) {
        if (RowPassesFilters(Browse, Catalog[Index]) && RowMatchesSearch(Browse, Catalog[Index])) {
            ResultRows.push_back(static_cast<std::int32_t>(Index));
        }
    }
    if (Browse.SearchText.empty()) {
        return;
    }
    // One rank per row, so the sort compares numbers rather than ranking twice per comparison.
    std::vector<std::pair<std::int32_t, std::int32_t>> Ranked;
    Ranked.reserve(ResultRows.size());
    for (const std::int32_t Index : ResultRows) {
        Ranked.emplace_back(RankSearchResult(Browse, Catalog[static_cast<std::size_t>(Index)]), Index);
    }
    std::sort(Ranked.begin(), Ranked.end());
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

std::string FallBackAtlasSelection(const std::vector<FTavroAtlasCatalogRow>& Catalog,
                                   const std::vector<std::int32_t>& ResultRows, std::string_view SelectedKey) {
    for (const std::int32_t Index : ResultRows) {
        if (AtlasEqualsIgnoringCase(Catalog[static_cast<std::size_t>(Index)].Key, SelectedKey)) {
            return std::string(SelectedKey);
        }
    }
    return ResultRows.empty() ? std::string() : Catalog[static_cast<std::size_t>(ResultRows.front())].Key;
}

std::string GetAllCountCaption(const FTavroAtlasBrowse& Browse, const std::vector<FTavroAtlasCatalogRow>& Catalog) {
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
    return FormatLine("%s · %d RESULTS", {GetAtlasTopicHeading(Topic), static_cast<std::int32_t>(ResultCount)});
}

FTavroAtlasResultTexts DescribeAtlasResult(const FTavroAtlasIndex* AtlasIndex, const FTavroAtlasCatalogRow& Row) {
    const FTavroAtlasEntry* Entry = FindRowEntry(AtlasIndex, Row);
    if (Entry == nullptr) {
        return {Row.Title, Row.Label};
    }
    if (Entry->GetKind() == ETavroAtlasRecordKind::GameplayConcept) {
        return {Entry->Title, FormatLine("%s · %s", {Entry->Category, Entry->Status})};
    }
    return {Entry->Title, FormatLine("%s · %s", {Entry->EntryType, Entry->IsApproved() ? "SOURCED" : "UNAPPROVED"})};
}

} // namespace tavro::saga
