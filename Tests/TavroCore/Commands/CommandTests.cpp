/*
 * Checks that a Command keeps its issuer and one payload alternative, and that the payload alone
 * decides the kind. Samples from sampleCommand are walked through the kind values, then a few
 * payloads are built by hand to check typed access and default values. The last tests compare tile
 * buffer addresses to tell a move from a deep copy.
 */
#include "Commands/Command.h"

#include "Support/CommandSamples.h"

#include <gtest/gtest.h>

#include <variant>

namespace tavro::test {
namespace {

TEST(Command, KindFollowsThePayloadAndTagsAreKindPlusOne) {
    for (std::uint8_t k = 0; k < kCommandKindCount; ++k) {
        const auto kind = static_cast<CommandKind>(k);
        const Command command = sampleCommand(kind);
        EXPECT_EQ(command.kind(), kind);
        // The variant index must equal the enum value, so reordering one list without the other
        // fails here. The tag is one higher: kind 0 has tag 1, and no kind has tag 0.
        EXPECT_EQ(command.payload().index(), k);
        EXPECT_EQ(commandTagOf(kind), k + 1u);
    }
    EXPECT_EQ(static_cast<int>(CommandKind::ClearSupplyRoute), 27);
    EXPECT_EQ(commandTagOf(CommandKind::FoundSettlement), 1u);
    EXPECT_EQ(commandTagOf(CommandKind::ClearSupplyRoute), 28u);
}

TEST(Command, KeepsItsIssuerAndPayload) {
    const Command command(9, AttackPayload{12, {-3, 7}});
    EXPECT_EQ(command.issuer(), 9u);
    EXPECT_TRUE(command.holds<AttackPayload>());
    EXPECT_EQ(command.as<AttackPayload>().unit, 12u);
    EXPECT_EQ(command.as<AttackPayload>().target, (HexCoord{-3, 7}));
}

TEST(Command, AskingForAnotherAlternativeThrows) {
    const Command command(2, EndTurnPayload{});
    EXPECT_FALSE(command.holds<RestPayload>());
    EXPECT_THROW((void)command.as<RestPayload>(), std::bad_variant_access);
}

TEST(Command, DefaultPayloadsHoldTheirDocumentedValues) {
    EXPECT_EQ(PlanRetreatPayload{}.threshold, 50u);
    const LoadAuthoredWorldPayload world;
    EXPECT_EQ(world.world.mapKind, 2);
    EXPECT_EQ(world.world.radius, 0);
    EXPECT_EQ(world.world.assetVersion, 0u);
    EXPECT_EQ(world.world.checksum, 0u);
    EXPECT_TRUE(world.world.tiles.empty());
    const SetupMatchPayload setup;
    EXPECT_EQ(setup.civilization, CivilizationKind::Greece);
    EXPECT_EQ(setup.difficulty, 2);
    EXPECT_EQ(setup.rules, kDefaultMatchRules);
    EXPECT_EQ(GenerateWorldPayload{}.generationRevision, 1);
    EXPECT_EQ(CoordinatedAttack{}.frontline, (std::array<EntityId, 3>{0, 0, 0}));
}

TEST(Command, MovingAnAuthoredWorldLeavesTheSourceEmptyAndCopyingDuplicates) {
    Command source = sampleCommand(CommandKind::LoadAuthoredWorld);
    const Command copy = source;
    // A moved vector hands over its heap buffer, so finding this address in the moved command
    // shows that no tile was copied, while the earlier copy must own a different buffer.
    const auto* tilesBefore = source.as<LoadAuthoredWorldPayload>().world.tiles.data();
    const Command moved = std::move(source);
    EXPECT_EQ(moved.as<LoadAuthoredWorldPayload>().world.tiles.data(), tilesBefore);
    EXPECT_TRUE(source.as<LoadAuthoredWorldPayload>().world.tiles.empty()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved, copy);
    EXPECT_NE(copy.as<LoadAuthoredWorldPayload>().world.tiles.data(), tilesBefore);
    EXPECT_EQ(copy.as<LoadAuthoredWorldPayload>().world.tiles.size(), 3u);
}

TEST(Command, ListsMoveTheirElementsWhenTheyGrow) {
    std::vector<Command> list;
    list.push_back(sampleCommand(CommandKind::LoadAuthoredWorld));
    const auto* tiles = list.front().as<LoadAuthoredWorldPayload>().world.tiles.data();
    // Growing to 65 elements without a reserve makes the list reallocate. For a copyable type
    // std::vector moves its elements only if the move constructor is noexcept; losing that would
    // copy the tiles and change their address.
    for (int i = 0; i < 64; ++i) {
        list.push_back(sampleCommand(CommandKind::EndTurn));
    }
    EXPECT_EQ(list.front().as<LoadAuthoredWorldPayload>().world.tiles.data(), tiles);
}

} // namespace
} // namespace tavro::test
