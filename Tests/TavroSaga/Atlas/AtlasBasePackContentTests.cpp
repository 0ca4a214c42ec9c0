#include "Platform/Base/FileSystem.h"
#include "Rules/UnitCatalog.h"
#include "TavroSaga/Atlas/TavroAtlasBaseIds.h"
#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Atlas/TavroAtlasPackLoader.h"
#include "TavroSaga/Atlas/TavroAtlasRecordReaders.h"
#include "TavroSaga/Atlas/TavroAtlasSourceLink.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Text/TavroRivalLeaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace tavro::saga::test {
namespace {

// The pack the game ships, read through the game's own loader once for all tests.
const FTavroAtlasIndex& ShippedIndex() {
    static const FTavroAtlasIndex Index = [] {
        FTavroAtlasIndex Loaded;
        std::string Error;
        EXPECT_TRUE(LoadAtlasBasePack(platform::fileSystem(), TAVRO_REPOSITORY_CONTENT_DIR, Loaded, Error))
            << Error;
        return Loaded;
    }();
    return Index;
}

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
    EXPECT_GE(Wanted.size(), 37u + 10u + 3u + 2u + 5u);
    for (const FLookedUpRecord& Record : Wanted) {
        SCOPED_TRACE(Record.Id);
        ASSERT_FALSE(Record.Id.empty());
        const FTavroAtlasEntry* Found = ShippedIndex().FindEntryById(Record.Id);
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
    std::sort(Ids.begin(), Ids.end(),
              [](const std::string& A, const std::string& B) { return AtlasCompareIgnoringCase(A, B) < 0; });
    const auto Twin =
        std::adjacent_find(Ids.begin(), Ids.end(), [](const std::string& A, const std::string& B) {
            return AtlasEqualsIgnoringCase(A, B);
        });
    EXPECT_EQ(Twin, Ids.end()) << *Twin;
}

// Each file of a folder holds the record its name gives.
TEST(AtlasShippedPack, EveryFileIsNamedAfterItsRecord) {
    const std::filesystem::path Content(TAVRO_REPOSITORY_CONTENT_DIR);
    std::size_t Files = 0;
    for (const auto& [Folder, Kind] :
         {std::pair{kAtlasHistoricalEntryFolder, ETavroAtlasRecordKind::HistoricalEntry},
          std::pair{kAtlasGameplayConceptFolder, ETavroAtlasRecordKind::GameplayConcept}}) {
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
            EXPECT_EQ(File.path().stem().string(), Record.Id);
            ++Files;
        }
    }
    EXPECT_EQ(Files, static_cast<std::size_t>(ShippedIndex().GetRecordCount()));
}

TEST(AtlasShippedPack, EveryLinkNamesSomethingOfTheSameRecordOrPack) {
    const FTavroAtlasIndex& Index = ShippedIndex();
    for (const FTavroAtlasEntry& Entry : Index.Entries) {
        SCOPED_TRACE(Entry.Id);
        for (const FTavroAtlasClaim& Claim : Entry.Claims) {
            for (const std::string& CitationId : Claim.CitationIds) {
                EXPECT_TRUE(std::any_of(
                    Entry.Citations.begin(), Entry.Citations.end(),
                    [&](const FTavroAtlasCitation& Citation) { return Citation.Id == CitationId; }))
                    << Claim.Id << " cites " << CitationId;
            }
        }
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
                const std::string Link = OpenAtlasSourceLink(Citation);
                EXPECT_FALSE(Link.empty()) << Entry.Id << ": " << Citation.Identifier;
                EXPECT_TRUE(AtlasStartsWithIgnoringCase(Link, "https://")) << Entry.Id << ": " << Link;
            }
        }
    }
}

// Nobody has reviewed the authored history yet, and nothing may say otherwise.
TEST(AtlasShippedPack, ClaimsNoReviewItDidNotHave) {
    for (const FTavroAtlasEntry& Entry : ShippedIndex().Entries) {
        SCOPED_TRACE(Entry.Id);
        EXPECT_FALSE(Entry.Authorship.bSyntheticTestData);
        EXPECT_FALSE(Entry.Authorship.Method.empty());
        EXPECT_TRUE(AtlasStartsWithIgnoringCase(Entry.License.SpdxId, "LicenseRef-")) << Entry.License.SpdxId;
        EXPECT_FALSE(Entry.License.RightsHolder.empty());
        if (Entry.GetKind() != ETavroAtlasRecordKind::HistoricalEntry) {
            continue;
        }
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

} // namespace
} // namespace tavro::saga::test
