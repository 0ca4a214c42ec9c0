/*
 * Holds the command kind table to its contract, row by row and through both lookups. One test
 * walks the rows by index and checks each against its position, a written-out name and a first
 * stream version. Another probes the lookup by tag at and beyond its ends, and the last checks
 * that the refusal texts agree with that first version. The tests share no changing state, so they
 * can run in any order.
 */
#include "Commands/CommandKinds.h"

#include "Support/CommandSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tavro::test {
namespace {

// Written out here, not taken from the table, so the table is checked against an independent copy.
constexpr std::string_view kKindNames[kCommandKindCount] = {"FoundSettlement",
                                                            "EndTurn",
                                                            "GenerateWorld",
                                                            "SetupMatch",
                                                            "MoveExplorer",
                                                            "SetFocus",
                                                            "SetProject",
                                                            "MoveUnit",
                                                            "Attack",
                                                            "Rest",
                                                            "Fortify",
                                                            "ContinueMatch",
                                                            "LoadAuthoredWorld",
                                                            "DeclareWar",
                                                            "ChooseResearch",
                                                            "SendEnvoy",
                                                            "OpenTrade",
                                                            "OfferPeace",
                                                            "AcceptPeace",
                                                            "ProcureProject",
                                                            "AcceptAccord",
                                                            "DeclineAccord",
                                                            "DeclinePeace",
                                                            "CoordinatedAttack",
                                                            "PlanRetreat",
                                                            "CancelRetreat",
                                                            "AssignSupplyRoute",
                                                            "ClearSupplyRoute"};

TEST(CommandKindTable, EveryCellMatchesTheKindsAsDocumented) {
    // An ASSERT rather than an EXPECT: the loop below indexes the table by kind, so a table of
    // another size has to end the test before a row is read.
    ASSERT_EQ(kCommandKinds.size(), 28u);
    for (std::uint8_t k = 0; k < kCommandKindCount; ++k) {
        SCOPED_TRACE("kind " + std::to_string(k));
        const CommandKindRow& row = kCommandKinds[k];
        EXPECT_EQ(static_cast<int>(row.kind), k);
        // Tags are the kind plus one, so kind 0 is written as tag 1 and kind 27 as tag 28. This
        // leaves tag 0 naming no command.
        EXPECT_EQ(row.tag, k + 1u);
        EXPECT_EQ(row.name, kKindNames[k]);
        EXPECT_EQ(row.firstStreamVersion, kFirstVersionOfKind[k]);
        // Compares addresses, not contents: the lookup has to return a reference into the table
        // itself, and an equal copy would fail.
        EXPECT_EQ(&commandKindRow(static_cast<CommandKind>(k)), &row);
    }
}

TEST(CommandKindTable, TagsOutsideOneToTwentyEightNameNoKind) {
    EXPECT_EQ(commandKindRowOfTag(0), nullptr);
    EXPECT_EQ(commandKindRowOfTag(29), nullptr);
    // The largest tag and tag 0 are the two ends where index arithmetic goes wrong: 0 minus 1
    // wraps to this very value. Both have to give a null pointer instead of a row.
    EXPECT_EQ(commandKindRowOfTag(0xFFFFFFFFu), nullptr);
    // Stops before the next line dereferences the pointer, so a missing row is reported as a
    // failure and does not crash the run.
    ASSERT_NE(commandKindRowOfTag(1), nullptr);
    EXPECT_EQ(commandKindRowOfTag(1)->kind, CommandKind::FoundSettlement);
    ASSERT_NE(commandKindRowOfTag(28), nullptr);
    EXPECT_EQ(commandKindRowOfTag(28)->kind, CommandKind::ClearSupplyRoute);
}

// Only the kinds younger than the oldest stream carry refusals, and each names the kind's first version.
TEST(CommandKindTable, RefusalsBelongToTheYoungerKindsAndNameTheirVersion) {
    for (std::uint8_t k = 0; k < kCommandKindCount; ++k) {
        SCOPED_TRACE("kind " + std::to_string(k));
        const CommandKindRow& row = kCommandKinds[k];
        const std::string version = std::to_string(kFirstVersionOfKind[k]);
        if (kFirstVersionOfKind[k] == 9) {
            EXPECT_TRUE(row.readRefusal.empty());
            EXPECT_TRUE(row.writeRefusal.empty());
            EXPECT_EQ(row.writeRefusalPlace, OlderTargetRefusal::None);
            continue;
        }
        // Only the ending is compared, so "stream version 37" and "stream38" both satisfy it. It
        // also means that a stored text cannot carry a command index after the version.
        EXPECT_TRUE(row.readRefusal.ends_with(version)) << row.readRefusal;
        EXPECT_TRUE(row.writeRefusal.ends_with(version)) << row.writeRefusal;
        EXPECT_NE(row.writeRefusalPlace, OlderTargetRefusal::None);
    }
}

} // namespace
} // namespace tavro::test
