/*
 * Tests the rules of the in-memory atlas index: lookup by id, sort order, the predicates that
 * classify a record, and the searches inside a single record. Records are built by small helpers
 * that set only the fields a rule depends on and leave the rest at their defaults. Most
 * comparisons ignore letter case but require the whole word; matching claims to citations is the
 * exception and is exact. The lookups return pointers into the record or index they search, so the
 * tests compare addresses to prove which of several similar items was found.
 */
#include "TavroSaga/Atlas/TavroAtlasIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tavro::saga::test {
namespace {

FTavroAtlasEntry Record(ETavroAtlasRecordKind Kind, std::string Id, std::string Title = "") {
    FTavroAtlasEntry Entry;
    Entry.Kind = Kind;
    Entry.Id = std::move(Id);
    Entry.Title = std::move(Title);
    return Entry;
}

FTavroAtlasEntry HistoricalEntry(std::string Id, std::string Title = "") {
    return Record(ETavroAtlasRecordKind::HistoricalEntry, std::move(Id), std::move(Title));
}

FTavroAtlasEntry Concept(std::string Id, std::string Title = "") {
    return Record(ETavroAtlasRecordKind::GameplayConcept, std::move(Id), std::move(Title));
}

TEST(AtlasIndex, LookupsFindTheFirstRecordInIndexOrderIgnoringCase) {
    FTavroAtlasIndex Index;
    // The first two ids differ only in letter case, so the lookup has to settle on the earlier
    // one. The entries are not in title order, which shows that position in the list decides.
    Index.Entries = {HistoricalEntry("history.athens", "Athens"), HistoricalEntry("HISTORY.Athens", "Zeus"),
                     Concept("", "Untitled"), Concept("knowledge.supply", "Supply")};
    EXPECT_EQ(Index.FindEntryById("HISTORY.ATHENS"), &Index.Entries[0]);
    EXPECT_EQ(Index.FindEntry("Knowledge.Supply"), &Index.Entries[3]);
    // An empty id is looked up like any other and finds the record whose id is empty. In an empty
    // index the same search gives null.
    EXPECT_EQ(Index.FindEntryById(""), &Index.Entries[2]);
    // Neither a shortened id nor one with a trailing blank matches: there is no prefix search and
    // no trimming.
    EXPECT_EQ(Index.FindEntryById("history.athen"), nullptr);
    EXPECT_EQ(Index.FindEntryById("history.athens "), nullptr);

    const FTavroAtlasIndex Empty;
    EXPECT_EQ(Empty.FindEntryById(""), nullptr);
    EXPECT_EQ(Empty.FindEntryById("history.athens"), nullptr);
    EXPECT_EQ(Empty.GetRecordCount(), 0);
}

TEST(AtlasIndex, IndexOrderIsTitleThenIdIgnoringCase) {
    // Each record aims at one rule of the ordering, and the ids are compared after sorting because
    // they tell the two Ionia records apart.
    std::vector<FTavroAtlasEntry> Records{HistoricalEntry("b", "Zeus"),
                                          HistoricalEntry("z", "ionia"),
                                          HistoricalEntry("A", "Ionia"),
                                          Concept("m", "athens"),
                                          Concept("x", ""),
                                          Concept("y", "[brackets]")};
    std::sort(Records.begin(), Records.end(), AtlasEntryLess);
    std::vector<std::string> Ids;
    for (const FTavroAtlasEntry& Entry : Records) {
        Ids.push_back(Entry.Id);
    }
    // An empty title sorts first; folding lowers only letters, so "[" stays below "a"; Ionia and ionia tie
    // and go by id.
    EXPECT_EQ(Ids, (std::vector<std::string>{"x", "y", "m", "A", "z", "b"}));
    // Records equal in title and id apart from case must not be less than each other, since
    // std::sort requires a strict ordering.
    EXPECT_FALSE(AtlasEntryLess(HistoricalEntry("Same", "T"), HistoricalEntry("same", "t")));
}

TEST(AtlasIndex, ApprovalCivilizationSettlementAndWorldPredicates) {
    struct FCase {
        const char* Name;
        FTavroAtlasEntry Entry;
        bool bApproved, bCivilization, bSettlement, bWorld;
    };
    // These three helpers each vary one kind of evidence, so a case that fails points to a single
    // rule. The concept helper sets no review state.
    auto WithReview = [](std::string State) {
        FTavroAtlasEntry Entry = HistoricalEntry("history.x");
        Entry.Review.State = std::move(State);
        return Entry;
    };
    auto WithEntryType = [](std::string Type) {
        FTavroAtlasEntry Entry = HistoricalEntry("history.x");
        Entry.EntryType = std::move(Type);
        return Entry;
    };
    auto ConceptWith = [](std::string Id, std::string Category, std::vector<std::string> Tags = {}) {
        FTavroAtlasEntry Entry = Concept(std::move(Id));
        Entry.Category = std::move(Category);
        Entry.Tags = std::move(Tags);
        return Entry;
    };
    // These two entries carry the category, tag or id that would qualify a concept, so they show
    // that the kind of record is tested as well.
    FTavroAtlasEntry EntryLikeASettlement = WithReview("approved");
    EntryLikeASettlement.Category = "settlements";
    EntryLikeASettlement.Tags = {"world"};
    FTavroAtlasEntry EntryInTheWorld = HistoricalEntry("knowledge.exploration");
    EntryInTheWorld.Category = "world";

    // The four flags stand for approved, civilization, settlement and world, in that order.
    // Approval needs the exact word in any letter case, except that a concept passes without a
    // review. Entry type, category, tag or id prefix is each enough for a civilization, and the
    // prefix includes the dot, so the bare id "civilization" fails.
    const std::vector<FCase> Cases{
        {"Approved entry", WithReview("Approved"), true, false, false, false},
        {"approved and a blank", WithReview("approved "), false, false, false, false},
        {"pending entry", WithReview("pending"), false, false, false, false},
        {"concept without review", ConceptWith("knowledge.x", "economy"), true, false, false, false},
        {"Civilization entry type", WithEntryType("Civilization"), false, true, false, false},
        {"civilizations category", ConceptWith("knowledge.x", "Civilizations"), true, true, false, false},
        {"civilization. id", HistoricalEntry("Civilization.greece"), false, true, false, false},
        {"civilization id without dot", HistoricalEntry("civilization"), false, false, false, false},
        {"CIVILIZATION tag", ConceptWith("knowledge.x", "", {"rules", "CIVILIZATION"}), true, true, false,
         false},
        {"Settlements concept", ConceptWith("knowledge.x", "Settlements"), true, false, true, false},
        {"population concept", ConceptWith("knowledge.x", "population"), true, false, true, false},
        {"BUILDINGS concept", ConceptWith("knowledge.x", "BUILDINGS"), true, false, true, false},
        {"an entry never a settlement concept", EntryLikeASettlement, true, false, false, false},
        {"World concept", ConceptWith("knowledge.x", "World"), true, false, false, true},
        {"exploration concept", ConceptWith("Knowledge.Exploration", "economy"), true, false, false, true},
        {"an entry never a world concept", EntryInTheWorld, false, false, false, false},
    };
    for (const FCase& Case : Cases) {
        // Every predicate is checked for every case, so a rule that becomes too broad shows up in
        // cases written for another one.
        EXPECT_EQ(Case.Entry.IsApproved(), Case.bApproved) << Case.Name;
        EXPECT_EQ(Case.Entry.IsCivilizationRecord(), Case.bCivilization) << Case.Name;
        EXPECT_EQ(Case.Entry.IsSettlementConcept(), Case.bSettlement) << Case.Name;
        EXPECT_EQ(Case.Entry.IsWorldConcept(), Case.bWorld) << Case.Name;
    }
}

FTavroAtlasCitation Citation(std::string Id, std::string Kind) {
    FTavroAtlasCitation Made;
    Made.Id = std::move(Id);
    Made.Kind = std::move(Kind);
    return Made;
}

// The empty second value is the claim's text, which none of these searches reads.
FTavroAtlasClaim Claim(std::string Id, std::string EvidenceKind, std::vector<std::string> CitationIds) {
    return {std::move(Id), "", std::move(EvidenceKind), std::move(CitationIds)};
}

TEST(AtlasIndex, SearchesInsideARecord) {
    FTavroAtlasEntry Entry = HistoricalEntry("history.x");
    Entry.Citations = {Citation("herodotus", "book"), Citation("thucydides", "Journal_Article"),
                       Citation("plutarch", "BOOK")};
    Entry.Claims = {Claim("one", "literary", {"herodotus"}), Claim("two", "Archaeology", {}),
                    Claim("three", "literary", {"Herodotus", "plutarch"}),
                    Claim("four", "epigraphy", {"plutarch", "herodotus"})};
    Entry.Regions = {"Ionia", "Lydia"};

    // Two citations are books, and the first is returned. The stored kind must match in full, so
    // "journal" does not find Journal_Article.
    EXPECT_EQ(Entry.FindCitationByKind("BOOK"), &Entry.Citations[0]);
    EXPECT_EQ(Entry.FindCitationByKind("journal_article"), &Entry.Citations[1]);
    EXPECT_EQ(Entry.FindCitationByKind("journal"), nullptr);
    // For claims the key is the evidence kind and not the id, so "Literary" finds the first of two
    // literary claims.
    EXPECT_EQ(FindAtlasItemByKey(Entry.Claims, "ARCHAEOLOGY"), &Entry.Claims[1]);
    EXPECT_EQ(FindAtlasItemByKey(Entry.Claims, "Literary"), &Entry.Claims[0]);
    EXPECT_EQ(FindAtlasItemByKey(Entry.Claims, "coins"), nullptr);
    EXPECT_EQ(FindAtlasString(Entry.Regions, "LYDIA"), &Entry.Regions[1]);
    EXPECT_EQ(FindAtlasString(Entry.Regions, "Lyd"), nullptr);

    // Letter case counts here: "Herodotus" does not cite "herodotus".
    EXPECT_EQ(Entry.FindClaimsCiting(Entry.Citations[0]),
              (std::vector<const FTavroAtlasClaim*>{&Entry.Claims[0], &Entry.Claims[3]}));
    // The result follows the order of the claims, wherever the id stands among a claim's
    // citations: last in the third claim, first in the fourth.
    EXPECT_EQ(Entry.FindClaimsCiting(Entry.Citations[2]),
              (std::vector<const FTavroAtlasClaim*>{&Entry.Claims[2], &Entry.Claims[3]}));
    // A citation that no claim names gives an empty list.
    EXPECT_TRUE(Entry.FindClaimsCiting(Entry.Citations[1]).empty());
}

} // namespace
} // namespace tavro::saga::test
