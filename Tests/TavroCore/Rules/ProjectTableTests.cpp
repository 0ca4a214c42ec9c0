/*
 * Holds the settlement project table to an independent copy and to the other tables that describe
 * the same projects. The first test asks the lookup functions about every byte value, so unknown
 * projects are covered as well as the fifteen known ones. The second walks the real rows and
 * compares them with the unit rows, the descriptors and the minimum versions of each unit kind. A
 * change to a project therefore has to be made consistently in several places.
 */
#include "Rules/MatchRulesValidation.h"
#include "Rules/SettlementProjects.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

struct ExpectedProject {
    std::uint32_t cost;
    std::uint8_t art;
    int firstRevision; // 1: every revision byte
    bool onlyToLatest; // the revision range ends with the latest revision
    std::uint32_t firstStateVersion;
    bool naval;
};

// The project table of settlement production, project 1 first.
const ExpectedProject kExpected[15] = {
    {12, 0, 1, false, 13, false},  // Warband
    {18, 0, 1, false, 13, false},  // Storehouse
    {40, 0, 1, false, 13, false},  // Monument
    {14, 0, 1, false, 13, false},  // Farm
    {16, 6, 1, false, 17, false},  // Archer
    {16, 0, 1, false, 19, true},   // War Galley
    {24, 0, 1, false, 19, true},   // Siege Ship
    {24, 32, 1, false, 25, false}, // Market
    {20, 15, 6, true, 33, false},  // Spearline
    {24, 26, 6, true, 33, false},  // Swordband
    {14, 4, 7, true, 34, false},   // Javelin Hunters
    {12, 2, 7, true, 34, false},   // Slingers
    {20, 20, 7, true, 34, false},  // Composite Bowmen
    {30, 30, 8, true, 35, false},  // Catapult
    {16, 10, 19, true, 43, false}, // Supply Caravan
};

TEST(SettlementProjectTable, EveryByteAnswersAsTheProjectTable) {
    for (int value = 0; value <= 255; ++value) {
        const auto project = static_cast<std::uint8_t>(value);
        SCOPED_TRACE(value);
        const bool known = value >= 1 && value <= 15;
        // Stands in for unknown projects, whose cost and art are 0 and which are not naval. Its
        // revision and version fields are not consulted, because known is tested first.
        const ExpectedProject none{0, 0, 256, true, 0, false};
        const ExpectedProject& expected = known ? kExpected[value - 1] : none;
        EXPECT_EQ(findSettlementProjectRow(project) != nullptr, known);
        EXPECT_EQ(projectProductionCost(project), expected.cost);
        EXPECT_EQ(projectRequiredArt(project), expected.art);
        EXPECT_EQ(unlockingArtOfUnitType(project), expected.art);
        EXPECT_EQ(isNavalProject(project), expected.naval);
        EXPECT_EQ(firstStateVersionForProject(project),
                  known ? std::optional<std::uint32_t>(expected.firstStateVersion) : std::nullopt);
        // The range runs from the lowest first state version in the table to the highest, so each
        // later threshold is tried on both sides.
        for (std::uint32_t version = 13; version <= 43; ++version) {
            EXPECT_EQ(projectStorableAtVersion(project, version),
                      known && version >= expected.firstStateVersion)
                << "version " << version;
        }
        for (int revision = 0; revision <= 255; ++revision) {
            // Projects with first revision 1 accept even the unsupported revisions 0 and 23 to
            // 255. The others end at 22: project 14 is available from 8 to 22 and refused at 7 and
            // 23.
            const bool available = known && (expected.firstRevision == 1 ||
                                             (revision >= expected.firstRevision && revision <= 22));
            EXPECT_EQ(projectAvailableInRevision(project, static_cast<GameplayRevision>(revision)), available)
                << "revision " << revision;
        }
    }
}

TEST(SettlementProjectTable, RowsAgreeWithTheUnitProjectTableAndTheDescriptors) {
    std::size_t unitRows = 0;
    for (std::size_t i = 0; i < SettlementProjectTable.size(); ++i) {
        const SettlementProjectRow& row = SettlementProjectTable[i];
        SCOPED_TRACE(i);
        // Rows must stay in project order without gaps, so project n is at index n - 1.
        EXPECT_EQ(row.project, i + 1);
        const UnitProjectRow* unit = findUnitProjectRow(row.project);
        // A unitKind of 0 marks a project that makes no unit, and exactly those must have no unit
        // row.
        EXPECT_EQ(unit != nullptr, row.unitKind != 0);
        const auto descriptor = findSettlementProject(row.project);
        ASSERT_TRUE(descriptor.has_value());
        // Compares addresses: the descriptor must point to the very row the lookup finds, or be
        // null where there is none.
        EXPECT_EQ(descriptor->unitRow, unit);
        EXPECT_EQ(descriptor->cost, row.cost);
        EXPECT_EQ(firstStreamVersionForProject(row.project), row.firstStreamVersion);
        if (unit == nullptr) {
            continue;
        }
        ++unitRows;
        EXPECT_EQ(unit->unitKind, row.unitKind);
        EXPECT_EQ(unit->cost, row.cost);
        EXPECT_EQ(unit->requiredArt, row.requiredArt);
        EXPECT_EQ(unit->minimumCommandStreamVersion, row.firstStreamVersion);
        EXPECT_EQ(row.firstStateVersion, unitKindMinStateVersion(row.unitKind));
        EXPECT_EQ(row.firstRevision, unitKindMinGameplayRevision(row.unitKind));
    }
    // The loop starts from settlement rows, so a unit row that no settlement project uses would go
    // unnoticed without this count.
    EXPECT_EQ(unitRows, UnitProjectTable.size());
}

} // namespace
} // namespace tavro::test
