/*
 * Checks the table of research arts against its own rules and against the core's art table. One
 * group of tests walks all rows for unique names, era order, costs, text lengths and prerequisites
 * that point backwards; another compares the live rows with the core by art number. The rest pin
 * single lookups, including unknown ids and out-of-range values. Ids are the link between the
 * parts: prerequisites, dependents and art numbers are all resolved through them, without regard
 * to case.
 */
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroArtIds.h"

#include "Platform/Base/Utf8Text.h"
#include "Rules/Arts.h"
#include "Rules/ResearchPacing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga::test {
namespace {

using Ids = std::vector<std::string_view>;

// Turns the row pointer into an index by subtracting the table's start, which works only because
// FindArtContent returns a pointer into that table. An unknown id gives the table size, one past
// the last valid index, so it fails the "comes earlier" check below.
std::size_t RowIndex(std::string_view Id) {
    const FTavroArtContent* Row = FindArtContent(Id);
    return Row != nullptr ? static_cast<std::size_t>(Row - ArtContentTable().data())
                          : ArtContentTable().size();
}

TEST(ArtCatalog, HoldsThirtySixLiveArtsThenTheHundredAndTwelvePreviews) {
    const std::vector<FTavroArtContent>& Table = ArtContentTable();
    ASSERT_EQ(Table.size(), 148u);
    // Both sets hold lower-case forms, since two ids that differ only in case would be the same
    // key to the lookups.
    std::set<std::string> SeenIds;
    std::set<std::string> SeenNames;
    std::int32_t PreviousEra = 1;
    for (std::size_t Index = 0; Index < Table.size(); ++Index) {
        const FTavroArtContent& Row = Table[Index];
        SCOPED_TRACE(std::string(Row.Id));
        EXPECT_TRUE(SeenIds.insert(platform::toAsciiLower(Row.Id)).second) << "ids are unique";
        EXPECT_TRUE(SeenNames.insert(platform::toAsciiLower(Row.DisplayName)).second) << "names are unique";
        // Comparing the two conditions checks both directions: rows 0 to 35 must be of a live era,
        // and rows 36 to 147 must not.
        EXPECT_EQ(Row.Era <= kLastLiveArtEra, Index < 36) << "live arts come first";
        EXPECT_GE(Row.Era, PreviousEra) << "era by era";
        EXPECT_LE(Row.Era, kArtEraCount);
        EXPECT_LE(Row.Column, 2);
        EXPECT_GT(Row.ScienceCost, 0) << "no row stands in a column its era lacks";
        EXPECT_EQ(Row.ScienceCost, ArtScienceCost(Row.Era, Row.Column));
        EXPECT_FALSE(Row.DisplayName.empty());
        EXPECT_FALSE(Row.EffectText.empty());
        PreviousEra = Row.Era;
    }
    EXPECT_EQ(Table.back().Id, "the-long-memory");
}

TEST(ArtCatalog, TheCostTableFollowsEraAndColumn) {
    // Zero means there is no such place in the tree. That covers column 0 in eras 12 and 13, which
    // start at column 1, as well as eras 0 and 14 and column 3, which are out of range.
    const struct {
        std::int32_t Era;
        std::uint8_t Column;
        std::int32_t Cost;
    } Cases[] = {{1, 0, 20},     {1, 2, 35}, {3, 1, 95},     {4, 2, 250}, {7, 0, 1000},
                 {11, 2, 23800}, {12, 0, 0}, {12, 1, 32000}, {13, 0, 0},  {13, 2, 84000},
                 {0, 1, 0},      {14, 1, 0}, {2, 3, 0}};
    for (const auto& Case : Cases) {
        EXPECT_EQ(ArtScienceCost(Case.Era, Case.Column), Case.Cost) << Case.Era << " " << int{Case.Column};
    }
}

TEST(ArtCatalog, LiveRowsAgreeWithTheCoresArtTable) {
    for (std::uint8_t Art = tavro::kFlintknappingArt; Art <= tavro::kLastArt; ++Art) {
        // The table has no row for the root art, number 1, so art 2 sits at index 0 and art 37 at
        // index 35.
        const FTavroArtContent& Row = ArtContentTable()[Art - 2];
        const tavro::ArtRow& Core = *tavro::findArtRow(Art);
        SCOPED_TRACE(std::string(Core.key));
        EXPECT_EQ(Row.Id, Core.key);
        EXPECT_EQ(Row.Era, static_cast<std::int32_t>(Core.era));
        EXPECT_EQ(static_cast<std::uint32_t>(Row.ScienceCost),
                  tavro::paceArtCost(Art, static_cast<std::uint8_t>(tavro::ResearchPacing::Standard)));
        std::uint64_t Resolved = 0;
        for (const std::string_view Prerequisite : ArtPrerequisites(Row)) {
            Resolved |= tavro::artBit(ArtIdToIndex(Prerequisite));
        }
        // The core's mask may name the root art, which has no row here, so its bit is removed
        // before the comparison.
        EXPECT_EQ(Resolved, Core.prerequisites & ~tavro::artBit(tavro::kTheHearthArt));
    }
}

TEST(ArtCatalog, EveryPrerequisiteComesEarlierInTheSameOrAnEarlierEra) {
    const std::vector<FTavroArtContent>& Table = ArtContentTable();
    std::size_t Resolved = 0;
    for (std::size_t Index = 0; Index < Table.size(); ++Index) {
        for (const std::string_view Prerequisite : ArtPrerequisites(Table[Index])) {
            const std::size_t At = RowIndex(Prerequisite);
            // An index strictly below the row's own rules out unresolved names, self-references
            // and cycles at once.
            ASSERT_LT(At, Index) << Table[Index].Id << " needs " << Prerequisite;
            EXPECT_LE(Table[At].Era, Table[Index].Era) << Table[Index].Id;
            ++Resolved;
        }
    }
    // Without this count the loops would also pass if ArtPrerequisites returned nothing for each
    // row.
    EXPECT_GT(Resolved, 150u) << "the names resolve at all";
}

TEST(ArtCatalog, ArtNumbersRoundTripThroughTheIds) {
    for (std::uint8_t Art = tavro::kFirstArt; Art <= tavro::kLastArt; ++Art) {
        const std::string_view Id = FindResearchArtByNumber(Art);
        EXPECT_EQ(Id, tavro::findArtRow(Art)->key);
        EXPECT_EQ(ArtIdToIndex(Id), Art) << Id;
    }
    // 38 is the first number past the last live art, and 0 is what ArtIdToIndex gives for an id
    // without a number.
    for (const std::uint8_t Unknown : {0, 38, 255}) {
        EXPECT_EQ(FindResearchArtByNumber(Unknown), "") << int{Unknown};
    }
}

TEST(ArtCatalog, Lookups) {
    // A number and a row are independent: the-hearth has number 1 but no row, while the preview
    // drilled-phalanx has a row but number 0.
    const struct {
        const char* Id;
        std::uint8_t Number;
        bool bRow;
    } Numbers[] = {{"the-hearth", 1, false},
                   {"flintknapping", 2, true},
                   {"Flintknapping", 2, true},
                   {"IRON-ARROWHEADS", 37, true},
                   {"drilled-phalanx", 0, true},
                   {"no-such-art", 0, false},
                   {"", 0, false}};
    for (const auto& Case : Numbers) {
        EXPECT_EQ(ArtIdToIndex(Case.Id), Case.Number) << Case.Id;
        EXPECT_EQ(FindArtContent(Case.Id) != nullptr, Case.bRow) << Case.Id;
    }
    // Compares addresses, not contents: the lookup must return the table's own row, which RowIndex
    // relies on.
    EXPECT_EQ(FindArtContent("the-long-memory"), &ArtContentTable().back());
    EXPECT_EQ(FindArtContent("Salt-Roads")->DisplayName, "Salt Roads");

    // The lists are compared as vectors, so their order counts too. Dependents are the reverse
    // links: coinage is listed under salt-roads because it needs that art.
    const struct {
        const char* Id;
        Ids Prerequisites;
        Ids Dependents;
    } Links[] = {
        {"salt-roads", {"trapping", "envoy-roads"}, {"coinage"}},
        {"grain-cultivation", {}, {"star-reckoning", "irrigation", "fermentation"}},
        {"perpetual-accord", {"machine-minds"}, {}},
        {"the-long-memory", {"streaming-cultures"}, {}},
        {"mystery-schools", {"temple-cults", "alphabetic-script"}, {"mathematics", "universities"}},
        {"iron-arrowheads", {"iron-smelting", "composite-bows"}, {"crossbows"}},
    };
    for (const auto& Case : Links) {
        EXPECT_EQ(ArtPrerequisites(*FindArtContent(Case.Id)), Case.Prerequisites) << Case.Id;
        EXPECT_EQ(ArtDependents(Case.Id), Case.Dependents) << Case.Id;
    }
    // The text has two pieces separated by a comma, and only "Machine Minds" became an id in the
    // links above.
    EXPECT_EQ(FindArtContent("perpetual-accord")->Prerequisite, "Machine Minds, every D3 lever exercised")
        << "the free-text piece stays in the text";
    EXPECT_EQ(ArtDependents("the-hearth"), Ids{}) << "the root is no row's prerequisite by name";
}

TEST(ArtCatalog, CategoriesAndEras) {
    // Category 9 lies outside the range 0 to 5 and is treated like 5.
    const struct {
        std::uint8_t Category;
        const char* Name;
        std::uint8_t Icon;
    } Categories[] = {
        {0, "Sustenance", 13},           {1, "Craft", 14},     {2, "Warfare", 15},  {3, "Seafaring", 16},
        {4, "Governance & Letters", 17}, {5, "Mysteries", 18}, {9, "Mysteries", 18}};
    for (const auto& Case : Categories) {
        const auto Category = static_cast<ETavroArtCategory>(Case.Category);
        EXPECT_EQ(ArtCategoryName(Category), Case.Name) << int{Case.Category};
        EXPECT_EQ(static_cast<std::uint8_t>(ArtCategoryIcon(Category)), Case.Icon) << int{Case.Category};
    }

    const std::vector<FTavroArtEra>& Eras = ArtEraTable();
    ASSERT_EQ(Eras.size(), 13u);
    for (std::size_t Index = 0; Index < Eras.size(); ++Index) {
        EXPECT_EQ(Eras[Index].Era, static_cast<std::int32_t>(Index + 1));
        // An era's base cost is that of its column 1, the column that eras 12 and 13 have as well;
        // for era 4 it is 180.
        EXPECT_EQ(Eras[Index].BaseCost, ArtScienceCost(Eras[Index].Era, 1));
    }
    EXPECT_EQ(Eras[0].Name, "Hearth & Stone");
    EXPECT_EQ(Eras[0].DateLabel, "10,000 BCE");
    EXPECT_EQ(Eras[3].BaseCost, 180);
    EXPECT_EQ(Eras[12].Name, "The Horizon");
    EXPECT_EQ(Eras[12].DateLabel, "near future");
    EXPECT_EQ(ArtEraName(4), "Classical Age");
    EXPECT_EQ(ArtEraName(0), "");
    EXPECT_EQ(ArtEraName(14), "");
}

TEST(ArtCatalog, AuthoredTextsKeepTheirMeasure) {
    for (const FTavroArtContent& Row : ArtContentTable()) {
        SCOPED_TRACE(std::string(Row.Id));
        if (Row.Era <= kLastLiveArtEra) {
            // Counted in UTF-16 units, so a dash or an accented letter outside ASCII does not
            // count as several bytes.
            const std::size_t Length = platform::utf16Length(Row.Lore);
            EXPECT_GE(Length, 106u);
            EXPECT_LE(Length, 394u);
        } else {
            const std::size_t Length = platform::utf16Length(Row.EffectText);
            EXPECT_GE(Length, 26u);
            EXPECT_LE(Length, 77u);
            EXPECT_NE(Row.EffectText.back(), '.') << "a note, not a sentence";
            EXPECT_TRUE(Row.Lore.empty());
        }
    }
    // 17 is the length of the expected prefix, colon included.
    EXPECT_EQ(FindArtContent("the-long-memory")->EffectText.substr(0, 17), "CULTURAL VICTORY:");
}

TEST(ArtCatalog, KeysMatchWithoutRegardToCase) {
    FTavroArtIdSet Set{"grain-cultivation"};
    EXPECT_TRUE(Set.contains(std::string_view("Grain-Cultivation")));
    // One letter short, so a mere prefix must not match.
    EXPECT_FALSE(Set.contains(std::string_view("grain-cultivatio")));
    // Keys that compare equal must also hash equally, or a hashed set could look in the wrong
    // bucket and miss an id written in another case.
    EXPECT_EQ(FTavroArtKeyHash{}("SALT-roads"), FTavroArtKeyHash{}("salt-ROADS"));
}

} // namespace
} // namespace tavro::saga::test
