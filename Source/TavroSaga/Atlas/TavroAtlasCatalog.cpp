/*
 * Flattens unit, support and research definitions and the Atlas entries into one list of rows,
 * each with a prefixed key, a label and search words, and finds the way back from a row to its
 * Atlas record. BuildAtlasCatalog sets the order, and the Add functions each append one row. Rows
 * for the built-in definitions keep pointers to them, while entry rows keep an id that is looked
 * up again on use. The key prefixes "unit:", "support:", "research:" and "atlas:" keep the kinds
 * apart, and FindCatalogRowByKey and AtlasKeyForUnitCode depend on them.
 */
#include "TavroSaga/Atlas/TavroAtlasCatalog.h"

#include "TavroSaga/Atlas/TavroAtlasBaseIds.h"
#include "TavroSaga/Atlas/TavroAtlasEntryText.h"
#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Atlas/TavroAtlasUnitTexts.h"
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/ReplacedUtf8.h"

#include <array>
#include <initializer_list>

namespace tavro::saga {
namespace {

// An empty word still brings its space, so "a", "" and "b" give two spaces between a and b. The
// views may refer to temporary strings, which live until the calling expression ends; the result
// is an owned copy.
std::string JoinWords(std::initializer_list<std::string_view> Words) {
    std::string Joined;
    bool bFirst = true;
    for (std::string_view Word : Words) {
        if (!bFirst) {
            Joined += ' ';
        }
        Joined += Word;
        bFirst = false;
    }
    return Joined;
}

bool IsUnitOutside(const tavro::UnitDefinition& Unit) {
    return IsUnitOutsideDefaultRules(Unit);
}

// Needs both an era within the live range and a nonzero index for the id; index 0 counts as not
// current.
bool IsArtCurrentResearch(const FTavroArtContent& Art) {
    return Art.Era <= kLastLiveArtEra && ArtIdToIndex(Art.Id) != 0;
}

// An entry of another kind under the same id is treated as missing, so research rows link to
// historical records alone.
const FTavroAtlasEntry* FindHistoricalEntry(const FTavroAtlasIndex* AtlasIndex, std::string_view Id) {
    if (AtlasIndex == nullptr) {
        return nullptr;
    }
    const FTavroAtlasEntry* Entry = AtlasIndex->FindEntryById(Id);
    return Entry != nullptr && Entry->GetKind() == ETavroAtlasRecordKind::HistoricalEntry ? Entry : nullptr;
}

const FTavroAtlasEntry* FindResearchEntry(const FTavroAtlasIndex* AtlasIndex, const FTavroArtContent& Art) {
    return FindHistoricalEntry(AtlasIndex, ResearchAtlasId(Art.Id));
}

// The caravan is the one support formation marked CURRENT, and it gets a fixed title and extra
// search words. The row stores the address of Support, which must outlive the catalog.
void AddSupportRow(std::vector<FTavroAtlasCatalogRow>& Catalog,
                   const tavro::SupportFormationDefinition& Support) {
    const bool bCaravan = Support.code == SupplyCaravanCode;
    FTavroAtlasCatalogRow Row;
    Row.Kind = ETavroAtlasRowKind::SupportRow;
    Row.Key = "support:" + Utf8ViewToString(Support.code);
    Row.Support = &Support;
    Row.Title = bCaravan ? std::string("Supply Caravan") : Utf8ViewToString(Support.name);
    const std::string_view Domain = AtlasDomainName(Support.domain);
    Row.Label = FormatLine("%s SUPPORT · %s", {bCaravan ? "CURRENT" : "PLANNED", Domain});
    Row.SearchWords = JoinWords({Utf8ViewToString(Support.code), Utf8ViewToString(Support.contentId),
                                 Row.Title, Domain, Utf8ViewToString(Support.prerequisite),
                                 Utf8ViewToString(Support.trait), Utf8ViewToString(Support.weakness)});
    if (bCaravan) {
        // The leading space separates these words from the last one already joined.
        Row.SearchWords += " Weaving provisions supply caravan camp recurring delivery";
    }
    Catalog.push_back(std::move(Row));
}

void AddResearchRow(std::vector<FTavroAtlasCatalogRow>& Catalog, const FTavroArtContent& Art,
                    const FTavroAtlasIndex* AtlasIndex) {
    FTavroAtlasCatalogRow Row;
    Row.Kind = ETavroAtlasRowKind::ResearchRow;
    Row.Key = "research:" + std::string(Art.Id);
    Row.Art = &Art;
    Row.Title = std::string(Art.DisplayName);
    // The era is tested first, so an art of era 2 gets the outside label even if
    // IsArtCurrentResearch accepts it. CURRENT and PLANNED are left for era 1 and below.
    const std::string_view Status = Art.Era > 1                 ? AtlasOutsideBuildLabel
                                    : IsArtCurrentResearch(Art) ? std::string_view("CURRENT")
                                                                : std::string_view("PLANNED");
    const std::string_view Category = ArtCategoryName(Art.Category);
    Row.Label = FormatLine("%s · ERA %d · %s", {Status, Art.Era, Category});
    Row.SearchWords = JoinWords({Art.Id, Art.DisplayName, Category, Art.Prerequisite});
    // The linked record's text joins the search words as it stands when the catalog is built; a
    // later change in the index does not reach the row.
    if (const FTavroAtlasEntry* Entry = FindResearchEntry(AtlasIndex, Art)) {
        Row.SearchWords += ' ';
        Row.SearchWords += FormatAtlasEntryText(*Entry);
    }
    Catalog.push_back(std::move(Row));
}

// Entries that a unit row or the caravan's support row already leads to through
// FindCatalogRowAtlasEntry; a row of their own would list them twice. Records linked to research
// are not covered, so they also get an entry row.
bool StandsForAUnitRow(const FTavroAtlasEntry& Entry) {
    return AtlasEqualsIgnoringCase(Entry.EntryType, "unit") ||
           AtlasStartsWithIgnoringCase(Entry.Id, "unit.") ||
           AtlasEqualsIgnoringCase(Entry.Id, kSupplyCaravanAtlasId);
}

void AddEntryRow(std::vector<FTavroAtlasCatalogRow>& Catalog, const FTavroAtlasEntry& Entry) {
    FTavroAtlasCatalogRow Row;
    Row.Kind = ETavroAtlasRowKind::EntryRow;
    Row.Key = "atlas:" + Entry.Id;
    // Keeps the id and not a pointer, so FindRowEntry asks the index each time and its callers
    // must handle a record that is not found.
    Row.EntryId = Entry.Id;
    Row.Title = Entry.Title;
    Row.Label = FormatLine("%s · %s",
                           {AtlasUpperCase(Entry.EntryType), Entry.IsApproved() ? "SOURCED" : "UNAPPROVED"});
    Row.SearchWords = JoinWords({Entry.Id, Entry.Title, Entry.EntryType, Entry.Summary});
    Catalog.push_back(std::move(Row));
}

} // namespace

// Drops one trailing NUL, such as a view over a char array may include, then replaces invalid
// UTF-8. Five characters "U001\0" become "U001"; a second NUL would stay.
std::string Utf8ViewToString(std::string_view View) {
    if (!View.empty() && View.back() == '\0') {
        View.remove_suffix(1);
    }
    return ReplaceInvalidUtf8(View);
}

// Appends one row and keeps the address of Unit, so the definition has to outlive the catalog.
void AddUnitCatalogRow(std::vector<FTavroAtlasCatalogRow>& Catalog, const tavro::UnitDefinition& Unit) {
    FTavroAtlasCatalogRow Row;
    Row.Kind = ETavroAtlasRowKind::UnitRow;
    Row.Key = "unit:" + Utf8ViewToString(Unit.code);
    Row.Unit = &Unit;
    Row.Title = Utf8ViewToString(Unit.name);
    // Being outside the default rules outweighs the status: a unit with rulesStatus 1 that is
    // outside them is not labeled CURRENT. IsAtlasCatalogItemCurrent repeats this rule, so the two
    // must change together.
    const std::string_view Status = IsUnitOutside(Unit)     ? AtlasOutsideBuildLabel
                                    : Unit.rulesStatus == 1 ? std::string_view("CURRENT")
                                                            : std::string_view("PLANNED");
    const std::string_view Era = EraLabel(Unit.catalogEra);
    const std::string_view Domain = AtlasDomainName(Unit.domain);
    Row.Label = FormatLine("%s · %s · %s", {Status, Era, Domain});
    Row.SearchWords = JoinWords({Utf8ViewToString(Unit.code), Utf8ViewToString(Unit.contentId), Row.Title,
                                 Era, UnitClassLabel(Unit.unitClass), Domain,
                                 Utf8ViewToString(Unit.prerequisite), Utf8ViewToString(Unit.trait),
                                 Utf8ViewToString(Unit.weakness), Utf8ViewToString(Unit.quotation)});
    // The training and role texts are looked up by unitKind, and are added just for units whose
    // present field is set.
    if (Unit.present != 0) {
        Row.SearchWords += ' ';
        Row.SearchWords += FormatUnitTrainingLine(Unit.unitKind);
        Row.SearchWords += ' ';
        Row.SearchWords += FormatUnitRoleText(Unit.unitKind);
    }
    Catalog.push_back(std::move(Row));
}

// Rows come out as units, supports, research, then Atlas entries. A null index drops the last
// group and the record text in the research rows' search words; the rest is still built.
std::vector<FTavroAtlasCatalogRow> BuildAtlasCatalog(const FTavroAtlasIndex* AtlasIndex) {
    const auto Units = tavro::unitCatalog();
    const auto Supports = tavro::supportFormationCatalog();
    const auto& Arts = ArtContentTable();
    std::vector<FTavroAtlasCatalogRow> Catalog;
    // An upper bound: skipped units and entries leave some of the space unused.
    Catalog.reserve((AtlasIndex != nullptr ? AtlasIndex->Entries.size() : 0) + Arts.size() + Supports.size() +
                    Units.size());
    // Two passes put all units of status 1 ahead of those of status 2, each in catalog order. A
    // unit with any other status gets no row.
    for (const std::uint8_t Status : {std::uint8_t{1}, std::uint8_t{2}}) {
        for (const tavro::UnitDefinition& Unit : Units) {
            if (Unit.rulesStatus == Status) {
                AddUnitCatalogRow(Catalog, Unit);
            }
        }
    }
    for (const tavro::SupportFormationDefinition& Support : Supports) {
        AddSupportRow(Catalog, Support);
    }
    for (const FTavroArtContent& Art : Arts) {
        AddResearchRow(Catalog, Art, AtlasIndex);
    }
    if (AtlasIndex != nullptr) {
        for (const FTavroAtlasEntry& Entry : AtlasIndex->Entries) {
            if (!StandsForAUnitRow(Entry)) {
                AddEntryRow(Catalog, Entry);
            }
        }
    }
    return Catalog;
}

// Gives true for the same rows that the Add functions label CURRENT. Entry rows carry SOURCED or
// UNAPPROVED instead and are not current. SelectCatalogKey uses the answer to pick a filter.
bool IsAtlasCatalogItemCurrent(const FTavroAtlasCatalogRow& Row) {
    switch (Row.Kind) {
    case ETavroAtlasRowKind::UnitRow:
        return Row.Unit != nullptr && Row.Unit->rulesStatus == 1 && !IsUnitOutside(*Row.Unit);
    case ETavroAtlasRowKind::SupportRow:
        return Row.Support != nullptr && Row.Support->code == SupplyCaravanCode;
    case ETavroAtlasRowKind::ResearchRow:
        return Row.Art != nullptr && IsArtCurrentResearch(*Row.Art) && Row.Art->Era <= 1;
    case ETavroAtlasRowKind::EntryRow:
        return false;
    }
    return false;
}

// The topic's number is the array index, so the headings must stay in the order of the enum
// values. A number of 8 or more gives "HISTORY & SOURCES".
std::string_view GetAtlasTopicHeading(ETavroAtlasTopic Topic) {
    constexpr std::array<std::string_view, 8> Headings{
        "UNITS",
        "RESEARCH",
        "CIVILIZATIONS",
        "HISTORY & SOURCES",
        "PEOPLE & LEADERS",
        "CITIES & BUILDINGS",
        "WORLD & RESOURCES",
        "RULES & CONTROLS",
    };
    const auto Value = static_cast<std::size_t>(Topic);
    return Value < Headings.size() ? Headings[Value] : Headings[3];
}

std::string GetUnitAtlasId(const tavro::UnitDefinition& Unit) {
    return UnitAtlasId(Utf8ViewToString(Unit.contentId));
}

// Accepts a record of any kind, unlike the research lookup. An empty id returns null without
// asking the index.
const FTavroAtlasEntry* FindUnitAtlasEntry(const FTavroAtlasIndex* AtlasIndex,
                                           const tavro::UnitDefinition& Unit) {
    if (AtlasIndex == nullptr) {
        return nullptr;
    }
    const std::string Id = GetUnitAtlasId(Unit);
    return Id.empty() ? nullptr : AtlasIndex->FindEntryById(Id);
}

// Answers for entry rows alone and gives null for the other kinds; FindCatalogRowAtlasEntry is the
// lookup that covers all of them.
const FTavroAtlasEntry* FindRowEntry(const FTavroAtlasIndex* AtlasIndex, const FTavroAtlasCatalogRow& Row) {
    if (Row.Kind != ETavroAtlasRowKind::EntryRow || AtlasIndex == nullptr || Row.EntryId.empty()) {
        return nullptr;
    }
    return AtlasIndex->FindEntryById(Row.EntryId);
}

// Picks the lookup by row kind: units by their content id, the caravan by a fixed id, research by
// art id, entries by their stored id. Support rows other than the caravan have no record.
const FTavroAtlasEntry* FindCatalogRowAtlasEntry(const FTavroAtlasIndex* AtlasIndex,
                                                 const FTavroAtlasCatalogRow& Row) {
    switch (Row.Kind) {
    case ETavroAtlasRowKind::UnitRow:
        return Row.Unit != nullptr ? FindUnitAtlasEntry(AtlasIndex, *Row.Unit) : nullptr;
    case ETavroAtlasRowKind::SupportRow:
        return Row.Support != nullptr && Row.Support->code == SupplyCaravanCode && AtlasIndex != nullptr
                   ? AtlasIndex->FindEntryById(kSupplyCaravanAtlasId)
                   : nullptr;
    case ETavroAtlasRowKind::ResearchRow:
        return Row.Art != nullptr ? FindResearchEntry(AtlasIndex, *Row.Art) : nullptr;
    case ETavroAtlasRowKind::EntryRow:
        return FindRowEntry(AtlasIndex, Row);
    }
    return nullptr;
}

// Scans from the front and ignores case, so the earlier row wins if two keys match. Callers must
// test for -1 before using the result as an index.
std::int32_t FindCatalogRowByKey(const std::vector<FTavroAtlasCatalogRow>& Catalog, std::string_view Key) {
    for (std::size_t Index = 0; Index < Catalog.size(); ++Index) {
        if (AtlasEqualsIgnoringCase(Catalog[Index].Key, Key)) {
            return static_cast<std::int32_t>(Index);
        }
    }
    return -1;
}

// Builds the key that AddUnitCatalogRow or AddSupportRow gives the matching row. Code 7 becomes
// "unit:U007"; the width of 3 is a minimum, so 1234 becomes "unit:U1234". The caravan's code leads
// to its support row, and no check is made that a row exists.
std::string AtlasKeyForUnitCode(std::uint16_t UnitCode) {
    if (UnitCode == SupplyCaravanUnitCode) {
        return "support:" + std::string(SupplyCaravanCode);
    }
    return "unit:" + FormatLine("U%03u", {static_cast<std::uint32_t>(UnitCode)});
}

} // namespace tavro::saga
