/*
 * Checks the atlas catalogue, the flat list of rows built from the unit, support and research
 * tables plus an atlas index: its order, labels, topics, filters, count captions and row keys. The
 * tests share one catalogue built from the shipped index, so the expected counts and names are
 * tied to the shipped content and change with it. They fetch rows by key, then ask the browse
 * functions whether a topic or filter admits them. Two tests build their own catalogue instead,
 * one from an edited copy of the index and one from no index at all.
 */
#include "AtlasShippedIndex.h"

#include "TavroSaga/Atlas/TavroAtlasCatalog.h"
#include "TavroSaga/Atlas/TavroAtlasSearch.h"
#include "TavroSaga/Research/TavroArtContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

// Built on the first call and kept for the whole run, so the row references handed out by RowOf
// stay valid in every test.
const std::vector<FTavroAtlasCatalogRow>& ShippedCatalog() {
    static const std::vector<FTavroAtlasCatalogRow> Catalog = BuildAtlasCatalog(&ShippedAtlasIndex());
    return Catalog;
}

// An unknown key records a failure that names it and then falls back to row 0, because a negative
// index cast to size_t would be huge. The test carries on, so later failures in it may only be
// describing the wrong row.
const FTavroAtlasCatalogRow& RowOf(std::string_view Key) {
    const std::int32_t Index = FindCatalogRowByKey(ShippedCatalog(), Key);
    EXPECT_GE(Index, 0) << Key;
    return ShippedCatalog().at(static_cast<std::size_t>(std::max(Index, 0)));
}

// The browse state keeps a pointer to the shipped index rather than a copy, so changes made to a
// copied index are not seen through it.
FTavroAtlasBrowse BrowseOf(ETavroAtlasTopic Topic,
                           ETavroAtlasStatusFilter Filter = ETavroAtlasStatusFilter::All,
                           std::string Search = {}) {
    return {&ShippedAtlasIndex(), Topic, Filter, std::move(Search)};
}

TEST(AtlasCatalog, ListsCurrentUnitsPlannedUnitsSupportArtsThenRecordsWithoutUnits) {
    const auto& Catalog = ShippedCatalog();
    struct Run {
        ETavroAtlasRowKind Kind;
        std::size_t Count;
    };
    // The order of the runs is part of the expectation: units fill rows 0 to 135, supports 136 to
    // 147 and research 148 to 295. Adding a unit, support or art piece means changing these counts
    // and the fixed offsets further down.
    const std::vector<Run> Runs{{ETavroAtlasRowKind::UnitRow, 136},
                                {ETavroAtlasRowKind::SupportRow, 12},
                                {ETavroAtlasRowKind::ResearchRow, 148}};
    std::size_t Index = 0;
    for (const Run& Expected : Runs) {
        for (std::size_t Seen = 0; Seen < Expected.Count; ++Seen, ++Index) {
            // Stops the test before a short catalogue is read past its end.
            ASSERT_LT(Index, Catalog.size());
            EXPECT_EQ(Catalog[Index].Kind, Expected.Kind) << Index;
        }
    }
    // Within the unit run the ten rows with rules status 1 come first and the other 126 have
    // status 2.
    for (std::size_t Unit = 0; Unit < 136; ++Unit) {
        EXPECT_EQ(Catalog[Unit].Unit->rulesStatus, Unit < 10 ? 1 : 2) << Catalog[Unit].Key;
    }
    // Index is now 296, the first row after the three runs. At least one record must follow, or
    // the loop below would pass without checking anything.
    ASSERT_GT(Catalog.size(), Index);
    for (; Index < Catalog.size(); ++Index) {
        EXPECT_EQ(Catalog[Index].Kind, ETavroAtlasRowKind::EntryRow);
        // Records of units and of the supply caravan are already reached through their unit and
        // support rows, so listing them again would show the same subject twice.
        EXPECT_FALSE(Catalog[Index].EntryId.starts_with("unit.")) << Catalog[Index].EntryId;
        EXPECT_NE(Catalog[Index].EntryId, "support.supply-caravan");
    }
    EXPECT_EQ(Catalog[0].Key, "unit:U001");
    EXPECT_EQ(Catalog[136].Key, "support:S01");
    EXPECT_EQ(Catalog[148].Key, "research:" + std::string(ArtContentTable().front().Id));
}

TEST(AtlasCatalog, LabelsAndCurrentFlags) {
    const std::string Era2Art = "research:" + std::string(ArtContentTable()[12].Id);
    // The label checks below need a piece from era 2. If the table is reordered, this stops the
    // test here instead of leaving a puzzling label mismatch.
    ASSERT_EQ(ArtContentTable()[12].Era, 2);
    struct Case {
        std::string Key;
        std::string Title;
        std::string Label;
        bool bCurrent;
    };
    // An empty Title means that the title is not compared. The keys cover a unit in the build, one
    // outside it, a planned one, a support and two atlas records, and only the labels that begin
    // with CURRENT go with a true flag.
    const std::vector<Case> Cases{
        {"unit:U001", "Warband", "CURRENT · Hearth & Stone · Ground", true},
        {"unit:U009", "War Galley", "OUTSIDE BUILD · Age of Bronze · Naval", false},
        {"unit:U006", "Shield Guard", "PLANNED · Age of Bronze · Ground", false},
        {"support:S03", "Supply Caravan", "CURRENT SUPPORT · Ground", true},
        {"atlas:civilization.persia", "", "CIVILIZATION · SOURCED", false},
        {"atlas:controls.keyboard", "", " · SOURCED", false},
    };
    for (const Case& Expected : Cases) {
        const FTavroAtlasCatalogRow& Row = RowOf(Expected.Key);
        if (!Expected.Title.empty()) {
            EXPECT_EQ(Row.Title, Expected.Title);
        }
        EXPECT_EQ(Row.Label, Expected.Label) << Expected.Key;
        EXPECT_EQ(IsAtlasCatalogItemCurrent(Row), Expected.bCurrent) << Expected.Key;
    }
    // The same record as a draft is labelled so.
    FTavroAtlasIndex Drafted = ShippedAtlasIndex();
    for (FTavroAtlasEntry& Entry : Drafted.Entries) {
        if (Entry.Id == "civilization.persia") {
            Entry.Review.State = "draft";
        }
    }
    const std::vector<FTavroAtlasCatalogRow> DraftedCatalog = BuildAtlasCatalog(&Drafted);
    const std::int32_t Persia = FindCatalogRowByKey(DraftedCatalog, "atlas:civilization.persia");
    // A missing row gives -1, which must not reach the cast and the subscript on the next line.
    ASSERT_GE(Persia, 0);
    EXPECT_EQ(DraftedCatalog[static_cast<std::size_t>(Persia)].Label, "CIVILIZATION · UNAPPROVED");
    EXPECT_TRUE(RowOf("support:S01").Label.starts_with("PLANNED SUPPORT · "));
    EXPECT_TRUE(RowOf(Era2Art).Label.starts_with("OUTSIDE BUILD · ERA 2 · ")) << RowOf(Era2Art).Label;
    EXPECT_FALSE(IsAtlasCatalogItemCurrent(RowOf(Era2Art)));
    EXPECT_TRUE(IsAtlasCatalogItemCurrent(RowOf("research:" + std::string(ArtContentTable().front().Id))));
    // The search words reach beyond title and label: they also hold descriptive text and section
    // headings, here in capitals.
    EXPECT_NE(RowOf("support:S03").SearchWords.find("recurring delivery"), std::string::npos);
    EXPECT_NE(RowOf("unit:U001").SearchWords.find("HOW TO USE"), std::string::npos);
}

TEST(AtlasCatalog, TopicsTakeTheirRows) {
    struct Case {
        std::string Key;
        std::vector<ETavroAtlasTopic> Topics;
    };
    using enum ETavroAtlasTopic;
    // Topics lists every topic that should take the row. A person belongs to two, while a
    // civilization record appears under its own topic and not under history.
    const std::vector<Case> Cases{
        {"atlas:person.darius", {HistoryAndSources, PeopleAndLeaders}},
        {"atlas:civilization.persia", {Civilizations}},
        {"atlas:settlement.founding", {CitiesAndBuildings}},
        {"atlas:knowledge.exploration", {WorldAndResources}},
        {"atlas:controls.keyboard", {RulesAndControls}},
        {"unit:U001", {Units}},
        {"support:S05", {Units}},
        {"research:" + std::string(ArtContentTable().front().Id), {Research}},
    };
    for (const Case& Expected : Cases) {
        // Each key is tried against all nine topic values, 0 to 8, so a row that turns up under an
        // extra topic fails just as a missing one does.
        for (std::uint8_t Topic = 0; Topic <= 8; ++Topic) {
            const auto Value = static_cast<ETavroAtlasTopic>(Topic);
            const bool bListed =
                std::find(Expected.Topics.begin(), Expected.Topics.end(), Value) != Expected.Topics.end();
            EXPECT_EQ(RowMatchesTopic(BrowseOf(Value), RowOf(Expected.Key), Value), bListed)
                << Expected.Key << " under " << GetAtlasTopicHeading(Value);
        }
    }
    // 9 lies one past the last topic tried above, and such a value gets the history heading rather
    // than an empty one.
    EXPECT_EQ(GetAtlasTopicHeading(static_cast<ETavroAtlasTopic>(9)), "HISTORY & SOURCES");
}

TEST(AtlasCatalog, WithoutAnIndexHoldsNoRecordsAndFindsNothing) {
    const auto Catalog = BuildAtlasCatalog(nullptr);
    // Unit, support and research rows come from built-in tables, so 136 + 12 + 148 = 296 rows
    // remain without an index. Only the atlas records are gone.
    EXPECT_EQ(Catalog.size(), 136u + 12u + 148u);
    FTavroAtlasBrowse Browse;
    Browse.Topic = ETavroAtlasTopic::Civilizations;
    EXPECT_TRUE(BuildAtlasResultRows(Browse, Catalog).empty());
    // The unit row still carries its unit definition, so it can be dereferenced here. Only the
    // search for its record comes back empty.
    EXPECT_EQ(FindUnitAtlasEntry(nullptr, *Catalog[0].Unit), nullptr);
}

TEST(AtlasCatalog, StatusFilterSplitsTheUnits) {
    const FTavroAtlasCatalogRow& Galley = RowOf("unit:U009");
    using enum ETavroAtlasStatusFilter;
    EXPECT_TRUE(RowPassesFilters(BrowseOf(ETavroAtlasTopic::Units, All), Galley));
    EXPECT_FALSE(RowPassesFilters(BrowseOf(ETavroAtlasTopic::Units, InBuild), Galley));
    EXPECT_TRUE(RowPassesFilters(BrowseOf(ETavroAtlasTopic::Units, OutsideBuild), Galley));
    // Other topics set the filter aside.
    EXPECT_TRUE(RowPassesFilters(BrowseOf(ETavroAtlasTopic::Civilizations, InBuild),
                                 RowOf("atlas:civilization.persia")));

    const FTavroAtlasBrowse Units = BrowseOf(ETavroAtlasTopic::Units);
    // Counted from the rows instead of written as a number, so the captions stay right when a unit
    // moves into or out of the build.
    const auto Current =
        std::count_if(ShippedCatalog().begin(), ShippedCatalog().end(), [&](const auto& Row) {
            return RowMatchesTopic(Units, Row, ETavroAtlasTopic::Units) && IsAtlasCatalogItemCurrent(Row);
        });
    // The units topic covers unit and support rows alike, 136 + 12 = 148. The other two captions
    // split that total without overlap and put their number on a second line.
    EXPECT_EQ(GetAllCountCaption(Units, ShippedCatalog()), "ALL 148");
    EXPECT_EQ(GetInBuildCountCaption(Units, ShippedCatalog()), "IN BUILD\n" + std::to_string(Current));
    EXPECT_EQ(GetOutsideCountCaption(Units, ShippedCatalog()), "OUTSIDE\n" + std::to_string(148 - Current));
}

TEST(AtlasCatalog, UnitCodesOpenTheirRows) {
    // Numeric codes share one range: 1003 stands for support 3 and is padded to two digits, while
    // 1 and 42 are units padded to three.
    EXPECT_EQ(AtlasKeyForUnitCode(1003), "support:S03");
    EXPECT_EQ(AtlasKeyForUnitCode(1), "unit:U001");
    EXPECT_EQ(AtlasKeyForUnitCode(42), "unit:U042");
    EXPECT_GE(FindCatalogRowByKey(ShippedCatalog(), AtlasKeyForUnitCode(1003)), 0);
    // A key that matches no row gives -1, which callers must test before using it as an index.
    EXPECT_EQ(FindCatalogRowByKey(ShippedCatalog(), "unit:U999"), -1);
}

TEST(AtlasCatalog, RowsLeadToTheirRecords) {
    const auto* Index = &ShippedAtlasIndex();
    EXPECT_EQ(GetUnitAtlasId(*RowOf("unit:U004").Unit), "unit.archers");
    // Asserted first because the next line dereferences the result.
    ASSERT_NE(FindCatalogRowAtlasEntry(Index, RowOf("unit:U004")), nullptr);
    EXPECT_EQ(FindCatalogRowAtlasEntry(Index, RowOf("unit:U004"))->Title, "Archers");
    ASSERT_NE(FindCatalogRowAtlasEntry(Index, RowOf("support:S03")), nullptr);
    EXPECT_EQ(FindCatalogRowAtlasEntry(Index, RowOf("support:S03"))->Id, "support.supply-caravan");
    // Not every support has a record, so a null result is a normal answer for a valid row.
    EXPECT_EQ(FindCatalogRowAtlasEntry(Index, RowOf("support:S01")), nullptr);
    // The view is eight bytes long and includes the closing zero, which must not end up in the
    // string.
    EXPECT_EQ(Utf8ViewToString(std::string_view("Warband\0", 8)), "Warband");
    EXPECT_EQ(Utf8ViewToString({}), "");
    // 0xFF can never occur in UTF-8, so it is replaced by U+FFFD, the three bytes EF BF BD, and
    // the text on both sides is kept.
    EXPECT_EQ(Utf8ViewToString("Ph\xFFnix"), "Ph\xEF\xBF\xBDnix");
}

} // namespace
} // namespace tavro::saga::test
