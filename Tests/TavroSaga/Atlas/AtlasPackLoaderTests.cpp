/*
 * Writes small packs of JSON files to disk, runs the base-pack loader over them and checks either
 * the resulting index or the exact error text. Valid records come from shared templates with a few
 * fields replaced, so a test states only what matters to it. A successful load replaces what the
 * index held, sorted by title across both folders, while a failed one leaves the index untouched.
 * Google Test builds a new fixture for each test, so every test fills its own pack before calling
 * the loader.
 */
#include "AtlasTestRecords.h"
#include "Support/AtlasPackFolder.h"

#include "Platform/Base/FaultInjectingFileSystem.h"
#include "TavroSaga/Atlas/TavroAtlasPackLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavro::saga::test {
namespace {

// The summary doubles as a marker: records that share an id and title can still be told apart by
// it after sorting.
std::string EntryText(const std::string& Id, const std::string& Title, const std::string& Summary = "s") {
    platform::Json Document = ValidHistoricalEntryJson();
    Document["id"] = Id;
    Document["title"] = Title;
    Document["summary"] = Summary;
    return TextOf(Document);
}

std::string ConceptText(const std::string& Id, const std::string& Title) {
    platform::Json Document = ValidGameplayConceptJson();
    Document["id"] = Id;
    Document["title"] = Title;
    return TextOf(Document);
}

// An index that already holds one record, to show that a failed load keeps it.
FTavroAtlasIndex IndexHoldingOne() {
    FTavroAtlasIndex Index;
    Index.Entries.emplace_back().Id = "earlier";
    return Index;
}

class AtlasPackLoader : public ::testing::Test {
protected:
    bool Load(FTavroAtlasIndex& Index, std::string& Error) {
        return LoadAtlasBasePack(Files, Pack.ContentFolder(), Index, Error);
    }
    // Call this once the pack is written. It compares the whole message, so both the file named
    // and the reason given must match.
    void ExpectFailure(const std::string& Message) {
        FTavroAtlasIndex Index = IndexHoldingOne();
        std::string Error;
        EXPECT_FALSE(Load(Index, Error));
        EXPECT_EQ(Error, Message);
        // A size mismatch has to end the check here, because the next line indexes the first
        // element.
        ASSERT_EQ(Index.Entries.size(), 1u);
        EXPECT_EQ(Index.Entries[0].Id, "earlier");
    }

    FAtlasPackFolder Pack;
    platform::LocalFileSystem Files;
};

TEST_F(AtlasPackLoader, BothFoldersLoadIntoIndexOrder) {
    Pack.WriteEntry("1.json", EntryText("history.thermopylae", "Thermopylae"));
    Pack.WriteEntry("2.json", EntryText("history.marathon", "marathon"));
    Pack.WriteConcept("c.JSON", ConceptText("knowledge.supply", "Supply"));
    FTavroAtlasIndex Index = IndexHoldingOne();
    // The old text shows that success clears the error string.
    std::string Error = "stale";
    ASSERT_TRUE(Load(Index, Error)) << Error;
    EXPECT_EQ(Error, "");
    // Three records, not four: the one already in the index is replaced. The titles sort without
    // regard to case as marathon, Supply, Thermopylae; a plain byte sort would put lower-case
    // "marathon" last.
    ASSERT_EQ(Index.GetRecordCount(), 3);
    EXPECT_EQ(Index.Entries[0].Id, "history.marathon");
    EXPECT_EQ(Index.Entries[1].Id, "knowledge.supply");
    EXPECT_EQ(Index.Entries[1].GetKind(), ETavroAtlasRecordKind::GameplayConcept);
    EXPECT_EQ(Index.Entries[2].Id, "history.thermopylae");
}

TEST_F(AtlasPackLoader, RecordsEqualInTitleAndIdKeepTheirFileOrder) {
    // Both files hold one id: both load, in file-name order (A before b), and a lookup finds the first.
    Pack.WriteEntry("b.json", EntryText("history.dup", "Same", "from b"));
    // Id and title differ from the other file's only in case, so the two records tie. This file is
    // written second, so creation order would give the opposite result.
    Pack.WriteEntry("A.json", EntryText("HISTORY.DUP", "same", "from A"));
    // Enough twins among other records that an unstable sort would move them.
    for (int I = 0; I < 40; ++I) {
        const std::string Number = std::to_string(100 + I);
        Pack.WriteEntry("c" + Number + ".json", EntryText("history.twin", "Twin", Number));
        Pack.WriteEntry("d" + Number + ".json", EntryText("history.other-" + Number, "Other " + Number));
    }
    Pack.WriteConcept("c.json", ConceptText("knowledge.supply", "Supply"));
    FTavroAtlasIndex Index;
    std::string Error;
    ASSERT_TRUE(Load(Index, Error)) << Error;
    // 2 twins named Same, 40 Twin, 40 Other and 1 Supply make 83.
    ASSERT_EQ(Index.GetRecordCount(), 83);
    // The 40 Other titles fill positions 0 to 39, the two Same records 40 and 41, Supply 42, and
    // the Twin records 43 to 82.
    EXPECT_EQ(Index.Entries[40].Summary, "from A");
    EXPECT_EQ(Index.Entries[41].Summary, "from b");
    EXPECT_EQ(Index.FindEntryById("history.dup")->Summary, "from A");
    for (int I = 0; I < 40; ++I) {
        EXPECT_EQ(Index.Entries[static_cast<std::size_t>(43 + I)].Summary, std::to_string(100 + I));
    }
}

TEST_F(AtlasPackLoader, FilesAreReadInNameOrderIgnoringCase) {
    // Both entries are broken, so the file named in the error is the one that was read first.
    Pack.WriteEntry("b.json", "broken b");
    Pack.WriteEntry("A.json", "broken A");
    Pack.WriteConcept("c.json", ConceptText("knowledge.supply", "Supply"));
    ExpectFailure("Atlas rejected A.json: historical entry is not valid JSON");
}

TEST_F(AtlasPackLoader, OnlyPlainJsonFilesOfTheFolderAreRecords) {
    Pack.WriteEntry("a.json", EntryText("history.a", "A"));
    Pack.WriteEntry("a.json.bak", "not read");
    Pack.WriteEntry("notes.txt", "not read");
    // A folder whose name ends in .json must be neither read as a record nor searched. The text
    // inside is not JSON, so reading it would fail the load.
    std::filesystem::create_directories(Pack.EntryFolder() + "/folder.json/deeper");
    FAtlasPackFolder::Write(Pack.EntryFolder() + "/folder.json/deeper/x.json", "not read");
    // The link leads to a valid record, so following it would not fail but would raise the count
    // to 3.
    std::filesystem::create_symlink(Pack.EntryFolder() + "/a.json", Pack.EntryFolder() + "/link.json");
    Pack.WriteConcept("c.json", ConceptText("knowledge.supply", "Supply"));
    FTavroAtlasIndex Index;
    std::string Error;
    ASSERT_TRUE(Load(Index, Error)) << Error;
    EXPECT_EQ(Index.GetRecordCount(), 2);
}

TEST_F(AtlasPackLoader, AnEmptyConceptFolderFailsTheWholeLoad) {
    Pack.WriteEntry("a.json", EntryText("history.a", "A"));
    Pack.WriteConcept("readme.md", "no records");
    ExpectFailure("Atlas found no base-pack entries in " + Pack.ConceptFolder());

    FTavroAtlasIndex Empty;
    std::string Error;
    // Starting from an empty index shows that the valid entry is not left behind when the concepts
    // fail.
    EXPECT_FALSE(Load(Empty, Error));
    EXPECT_EQ(Empty.GetRecordCount(), 0) << "historical entries alone are never loaded";
}

TEST_F(AtlasPackLoader, AMissingFolderIsNamed) {
    // A folder that does not exist is reported with the same message as one without records.
    std::filesystem::remove_all(Pack.EntryFolder());
    Pack.WriteConcept("c.json", ConceptText("knowledge.supply", "Supply"));
    ExpectFailure("Atlas found no base-pack entries in " + Pack.EntryFolder());
}

TEST_F(AtlasPackLoader, ABrokenLastEntryStopsTheLoadBeforeTheConcepts) {
    Pack.WriteEntry("a.json", EntryText("history.a", "A"));
    // The version is accepted, so the missing id is the first fault found. The concept file is
    // broken too, yet goes unreported because entries are read first.
    Pack.WriteEntry("z.json", "{\"schema_version\": 1}");
    Pack.WriteConcept("c.json", "broken concept");
    ExpectFailure("Atlas rejected z.json: missing or invalid string field 'id'");
}

TEST_F(AtlasPackLoader, ABrokenConceptNamesItsFile) {
    Pack.WriteEntry("a.json", EntryText("history.a", "A"));
    // An array is well-formed JSON, but a record must be an object, and both faults share one
    // message.
    Pack.WriteConcept("c.json", "[]");
    ExpectFailure("Atlas rejected c.json: gameplay concept is not valid JSON");
}

TEST_F(AtlasPackLoader, AnUnreadableFileIsNamedWithItsPath) {
    Pack.WriteEntry("a.json", EntryText("history.a", "A"));
    Pack.WriteEntry("b.json", EntryText("history.b", "B"));
    Pack.WriteConcept("c.json", ConceptText("knowledge.supply", "Supply"));
    platform::FaultInjectingFileSystem Faulty(Files);
    // The third read is therefore the first one on b.json, after a.json has loaded in full.
    Faulty.faults.failRead = 3; // a.json takes two reads: its bytes, then the end
    FTavroAtlasIndex Index = IndexHoldingOne();
    std::string Error;
    EXPECT_FALSE(LoadAtlasBasePack(Faulty, Pack.ContentFolder(), Index, Error));
    EXPECT_EQ(Error, "Atlas could not read " + Pack.EntryFolder() + "/b.json");
    EXPECT_EQ(Index.Entries.size(), 1u);
}

} // namespace
} // namespace tavro::saga::test
