/*
 * Checks the tech tree layout as plain numbers, together with the assignment solver
 * SolveMinCostAssignment. A card's position follows from its era's band, its column inside that
 * band and its row, so fixed positions and rules run over the whole catalog guard the same
 * arithmetic from two sides. A new or moved art can change the column counts and positions
 * expected here.
 */
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroTechTreeLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavro::saga::test {
namespace {

TEST(TechTreeLayout, EraBandsHaveTheCatalogsColumnCounts) {
    const std::vector<std::int32_t> Expected = {3, 3, 2, 2, 3, 2, 3, 2, 2, 3, 2, 3, 2};
    for (std::int32_t Era = 1; Era <= kArtEraCount; ++Era) {
        EXPECT_EQ(ArtEraColumnCount(Era), Expected[Era - 1]) << "era " << Era;
        EXPECT_EQ(ArtEraBandWidth(Era), Expected[Era - 1] * 272.0f) << "era " << Era;
    }
    EXPECT_EQ(ArtEraColumnCount(0), 1);
    EXPECT_EQ(ArtEraColumnCount(14), 1);
    EXPECT_EQ(ArtEraBandX(1), 272.0f);
    // Era 2 starts after the lead-in of 272, three columns of 272 and a gap of 40, at 1128, which
    // is where copper-working stands below.
    EXPECT_EQ(ArtEraBandX(2), 272.0f + 3 * 272 + 40);
}

TEST(TechTreeLayout, TreeHasNineRowsOnACanvasOfTheirHeight) {
    EXPECT_EQ(ArtLayoutRowCount(), 9);
    // The 32 columns take 8704, the lead-in 272 and the twelve gaps 480, so the last band ends at
    // 9456 and 80 remain to its right.
    EXPECT_EQ(GetTechTreeCanvasSize(), (platform::UiVec2{9536, 862}));
    EXPECT_EQ(TechTreeFitHeight(), 810.0f);
    EXPECT_EQ(ArtNodePosition(TheHearthArtId), (platform::UiVec2{20, 410}));
    EXPECT_EQ(ArtNodePosition("no-such-art"), (platform::UiVec2{0, 0}));
    EXPECT_EQ(ArtLayoutColumn("no-such-art"), 0);
}

TEST(TechTreeLayout, PlacesKnownCards) {
    struct Case {
        std::string_view Id;
        platform::UiVec2 Position;
    };
    // Rows are 86 apart from 56 down, so bowyery in the fourth row is at 56 + 3 * 86 = 314.
    const Case Cases[] = {
        {"trapping", {272, 56}},         {"grain-cultivation", {272, 142}}, {"flintknapping", {272, 228}},
        {"bowyery", {544, 314}},         {"burial-rites", {816, 56}},       {"copper-working", {1128, 314}},
        {"bronze-casting", {1400, 314}}, {"chariotry", {1672, 314}},        {"iron-arrowheads", {2256, 314}},
    };
    for (const Case& Each : Cases) {
        EXPECT_EQ(ArtNodePosition(Each.Id), Each.Position) << Each.Id;
    }
}

TEST(TechTreeLayout, EveryArtHasItsOwnCellAndEarlierErasDoNotPushRight) {
    std::vector<std::vector<bool>> Taken(64, std::vector<bool>(ArtLayoutRowCount(), false));
    for (const FTavroArtContent& Row : ArtContentTable()) {
        const std::int32_t Column = ArtLayoutColumn(Row.Id);
        // Three cells per era are enough because no band is wider than three columns, and thirteen
        // eras use 39 of the 64 entries. Column 1 of era 2 is cell 4.
        const std::int32_t Cell = (Row.Era - 1) * 3 + Column;
        const std::int32_t LayoutRow = ArtLayoutRow(Row.Id);
        // These stop the test before a row out of range could index Taken.
        ASSERT_GE(LayoutRow, 0) << Row.Id;
        ASSERT_LT(LayoutRow, ArtLayoutRowCount()) << Row.Id;
        EXPECT_FALSE(Taken[Cell][LayoutRow]) << Row.Id << " shares its cell";
        Taken[Cell][LayoutRow] = true;
        bool bSameEraPrerequisite = false;
        for (const FTavroArtContent* Prerequisite : ArtPrerequisiteRows(Row)) {
            if (Prerequisite->Era == Row.Era) {
                bSameEraPrerequisite = true;
                EXPECT_LT(ArtLayoutColumn(Prerequisite->Id), Column) << Row.Id;
            }
        }
        if (!bSameEraPrerequisite) {
            EXPECT_EQ(Column, 0) << Row.Id << " needs only earlier eras";
        }
    }
}

TEST(MinCostAssignment, SolvesSmallMatrices) {
    using Matrix = std::vector<std::vector<std::int64_t>>;
    struct Case {
        const char* Name;
        Matrix Cost;
        std::vector<std::int32_t> Slots;
    };
    // Cost has a row per item and a column per slot, and the result lists the slot of each item.
    // In the greedy case slots 0 and 1 would cost 1 + 100, while 1 and 0 cost 2 + 1.
    const Case Cases[] = {
        {"no items", {}, {}},
        {"one item takes its cheapest slot", {{5, 1, 3}}, {1}},
        {"ties go to the lowest slot", {{2, 2, 2}}, {0}},
        {"two items share ties by slot order", {{0, 0, 0}, {0, 0, 0}}, {0, 1}},
        {"the total wins over a greedy pick", {{1, 2}, {1, 100}}, {1, 0}},
        {"three by three", {{4, 1, 3}, {2, 0, 5}, {3, 2, 2}}, {1, 0, 2}},
        {"more slots than items", {{9, 9, 1, 9}, {9, 9, 1, 0}}, {2, 3}},
        {"fewer slots than items", {{1}, {1}}, {}},
    };
    for (const Case& Each : Cases) {
        EXPECT_EQ(SolveMinCostAssignment(Each.Cost), Each.Slots) << Each.Name;
    }
}

} // namespace
} // namespace tavro::saga::test
