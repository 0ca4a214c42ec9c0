/*
 * Checks the settlement project data from both sides. One test compares the table of unit-building
 * projects cell by cell, the other asks findSettlementProject about every byte value and expects
 * projects 1 to 15 only. Projects that build a unit must also lead to their row in the unit table.
 */
#include "Rules/SettlementProjects.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

TEST(UnitProjectTable, HoldsTheTenRowsInOrderCellByCell) {
    // unit kind, project, art, cost, stream version, domain
    const std::uint32_t expected[10][6] = {
        {1, 1, 0, 12, 9, 1},    {2, 5, 6, 16, 13, 1},    {3, 6, 0, 16, 14, 2},  {4, 7, 0, 24, 14, 2},
        {5, 9, 15, 20, 27, 1},  {6, 10, 26, 24, 27, 1},  {7, 11, 4, 14, 28, 1}, {8, 12, 2, 12, 28, 1},
        {9, 13, 20, 20, 28, 1}, {10, 14, 30, 30, 29, 1},
    };
    ASSERT_EQ(UnitProjectTable.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const UnitProjectRow& row = UnitProjectTable[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.unitKind, expected[i][0]);
        EXPECT_EQ(row.project, expected[i][1]);
        EXPECT_EQ(row.requiredArt, expected[i][2]);
        EXPECT_EQ(row.cost, expected[i][3]);
        // These versions match the ones from which isProjectAllowedAtStreamVersion admits the same
        // projects, such as 27 for project 9, so a change must be made in both places.
        EXPECT_EQ(row.minimumCommandStreamVersion, expected[i][4]);
        EXPECT_EQ(row.domain, expected[i][5]);
        // Must be the very row in the table, not an equal copy.
        EXPECT_EQ(findUnitProjectRow(row.project), &row);
    }
}

TEST(FindSettlementProject, KnowsExactlyProjectsOneToFifteen) {
    // cost and required art of projects 1..15
    const std::uint32_t cost[16] = {0, 12, 18, 40, 14, 16, 16, 24, 24, 20, 24, 14, 12, 20, 30, 16};
    const std::uint32_t art[16] = {0, 0, 0, 0, 0, 6, 0, 0, 32, 15, 26, 4, 2, 20, 30, 10};
    for (int value = 0; value <= 255; ++value) {
        const auto project = static_cast<std::uint8_t>(value);
        const auto found = findSettlementProject(project);
        SCOPED_TRACE(value);
        // Leaves before cost and art are indexed, as both arrays end at 15.
        if (value < 1 || value > 15) {
            EXPECT_FALSE(found.has_value());
            EXPECT_EQ(findUnitProjectRow(project), nullptr);
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->project, value);
        EXPECT_EQ(found->cost, cost[value]);
        EXPECT_EQ(found->requiredArt, art[value]);
        // Projects 2, 3, 4, 8 and 15 build no unit and so carry no unit row.
        const bool unitProject =
            value == 1 || value == 5 || value == 6 || value == 7 || (value >= 9 && value <= 14);
        EXPECT_EQ(found->unitRow, unitProject ? findUnitProjectRow(project) : nullptr);
        // Needed beside the check above, which would also pass if both lookups wrongly gave null
        // for a unit project.
        EXPECT_EQ(found->unitRow != nullptr, unitProject);
    }
}

} // namespace
} // namespace tavro::test
