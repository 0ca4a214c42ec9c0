/*
 * Checks the advice texts kept for unit kinds: row i of the guidance table must describe row i of
 * UnitKindTable, and a lookup by kind byte must give back that same row, or null for a byte that
 * is no kind.
 */
#include "Rules/RoleGuidance.h"
#include "Rules/UnitKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::test {
namespace {

TEST(RoleGuidance, HoldsOneRowPerKindInKindOrder) {
    const auto table = roleGuidanceTable();
    // Fatal on a mismatch, because the loop indexes both tables with the same i.
    ASSERT_EQ(table.size(), UnitKindTable.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(table[i].unitKind, static_cast<std::uint8_t>(UnitKindTable[i].kind));
        EXPECT_FALSE(table[i].guidance.empty());
        EXPECT_FALSE(table[i].counter.empty());
        // Comparing addresses shows that the lookup returns the table's own row; a repeated kind
        // byte would also fail here for one of its two rows.
        EXPECT_EQ(findRoleGuidance(table[i].unitKind), &table[i]);
    }
}

TEST(RoleGuidance, WarbandRowReadsInFull) {
    const RoleGuidance* row = findRoleGuidance(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->guidance,
              "Close with ground enemies and occupy a defeated city after ranged support weakens "
              "its defenses. Fortify while holding a position; Rest to recover faster.");
    EXPECT_EQ(row->counter,
              "Archers can strike beyond your reach. Spearlines and Swordbands have better "
              "protection. Do not send an unsupported Warband into prepared defenders; inspect the "
              "combat forecast.");
}

TEST(RoleGuidance, BytesOutsideTheKindsFindNothing) {
    for (const std::uint8_t kind : {0, 11, 255}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        EXPECT_EQ(findRoleGuidance(kind), nullptr);
    }
}

} // namespace
} // namespace tavro::test
