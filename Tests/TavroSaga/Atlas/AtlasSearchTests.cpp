/*
 * Checks searching and listing over the catalog built from the shipped Atlas index. A query pairs
 * a topic with search text; rows that match are ranked, lower being better, and returned as
 * positions in the catalog. The tests turn those positions back into keys such as "unit:U001" so
 * that expectations stay readable. Later tests follow the list onwards to its caption, the
 * selection that remains after narrowing, and the words shown for a row.
 */
#include "AtlasShippedIndex.h"

#include "TavroSaga/Atlas/TavroAtlasCatalog.h"
#include "TavroSaga/Atlas/TavroAtlasSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

// Built on first use and then kept for the whole run, so row references and positions stay valid
// from one helper to the next.
const std::vector<FTavroAtlasCatalogRow>& Catalog() {
    static const std::vector<FTavroAtlasCatalogRow> Rows = BuildAtlasCatalog(&ShippedAtlasIndex());
    return Rows;
}

FTavroAtlasBrowse Searching(ETavroAtlasTopic Topic, std::string Search) {
    return {&ShippedAtlasIndex(), Topic, ETavroAtlasStatusFilter::All, std::move(Search)};
}

std::vector<std::string> KeysOf(const std::vector<std::int32_t>& Rows) {
    std::vector<std::string> Keys;
    for (const std::int32_t Index : Rows) {
        Keys.push_back(Catalog()[static_cast<std::size_t>(Index)].Key);
    }
    return Keys;
}

// A negative lookup result is raised to 0, so a key that is not found yields the first row of the
// catalog.
const FTavroAtlasCatalogRow& RowOf(std::string_view Key) {
    return Catalog().at(static_cast<std::size_t>(std::max(FindCatalogRowByKey(Catalog(), Key), 0)));
}

TEST(AtlasSearch, RanksTitlesKeysAndCodes) {
    struct Case {
        std::string Search;
        std::string Key;
        std::int32_t Rank;
    };
    // Ignoring case, a whole title ranks 0, a whole key or code 1, the start of a title 2 and text
    // inside a title 3. Words found elsewhere in the row rank 5. An empty query ranks 2, level
    // with the start of a title.
    const std::vector<Case> Cases{
        {"Warband", "unit:U001", 0},
        {"warband", "unit:U001", 0},
        {"U001", "unit:U001", 1},
        {"unit:u001", "unit:U001", 1},
        {"civilization.persia", "atlas:civilization.persia", 1},
        {"War", "unit:U001", 2},
        {"band", "unit:U001", 3},
        {"Hearth & Stone", "unit:U001", 5},
        {"", "unit:U001", 2},
    };
    for (const Case& Expected : Cases) {
        EXPECT_EQ(RankSearchResult(Searching(ETavroAtlasTopic::Units, Expected.Search), RowOf(Expected.Key)),
                  Expected.Rank)
            << Expected.Search;
    }
}

TEST(AtlasSearch, BlanksMatchOnlyRowsWithRecordsOrBlankWords) {
    const FTavroAtlasBrowse Blanks = Searching(ETavroAtlasTopic::Units, "   ");
    // The record test trims the query to nothing; the row's own words hold no three blanks.
    EXPECT_TRUE(RowMatchesSearch(Blanks, RowOf("unit:U004")));
    EXPECT_TRUE(RowMatchesSearch(Blanks, RowOf("atlas:person.darius")));
    EXPECT_FALSE(RowMatchesSearch(Blanks, RowOf("unit:U006")));
    EXPECT_FALSE(RowMatchesSearch(Blanks, RowOf("support:S01")));
    // A single blank does match this row, although it has no record to match: the row's own words
    // are compared with the untrimmed query, and they contain a blank.
    EXPECT_TRUE(RowMatchesSearch(Searching(ETavroAtlasTopic::Units, " "), RowOf("support:S01")));
}

TEST(AtlasSearch, RecordsAreSearchedInTheirListedFieldsOnly) {
    const FTavroAtlasEntry* Darius = ShippedAtlasIndex().FindEntryById("person.darius");
    ASSERT_NE(Darius, nullptr);
    ASSERT_FALSE(Darius->Aliases.empty());
    // Blanks and a tab around the query must be trimmed, or the alias would not be found.
    EXPECT_TRUE(AtlasEntryMatchesSearch(*Darius, "  " + Darius->Aliases.front() + "\t"));
    EXPECT_TRUE(AtlasEntryMatchesSearch(*Darius, "PERSON"));
    ASSERT_FALSE(Darius->Citations.empty());
    const std::string Citation = Darius->Citations.front().Id + "#none-such";
    EXPECT_FALSE(AtlasEntryMatchesSearch(*Darius, Citation));
    EXPECT_TRUE(FieldContainsSearchText("Supply Caravan", "CARAVAN"));
    // The field has to contain the query, not the other way round.
    EXPECT_FALSE(FieldContainsSearchText("Supply", "Supply Caravan"));
}

TEST(AtlasResults, NarrowWithinTheTopicAndRankExactTitlesFirst) {
    // An empty query keeps the whole topic with equal ranks, so the positions must come out in
    // rising catalog order.
    const auto All = BuildAtlasResultRows(Searching(ETavroAtlasTopic::Units, ""), Catalog());
    ASSERT_EQ(All.size(), 148u);
    EXPECT_TRUE(std::is_sorted(All.begin(), All.end()));

    const auto Archers =
        KeysOf(BuildAtlasResultRows(Searching(ETavroAtlasTopic::Units, "archers"), Catalog()));
    ASSERT_FALSE(Archers.empty());
    EXPECT_EQ(Archers.front(), "unit:U004");
    for (const std::string& Key : Archers) {
        EXPECT_TRUE(Key.starts_with("unit:") || Key.starts_with("support:")) << Key;
    }
    // Equal ranks keep catalog order.
    const auto Search = Searching(ETavroAtlasTopic::Units, "archers");
    const auto Rows = BuildAtlasResultRows(Search, Catalog());
    for (std::size_t At = 1; At < Rows.size(); ++At) {
        const auto Before = RankSearchResult(Search, Catalog()[static_cast<std::size_t>(Rows[At - 1])]);
        const auto After = RankSearchResult(Search, Catalog()[static_cast<std::size_t>(Rows[At])]);
        // Rank decides first and catalog position breaks ties. The comparison is strict, so a row
        // listed twice in succession would fail as well.
        EXPECT_TRUE(Before < After || (Before == After && Rows[At - 1] < Rows[At])) << At;
    }
    EXPECT_EQ(KeysOf(BuildAtlasResultRows(Searching(ETavroAtlasTopic::Units, "ARCHERS"), Catalog())),
              Archers);
}

TEST(AtlasResults, NoMatchEmptiesTheListAndTheSelection) {
    const auto Rows = BuildAtlasResultRows(Searching(ETavroAtlasTopic::Research, "zzqx-nothing"), Catalog());
    EXPECT_TRUE(Rows.empty());
    EXPECT_EQ(GetResultsCaption(ETavroAtlasTopic::Research, Rows.size()), "RESEARCH · 0 RESULTS");
    // The old selection exists in the catalog, but with nothing listed the result is an empty key.
    EXPECT_EQ(FallBackAtlasSelection(Catalog(), Rows, "unit:U001"), "");
}

TEST(AtlasResults, SelectionStaysWhileListedElseFallsToTheFirst) {
    const auto Rows = BuildAtlasResultRows(Searching(ETavroAtlasTopic::Units, "archers"), Catalog());
    ASSERT_GE(Rows.size(), 2u);
    const std::string Second = Catalog()[static_cast<std::size_t>(Rows[1])].Key;
    EXPECT_EQ(FallBackAtlasSelection(Catalog(), Rows, Second), Second);
    // This key is in the catalog but not among the rows, so the selection moves to the first
    // result.
    EXPECT_EQ(FallBackAtlasSelection(Catalog(), Rows, "atlas:person.darius"), "unit:U004");
}

TEST(AtlasResults, RowsShowTheirRecordsWords) {
    const auto Darius = DescribeAtlasResult(&ShippedAtlasIndex(), RowOf("atlas:person.darius"));
    EXPECT_EQ(Darius.Subtitle, "person · SOURCED");
    // A copy, because the shipped index is shared with the other tests and the change must not
    // reach them.
    FTavroAtlasIndex Drafted = ShippedAtlasIndex();
    for (FTavroAtlasEntry& Entry : Drafted.Entries) {
        if (Entry.Id == "person.darius") {
            Entry.Review.State = "draft";
        }
    }
    // The row still comes from the catalog of the unchanged index, so the new status must be read
    // from the index passed in.
    EXPECT_EQ(DescribeAtlasResult(&Drafted, RowOf("atlas:person.darius")).Subtitle, "person · UNAPPROVED");
    const auto Unit = DescribeAtlasResult(&ShippedAtlasIndex(), RowOf("unit:U001"));
    EXPECT_EQ(Unit.Title, "Warband");
    EXPECT_EQ(Unit.Subtitle, "CURRENT · Hearth & Stone · Ground");
    // Without an index there is no record to describe, and the row's label takes the place of the
    // subtitle.
    const auto Gone = DescribeAtlasResult(nullptr, RowOf("atlas:person.darius"));
    EXPECT_EQ(Gone.Subtitle, RowOf("atlas:person.darius").Label);
}

} // namespace
} // namespace tavro::saga::test
