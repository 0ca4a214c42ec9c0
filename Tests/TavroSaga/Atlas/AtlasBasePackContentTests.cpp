/*
 * Checks the shipped Atlas pack against the tables that name its records, its own internal links
 * and the verdict log kept beside the content folder. The tests share one index, loaded on first
 * use, and find records by ids built with the same helpers the game tables go through. One test
 * bypasses that index and parses the JSON files itself, then compares the totals. The last tests
 * compare approval states with the log and with the text shown to the player.
 */
#include "Platform/Base/FileSystem.h"
#include "Rules/UnitCatalog.h"
#include "TavroSaga/Atlas/TavroAtlasBaseIds.h"
#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Atlas/TavroAtlasPackLoader.h"
#include "TavroSaga/Atlas/TavroAtlasReadingViews.h"
#include "TavroSaga/Atlas/TavroAtlasRecordReaders.h"
#include "TavroSaga/Atlas/TavroAtlasSourceLink.h"
#include "TavroSaga/Atlas/TavroResearchAtlasLookup.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Text/TavroRivalLeaders.h"
#include "TavroSaga/Units/TavroUnitIntroductionTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tavro::saga::test {
namespace {

// The pack the game ships, read through the game's own loader once for all tests.
const FTavroAtlasIndex& ShippedIndex() {
    // The static local runs the loader once per process, so a failed load is reported in whichever
    // test calls this first. EXPECT is used because the ASSERT macros return void, which a lambda
    // that returns the index cannot do.
    static const FTavroAtlasIndex Index = [] {
        FTavroAtlasIndex Loaded;
        std::string Error;
        EXPECT_TRUE(LoadAtlasBasePack(platform::fileSystem(), TAVRO_REPOSITORY_CONTENT_DIR, Loaded, Error))
            << Error;
        return Loaded;
    }();
    return Index;
}

// An empty EntryType means the type is not compared, as for the arts, the caravan and the
// concepts.
struct FLookedUpRecord {
    std::string Id;
    ETavroAtlasRecordKind Kind;
    std::string EntryType; // historical entries only
};

// Every id the game opens, from the tables that name them.
std::vector<FLookedUpRecord> RecordsTheCodeLooksUp() {
    using enum ETavroAtlasRecordKind;
    std::vector<FLookedUpRecord> Records;
    Records.push_back({ResearchAtlasId(TheHearthArtId), HistoricalEntry, ""});
    // Only the live arts open their Atlas pages; the later eras' previews have none.
    for (const FTavroArtContent& Art : ArtContentTable()) {
        if (Art.Era <= kLastLiveArtEra) {
            Records.push_back({ResearchAtlasId(Art.Id), HistoricalEntry, ""});
        }
    }
    for (const UnitDefinition& Unit : unitCatalog()) {
        if (Unit.present != 0) {
            // UnitAtlasId returns an empty string for a content id without the unit prefix; the
            // lookup test rejects empty ids before searching.
            Records.push_back({UnitAtlasId(Unit.contentId), HistoricalEntry, "unit"});
        }
    }
    Records.push_back({std::string(kSupplyCaravanAtlasId), HistoricalEntry, ""});
    Records.push_back({std::string(kGreekCivilizationAtlasId), HistoricalEntry, "civilization"});
    Records.push_back({std::string(kPersianCivilizationAtlasId), HistoricalEntry, "civilization"});
    for (const std::string_view Leader : kRivalLeaderNames) {
        Records.push_back({RivalLeaderAtlasId(Leader), HistoricalEntry, "person"});
    }
    for (const std::string_view Concept : {kExplorationConceptId, kSettlementFoundingConceptId,
                                           kHydrologyConceptId, kClimateConceptId, kGeneratedMapConceptId}) {
        Records.push_back({std::string(Concept), GameplayConcept, ""});
    }
    return Records;
}

TEST(AtlasShippedPack, LoadsAndHoldsEveryRecordTheCodeOpensWithItsKind) {
    ASSERT_GT(ShippedIndex().GetRecordCount(), 0);
    const std::vector<FLookedUpRecord> Wanted = RecordsTheCodeLooksUp();
    // The sum is 57. This floor keeps a shortened table from letting the loop below pass with
    // little checked.
    EXPECT_GE(Wanted.size(), 37u + 10u + 3u + 2u + 5u);
    for (const FLookedUpRecord& Record : Wanted) {
        SCOPED_TRACE(Record.Id);
        ASSERT_FALSE(Record.Id.empty());
        const FTavroAtlasEntry* Found = ShippedIndex().FindEntryById(Record.Id);
        // Found is dereferenced next, so a missing record has to end the test here.
        ASSERT_NE(Found, nullptr);
        EXPECT_EQ(Found->GetKind(), Record.Kind);
        if (!Record.EntryType.empty()) {
            EXPECT_TRUE(AtlasEqualsIgnoringCase(Found->EntryType, Record.EntryType)) << Found->EntryType;
        }
    }
}

TEST(AtlasShippedPack, EveryPresentUnitHasAHistoryParagraph) {
    for (const UnitDefinition& Unit : unitCatalog()) {
        if (Unit.present == 0) {
            continue;
        }
        const FTavroAtlasEntry* Entry = ShippedIndex().FindEntryById(UnitAtlasId(Unit.contentId));
        ASSERT_NE(Entry, nullptr) << Unit.contentId;
        // One claim whose id ends in "-history" is enough. An entry with no claims fails, because
        // any_of is false for an empty range.
        EXPECT_TRUE(std::any_of(
            Entry->Claims.begin(), Entry->Claims.end(),
            [](const FTavroAtlasClaim& Claim) { return AtlasEndsWithIgnoringCase(Claim.Id, "-history"); }))
            << Entry->Id;
    }
}

TEST(AtlasShippedPack, LeaderRecordsCarryTheLeadersNames) {
    for (const std::string_view Leader : kRivalLeaderNames) {
        const FTavroAtlasEntry* Person = ShippedIndex().FindEntryById(RivalLeaderAtlasId(Leader));
        ASSERT_NE(Person, nullptr) << Leader;
        // The title may hold more than the name, but the name must appear in it with the table's
        // exact spelling and case.
        EXPECT_NE(Person->Title.find(Leader), std::string::npos) << Person->Title;
    }
}

TEST(AtlasShippedPack, ConceptsOpenUnderTheTopicsThatShowThem) {
    const FTavroAtlasIndex& Index = ShippedIndex();
    ASSERT_NE(Index.FindEntryById(kSettlementFoundingConceptId), nullptr);
    EXPECT_TRUE(Index.FindEntryById(kSettlementFoundingConceptId)->IsSettlementConcept());
    for (const std::string_view Id :
         {kExplorationConceptId, kHydrologyConceptId, kClimateConceptId, kGeneratedMapConceptId}) {
        ASSERT_NE(Index.FindEntryById(Id), nullptr) << Id;
        EXPECT_TRUE(Index.FindEntryById(Id)->IsWorldConcept()) << Id;
    }
    for (const std::string_view Id : {kGreekCivilizationAtlasId, kPersianCivilizationAtlasId}) {
        ASSERT_NE(Index.FindEntryById(Id), nullptr) << Id;
        EXPECT_TRUE(Index.FindEntryById(Id)->IsCivilizationRecord()) << Id;
    }
    // Counts the gameplay concepts that neither predicate claims, so that this leftover group
    // cannot become empty unnoticed.
    const auto RulesAndControls =
        std::count_if(Index.Entries.begin(), Index.Entries.end(), [](const FTavroAtlasEntry& Entry) {
            return Entry.GetKind() == ETavroAtlasRecordKind::GameplayConcept &&
                   !Entry.IsSettlementConcept() && !Entry.IsWorldConcept();
        });
    EXPECT_GE(RulesAndControls, 3);
}

TEST(AtlasShippedPack, IdsAreUniqueIgnoringCase) {
    std::vector<std::string> Ids;
    for (const FTavroAtlasEntry& Entry : ShippedIndex().Entries) {
        Ids.push_back(Entry.Id);
    }
    // Sorting with the same case folding puts ids that differ only in case next to each other,
    // which adjacent_find relies on. A plain sort could place "B" between "A" and "a" and hide the
    // pair.
    std::sort(Ids.begin(), Ids.end(),
              [](const std::string& A, const std::string& B) { return AtlasCompareIgnoringCase(A, B) < 0; });
    const auto Twin =
        std::adjacent_find(Ids.begin(), Ids.end(), [](const std::string& A, const std::string& B) {
            return AtlasEqualsIgnoringCase(A, B);
        });
    // The message is evaluated only when the check fails, and then Twin points at a real element,
    // so end() is not dereferenced.
    EXPECT_EQ(Twin, Ids.end()) << *Twin;
}

// Each file of a folder holds the record its name gives.
TEST(AtlasShippedPack, EveryFileIsNamedAfterItsRecord) {
    const std::filesystem::path Content(TAVRO_REPOSITORY_CONTENT_DIR);
    std::size_t Files = 0;
    for (const auto& [Folder, Kind] :
         {std::pair{kAtlasHistoricalEntryFolder, ETavroAtlasRecordKind::HistoricalEntry},
          std::pair{kAtlasGameplayConceptFolder, ETavroAtlasRecordKind::GameplayConcept}}) {
        // The iterator does not descend, so a subfolder would itself be taken as an entry and
        // normally stop the test at the extension check.
        for (const auto& File : std::filesystem::directory_iterator(Content / Folder)) {
            SCOPED_TRACE(File.path().string());
            ASSERT_EQ(File.path().extension(), ".json");
            std::ifstream Stream(File.path(), std::ios::binary);
            std::stringstream Text;
            Text << Stream.rdbuf();
            FTavroAtlasEntry Record;
            std::string Error;
            ASSERT_TRUE(Kind == ETavroAtlasRecordKind::HistoricalEntry
                            ? ReadHistoricalEntry(Text.str(), Record, Error)
                            : ReadGameplayConcept(Text.str(), Record, Error))
                << Error;
            // stem() drops only the last extension: "unit.slingers.json" gives "unit.slingers".
            // The comparison is exact, so a difference in case fails too.
            EXPECT_EQ(File.path().stem().string(), Record.Id);
            ++Files;
        }
    }
    // Equal totals show that the loader took in as many records as the two folders hold files.
    EXPECT_EQ(Files, static_cast<std::size_t>(ShippedIndex().GetRecordCount()));
}

TEST(AtlasShippedPack, EveryLinkNamesSomethingOfTheSameRecordOrPack) {
    const FTavroAtlasIndex& Index = ShippedIndex();
    for (const FTavroAtlasEntry& Entry : Index.Entries) {
        SCOPED_TRACE(Entry.Id);
        for (const FTavroAtlasClaim& Claim : Entry.Claims) {
            // A citation id is resolved within its own entry and compared exactly, unlike the
            // record ids below, which are looked up across the pack.
            for (const std::string& CitationId : Claim.CitationIds) {
                EXPECT_TRUE(std::any_of(
                    Entry.Citations.begin(), Entry.Citations.end(),
                    [&](const FTavroAtlasCitation& Citation) { return Citation.Id == CitationId; }))
                    << Claim.Id << " cites " << CitationId;
            }
        }
        // A relationship may lead to a record of either kind; the two id lists after it also fix
        // the kind of their targets.
        for (const FTavroAtlasRelationship& Relationship : Entry.Relationships) {
            EXPECT_NE(Index.FindEntryById(Relationship.EntryId), nullptr) << Relationship.EntryId;
        }
        for (const std::string& Id : Entry.RelatedConceptIds) {
            const FTavroAtlasEntry* Concept = Index.FindEntryById(Id);
            ASSERT_NE(Concept, nullptr) << Id;
            EXPECT_EQ(Concept->GetKind(), ETavroAtlasRecordKind::GameplayConcept) << Id;
        }
        for (const std::string& Id : Entry.HistoricalEntryIds) {
            const FTavroAtlasEntry* Historical = Index.FindEntryById(Id);
            ASSERT_NE(Historical, nullptr) << Id;
            EXPECT_EQ(Historical->GetKind(), ETavroAtlasRecordKind::HistoricalEntry) << Id;
        }
    }
}

TEST(AtlasShippedPack, WebSourcesPassTheLinkCheckOverHttps) {
    for (const FTavroAtlasEntry& Entry : ShippedIndex().Entries) {
        for (const FTavroAtlasCitation& Citation : Entry.Citations) {
            if (AtlasEqualsIgnoringCase(Citation.IdentifierType, "url")) {
                // The scheme is tested on the link that the game's own function returns, not on
                // the identifier text stored in the record.
                const std::string Link = OpenAtlasSourceLink(Citation);
                EXPECT_FALSE(Link.empty()) << Entry.Id << ": " << Citation.Identifier;
                EXPECT_TRUE(AtlasStartsWithIgnoringCase(Link, "https://")) << Entry.Id << ": " << Link;
            }
        }
    }
}

// A review is claimed only with the reviewer and date that made it.
TEST(AtlasShippedPack, ClaimsNoReviewItDidNotHave) {
    for (const FTavroAtlasEntry& Entry : ShippedIndex().Entries) {
        SCOPED_TRACE(Entry.Id);
        EXPECT_FALSE(Entry.Authorship.bSyntheticTestData);
        EXPECT_FALSE(Entry.Authorship.Method.empty());
        EXPECT_TRUE(AtlasStartsWithIgnoringCase(Entry.License.SpdxId, "LicenseRef-")) << Entry.License.SpdxId;
        EXPECT_FALSE(Entry.License.RightsHolder.empty());
        // Gameplay concepts need authorship and license data but are exempt from the approval
        // checks below.
        if (Entry.GetKind() != ETavroAtlasRecordKind::HistoricalEntry) {
            continue;
        }
        // Name and date go together: an approved entry needs both, and any other state allows
        // neither. A draft carrying just a date therefore fails.
        if (AtlasEqualsIgnoringCase(Entry.Review.State, "approved")) {
            EXPECT_FALSE(Entry.Review.ReviewerName.empty());
            EXPECT_FALSE(Entry.Review.ReviewedOn.empty());
        } else {
            EXPECT_FALSE(Entry.IsApproved());
            EXPECT_TRUE(Entry.Review.ReviewerName.empty() && Entry.Review.ReviewedOn.empty())
                << "a reviewer or date on a record that is not approved";
        }
    }
}

// Resolves the path against the parent of the content directory. The macro must not end in a
// separator, since parent_path() would then strip only that separator. A file that cannot be
// opened yields empty text rather than an error.
std::string ReadRepositoryFile(const std::filesystem::path& Relative) {
    std::ifstream Stream(std::filesystem::path(TAVRO_REPOSITORY_CONTENT_DIR).parent_path() / Relative,
                         std::ios::binary);
    std::stringstream Text;
    Text << Stream.rdbuf();
    return Text.str();
}

// The review log: each record's section ("## id") and its verdict line, and the list of drafts.
struct FReviewLog {
    std::map<std::string, std::string> Verdicts;
    std::string DraftsLine;
};

// Scans the log line by line, with Record holding the section being read. Each "## " heading
// counts as a record, so the log cannot use that level for anything else. The file is read as
// binary and getline keeps a trailing carriage return, so the log needs plain newline endings for
// ids and verdicts to match.
FReviewLog ReadReviewLog() {
    FReviewLog Log;
    std::istringstream Lines(ReadRepositoryFile("docs/atlas-review.md"));
    std::string Record;
    for (std::string Line; std::getline(Lines, Line);) {
        if (Line.starts_with("## ")) {
            Record = Line.substr(3);
            EXPECT_FALSE(Log.Verdicts.contains(Record)) << "two sections for " << Record;
            // Indexing creates an empty verdict, so a section without a verdict line still counts
            // and later fails as neither approved nor a draft.
            Log.Verdicts[Record];
        } else if (Line.starts_with("Verdict: ") && !Record.empty()) {
            // Nine characters cover "Verdict: ", so "Verdict: draft: no sources" is stored as
            // "draft: no sources".
            Log.Verdicts[Record] = Line.substr(9);
        } else if (Line.starts_with("Records left as drafts: ")) {
            Log.DraftsLine = Line;
        }
    }
    return Log;
}

TEST(AtlasShippedPack, TheReviewLogJudgesEveryHistoricalEntryAsThePackRecordsIt) {
    const FReviewLog Log = ReadReviewLog();
    std::vector<std::string> Drafts;
    std::size_t Historical = 0;
    for (const FTavroAtlasEntry& Entry : ShippedIndex().Entries) {
        if (Entry.GetKind() != ETavroAtlasRecordKind::HistoricalEntry) {
            continue;
        }
        SCOPED_TRACE(Entry.Id);
        ++Historical;
        ASSERT_TRUE(Log.Verdicts.contains(Entry.Id)) << "the log has no section for the record";
        const std::string& Verdict = Log.Verdicts.at(Entry.Id);
        if (Entry.IsApproved()) {
            EXPECT_EQ(Verdict, "approved");
        } else {
            EXPECT_TRUE(Verdict.starts_with("draft: ")) << Verdict;
            Drafts.push_back(Entry.Id);
        }
    }
    // The loop has found a section for each historical entry, so a larger count can only come from
    // extra sections.
    EXPECT_EQ(Log.Verdicts.size(), Historical) << "a section for a record the pack does not hold";
    // Rebuilds the expected line in index order, so the log must list its drafts in that order
    // too. Drafts a and b give "Records left as drafts: a, b."; with no drafts the line ends in
    // "none.".
    std::string Listed = "Records left as drafts: ";
    for (std::size_t At = 0; At < Drafts.size(); ++At) {
        Listed += (At == 0 ? "" : ", ") + Drafts[At];
    }
    EXPECT_EQ(Log.DraftsLine, Listed + (Drafts.empty() ? "none." : "."));
}

// An approved record is read as sourced history on its Atlas pages, its research context and its unit
// card; a draft is the one place the unapproved mark may show.
TEST(AtlasShippedPack, ApprovedRecordsReadAsSourcedHistoryWhereverTheyAreShown) {
    // The lookup receives a callable rather than an index; the pointer it returns stays valid
    // because the index is static.
    const FTavroResearchAtlasLookup Research = MakeResearchAtlasLookup([] { return &ShippedIndex(); });
    std::size_t Approved = 0;
    for (const FTavroAtlasEntry& Entry : ShippedIndex().Entries) {
        if (Entry.GetKind() != ETavroAtlasRecordKind::HistoricalEntry || !Entry.IsApproved()) {
            continue;
        }
        SCOPED_TRACE(Entry.Id);
        ++Approved;
        for (const std::string& Page : {FormatAtlasHistoryText(Entry), FormatAtlasSourcesText(Entry)}) {
            EXPECT_EQ(Page.find("UNAPPROVED"), std::string::npos) << Page.substr(0, 80);
        }
        // The newlines on both sides demand a whole line, so a longer name that merely begins with
        // this one does not match.
        EXPECT_NE(FormatAtlasSourcesText(Entry).find("\nReviewer: " + Entry.Review.ReviewerName + "\n"),
                  std::string::npos);
        EXPECT_EQ(Entry.Review.Notes.find("Not yet reviewed"), std::string::npos) << Entry.Review.Notes;
        if (AtlasStartsWithIgnoringCase(Entry.Id, "unit.") ||
            AtlasStartsWithIgnoringCase(Entry.Id, "support.")) {
            EXPECT_EQ(ComposeIntroductionEntryTexts(&Entry, true).SourceStatus,
                      "Sourced history · citations in the Atlas.");
        }
        if (AtlasStartsWithIgnoringCase(Entry.Id, "research.")) {
            // Dropping the nine characters of "research." recovers the art id:
            // "research.grain-cultivation" becomes "grain-cultivation".
            const std::string Context = FormatArtHistoricalContext(Research, Entry.Id.substr(9));
            EXPECT_EQ(Context, "HISTORICAL CONTEXT\n\n" + Entry.Summary);
        }
    }
    // Without an approved record the loop would check nothing and still pass.
    EXPECT_GT(Approved, 0u);
}

} // namespace
} // namespace tavro::saga::test
