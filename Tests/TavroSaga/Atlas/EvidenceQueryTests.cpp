/*
 * Checks how evidence records are filtered, searched, ordered and turned into text for a view. The
 * query tests build a small index in memory with the helpers of EvidenceRecords.h, pass it to the
 * collecting and querying functions, and compare filter values or, through IdsOf, record ids in
 * the order returned. The text tests need no index: they format single entries, or a view with a
 * value and a count. The expected lists hang on small details of the data, such as mixed case,
 * absent years and ids without an entry, so a changed title or year can change what a case proves.
 */
#include "EvidenceRecords.h"

#include "TavroSaga/Atlas/TavroAtlasEvidenceQueries.h"
#include "TavroSaga/Atlas/TavroEvidenceTexts.h"

#include <gtest/gtest.h>

namespace tavro::saga::test {
namespace {

using Strings = std::vector<std::string>;

// Two entries and a concept whose values differ only in case, an underscored value and a byte above 127.
FTavroAtlasIndex MixedIndex() {
    FTavroAtlasEntry Revolt = EvidenceEntry("history.revolt", "Ionian Revolt", "military_event", -498, -492);
    Revolt.Citations = {WebCitation("hdt", "book", "https://example.org/h")};
    Revolt.Claims = {{"c1", "Miletus led.", "literary_source", {"hdt"}}};
    Revolt.Regions = {"Ionia"};
    FTavroAtlasEntry Road = EvidenceEntry("history.road", "Royal Road", "Military_Event", -500);
    // One kind, Inscription, is new to the index and the other equals the revolt's "book" but for
    // case, so these two citations exercise both the sorting and the merging of values.
    Road.Citations = {WebCitation("stone", "Inscription", "https://example.org/s"),
                      WebCitation("book2", "BOOK", "https://example.org/b")};
    Road.Regions = {"ionia", "Ésie"};
    FTavroAtlasEntry Supply = EvidenceConcept("knowledge.supply", "Supply", "logistics");
    return EvidenceIndex({Revolt, Road, Supply});
}

// Topic draws on EntryType for historical entries and on Category for concepts, which is why
// military_event and logistics stand in one list.
TEST(EvidenceQueries, FilterValuesAreDistinctIgnoringAsciiCaseAndSorted) {
    const FTavroAtlasIndex Index = MixedIndex();
    struct Case {
        ETavroEvidenceScope Scope;
        ETavroEvidenceFilterMode Mode;
        Strings Values;
    };
    const Case Cases[] = {
        // The spelling met first in index order stays: the Ionian Revolt's before the Royal Road's.
        {ETavroEvidenceScope::All, ETavroEvidenceFilterMode::Topic, {"logistics", "military_event"}},
        {ETavroEvidenceScope::Gameplay, ETavroEvidenceFilterMode::Topic, {"logistics"}},
        {ETavroEvidenceScope::History, ETavroEvidenceFilterMode::CitationKind, {"book", "Inscription"}},
        {ETavroEvidenceScope::History, ETavroEvidenceFilterMode::ClaimEvidence, {"literary_source"}},
        // "É" is no ASCII letter: it sorts by its bytes, after every ASCII one.
        {ETavroEvidenceScope::History, ETavroEvidenceFilterMode::Region, {"Ionia", "Ésie"}},
        // Concepts carry no citations, claims or regions even in the ALL scope.
        {ETavroEvidenceScope::Gameplay, ETavroEvidenceFilterMode::Region, {}},
        {static_cast<ETavroEvidenceScope>(7), ETavroEvidenceFilterMode::Topic, {}},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(CollectEvidenceFilterValues(Index, C.Scope, C.Mode), C.Values) << static_cast<int>(C.Mode);
    }
}

// An entry must pass scope, filter value and search together. With "royal", the ALL scope yields
// the Royal Road, whose title has the word with a capital R, and the GAMEPLAY scope yields
// nothing.
TEST(EvidenceQueries, QueryKeepsScopeFilterAndSearch) {
    const FTavroAtlasIndex Index = MixedIndex();
    struct Case {
        const char* Search;
        ETavroEvidenceScope Scope;
        // Compared without regard to ASCII case, so MILITARY_EVENT picks both spellings. One
        // matching citation or region is enough: "book" picks the road through its second
        // citation, of kind BOOK.
        const char* Value;
        ETavroEvidenceFilterMode Mode;
        // The comparison is sensitive to order, so ids are listed by title: Ionian Revolt, Royal
        // Road, Supply.
        Strings Ids;
    };
    const Case Cases[] = {
        {"",
         ETavroEvidenceScope::All,
         "",
         ETavroEvidenceFilterMode::Topic,
         {"history.revolt", "history.road", "knowledge.supply"}},
        {"", ETavroEvidenceScope::Gameplay, "", ETavroEvidenceFilterMode::Topic, {"knowledge.supply"}},
        // The views of citations, claims and regions drop concepts even with no value chosen.
        {"",
         ETavroEvidenceScope::All,
         "",
         ETavroEvidenceFilterMode::CitationKind,
         {"history.revolt", "history.road"}},
        {"",
         ETavroEvidenceScope::All,
         "MILITARY_EVENT",
         ETavroEvidenceFilterMode::Topic,
         {"history.revolt", "history.road"}},
        {"",
         ETavroEvidenceScope::History,
         "book",
         ETavroEvidenceFilterMode::CitationKind,
         {"history.revolt", "history.road"}},
        {"",
         ETavroEvidenceScope::History,
         "inscription",
         ETavroEvidenceFilterMode::CitationKind,
         {"history.road"}},
        {"",
         ETavroEvidenceScope::History,
         "literary_source",
         ETavroEvidenceFilterMode::ClaimEvidence,
         {"history.revolt"}},
        {"",
         ETavroEvidenceScope::History,
         "IONIA",
         ETavroEvidenceFilterMode::Region,
         {"history.revolt", "history.road"}},
        // Above 127 only the same bytes match.
        {"", ETavroEvidenceScope::History, "ésie", ETavroEvidenceFilterMode::Region, {}},
        {"", ETavroEvidenceScope::History, "Ésie", ETavroEvidenceFilterMode::Region, {"history.road"}},
        {"royal", ETavroEvidenceScope::All, "", ETavroEvidenceFilterMode::Topic, {"history.road"}},
        {"royal", ETavroEvidenceScope::Gameplay, "", ETavroEvidenceFilterMode::Topic, {}},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(IdsOf(QueryEvidenceEntries(Index, C.Search, C.Scope, C.Value, ETavroEvidenceOrder::Title,
                                             C.Mode)),
                  C.Ids)
            << C.Search << " / " << C.Value;
    }
}

// Entries with only an end year lead, ordered by it: -1000, then 100, although 100 lies after
// every start year here. After them the start year decides. The three entries that start in -500
// go by end year, -450 before -400, and the open end comes last of them although its title sorts
// before theirs.
TEST(EvidenceQueries, TimelinePutsEndYearOnlyFirstAndEndYearsBeforeOpenEnds) {
    const FTavroAtlasIndex Index = EvidenceIndex({
        EvidenceConcept("c", "Aardvark concept"),
        EvidenceEntry("undated", "Undated"),
        EvidenceEntry("open-end", "Open end", "event", -500),
        EvidenceEntry("closed", "Zeta closed", "event", -500, -400),
        EvidenceEntry("closed-early", "Yota closed", "event", -500, -450),
        EvidenceEntry("later", "Later", "event", -300, -200),
        EvidenceEntry("end-only-late", "End only late", "event", std::nullopt, 100),
        EvidenceEntry("end-only", "End only", "event", std::nullopt, -1000),
        EvidenceEntry("tie-b", "B tie", "event", 10, 20),
        EvidenceEntry("tie-a", "A tie", "event", 10, 20),
    });
    // The two entries from 10 to 20 come out as A tie, B tie, the reverse of how they are listed
    // above. The undated entry follows all dated ones, and the concept comes last although its
    // title sorts before "Undated".
    EXPECT_EQ(IdsOf(QueryEvidenceEntries(Index, "", ETavroEvidenceScope::All, "",
                                         ETavroEvidenceOrder::Timeline, ETavroEvidenceFilterMode::Topic)),
              (Strings{"end-only", "end-only-late", "closed-early", "closed", "open-end", "later", "tie-a",
                       "tie-b", "undated", "c"}));
}

TEST(EvidenceQueries, LinkedEntriesResolveOnceInTitleOrder) {
    FTavroAtlasEntry Revolt = EvidenceEntry("history.revolt", "Ionian Revolt");
    // The first and last targets differ only in case and both mean the Royal Road, which is
    // expected once. No entry has the id history.gone, so it is left out.
    Revolt.Relationships = {{"HISTORY.ROAD", "route"}, {"history.gone", "lost"}, {"history.road", "again"}};
    // The revolt links to itself here, and the expected list keeps it: a self link is not removed.
    Revolt.MechanicLinks = {"knowledge.supply", "history.revolt"};
    FTavroAtlasEntry Supply = EvidenceConcept("knowledge.supply", "Supply");
    Supply.RelatedConceptIds = {"knowledge.none"};
    // Given as road, then revolt, these come back by title with the Ionian Revolt first.
    Supply.HistoricalEntryIds = {"history.road", "history.revolt"};
    const FTavroAtlasIndex Index =
        EvidenceIndex({Revolt, EvidenceEntry("history.road", "Royal Road"), Supply});
    // The result of FindEntryById is dereferenced unchecked, so an id looked up here must belong
    // to an entry of the index.
    EXPECT_EQ(IdsOf(CollectLinkedEntries(Index, *Index.FindEntryById("history.revolt"))),
              (Strings{"history.revolt", "history.road", "knowledge.supply"}));
    EXPECT_EQ(IdsOf(CollectLinkedEntries(Index, *Index.FindEntryById("knowledge.supply"))),
              (Strings{"history.revolt", "history.road"}));
}

// A default view gives kind and topic on the first line and the title on the second. Timeline
// order, or a filter mode other than Topic, puts that view's own fact first and joins kind, topic
// and title below it. The [UNAPPROVED] mark goes in front of either form.
TEST(EvidenceTexts, RowLabelsFollowTheView) {
    FTavroAtlasEntry Revolt = EvidenceEntry("history.revolt", "Ionian Revolt", "military_event", -498, -492);
    Revolt.Regions = {"Ionia"};
    // The copy has to come after Regions is set, because the last row expects the draft to have
    // one region.
    FTavroAtlasEntry Draft = Revolt;
    Draft.Review.State = "draft";
    // No review state is set on the concept, and its label still carries no mark.
    const FTavroAtlasEntry Supply = EvidenceConcept("knowledge.supply", "Supply", "supply_lines");
    struct Case {
        const FTavroAtlasEntry* Entry;
        FTavroEvidenceView View;
        const char* Label;
    };
    // Years are stored with a year 0 for 1 BCE, so -498 is shown as 1 + 498 = 499 BCE and -492 as
    // 493 BCE.
    const Case Cases[] = {
        {&Revolt, {}, "HISTORY · military event\nIonian Revolt"},
        {&Supply, {}, "GAMEPLAY · supply lines\nSupply"},
        {&Draft, {}, "[UNAPPROVED] HISTORY · military event\nIonian Revolt"},
        {&Revolt,
         {ETavroEvidenceScope::History, ETavroEvidenceOrder::Timeline, ETavroEvidenceFilterMode::Topic},
         "499 BCE – 493 BCE\nHISTORY · military event · Ionian Revolt"},
        {&Revolt,
         {ETavroEvidenceScope::History, ETavroEvidenceOrder::Title, ETavroEvidenceFilterMode::CitationKind},
         "NO SOURCES\nHISTORY · military event · Ionian Revolt"},
        {&Revolt,
         {ETavroEvidenceScope::History, ETavroEvidenceOrder::Title, ETavroEvidenceFilterMode::ClaimEvidence},
         "NO CLAIMS\nHISTORY · military event · Ionian Revolt"},
        {&Draft,
         {ETavroEvidenceScope::History, ETavroEvidenceOrder::Title, ETavroEvidenceFilterMode::Region},
         "[UNAPPROVED] 1 REGION · IONIA\nHISTORY · military event · Ionian Revolt"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(FormatEvidenceRowLabel(*C.Entry, C.View), C.Label);
    }
}

// Order and mode can replace the scope's name: under the History scope, Timeline order reads
// TIMELINE, and the modes other than Topic read SOURCES, CLAIM EVIDENCE or REGIONS.
TEST(EvidenceTexts, BrowsingLineNamesTheViewAndShowsUnderscoresAsBlanks) {
    using Scope = ETavroEvidenceScope;
    using Order = ETavroEvidenceOrder;
    using Mode = ETavroEvidenceFilterMode;
    struct Case {
        FTavroEvidenceView View;
        const char* Value;
        // Passed in and printed as it is; the word after it stays plural, as in "1 RESULTS".
        int Count;
        const char* Line;
    };
    const Case Cases[] = {
        {{}, "", 140, "BROWSING: ALL RECORDS · 140 RESULTS"},
        {{Scope::Gameplay, Order::Title, Mode::Topic},
         "supply_lines",
         2,
         "BROWSING: GAMEPLAY / supply lines · 2 RESULTS"},
        {{Scope::History, Order::Title, Mode::Topic}, "", 0, "BROWSING: HISTORY · 0 RESULTS"},
        {{Scope::History, Order::Timeline, Mode::Topic}, "", 3, "BROWSING: TIMELINE · 3 RESULTS"},
        {{Scope::History, Order::Title, Mode::CitationKind},
         "journal_article",
         1,
         "BROWSING: SOURCES / journal article · 1 RESULTS"},
        {{Scope::History, Order::Title, Mode::ClaimEvidence}, "", 4, "BROWSING: CLAIM EVIDENCE · 4 RESULTS"},
        {{Scope::History, Order::Title, Mode::Region}, "", 5, "BROWSING: REGIONS · 5 RESULTS"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(FormatEvidenceBrowseText(C.View, C.Value, C.Count), C.Line);
    }
    EXPECT_EQ(EvidenceAllValuesCaption(Mode::Topic), "ALL TOPICS");
    EXPECT_EQ(EvidenceAllValuesCaption(Mode::CitationKind), "ALL SOURCES");
    EXPECT_EQ(EvidenceAllValuesCaption(Mode::ClaimEvidence), "ALL CLAIM EVIDENCE");
    EXPECT_EQ(EvidenceAllValuesCaption(Mode::Region), "ALL REGIONS");
}

} // namespace
} // namespace tavro::saga::test
