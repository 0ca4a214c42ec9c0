/*
 * Checks the river strips and territory borders that the actor builds from a snapshot, by instance
 * counts, heights and custom data. The tests make small snapshots with riverTile and settlement,
 * then call one rebuild directly, or RefreshFromSnapshot for the whole path. Borders depend on the
 * snapshot's settlements and on the sight stored in TileVisibility, which seeAroundOrigin fills
 * beforehand. Claims stay in the actor between rebuilds, so the order of calls within a test
 * matters.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "World/WorldMap.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tavro::saga {
namespace {

using Snapshot = presentation_v9::PresentationSnapshot;
using Tile = presentation_v9::PresentationTile;
using InstancedMesh = platform::InstancedMeshComponent;

constexpr std::uint64_t kPlayer = 3;
constexpr std::uint64_t kRival = 4;
constexpr std::uint8_t kInView = static_cast<std::uint8_t>(TileSight::InView);
constexpr std::uint8_t kRemembered = static_cast<std::uint8_t>(TileSight::Remembered);

// Drainage 0 sends the water on to the neighbour at q + 1, and 6 makes the tile the river's end.
// The small-map test clears freshwaterClass afterwards to turn such a tile into dry land.
Tile riverTile(HexCoord hex, std::uint8_t drainage, std::uint8_t size, std::uint8_t visibility) {
    Tile tile;
    tile.hex = hex;
    tile.visibility = visibility;
    tile.terrainClass = kTerrainLand;
    tile.drainage = drainage;
    tile.riverSize = size;
    tile.freshwaterClass = 1;
    return tile;
}

// Derives owned from owner so that the two cannot disagree: 1 for kPlayer, 0 for anyone else.
presentation_v9::PresentationSettlement settlement(std::uint64_t id, std::uint64_t owner, HexCoord hex) {
    presentation_v9::PresentationSettlement shown;
    shown.id = id;
    shown.owner = owner;
    shown.owned = owner == kPlayer ? 1 : 0;
    shown.location = hex;
    return shown;
}

class HexMapActorRiverAndBorderTest : public ::testing::Test {
protected:
    HexMapActorRiverAndBorderTest()
        : actor(world.spawnActor<ATavroHexMapActor>(platform::Transform::identity(), assets)) {
        world.beginPlay();
    }

    // Everything within two hexes of the origin, with that knowledge.
    void seeAroundOrigin(std::uint8_t sight) {
        actor.TileVisibility.clear();
        for (int q = -2; q <= 2; ++q) {
            for (int r = -2; r <= 2; ++r) {
                // The sum is twice the hex distance: (2, -1) gives 2 + 1 + 1 = 4 and stays, (2, 1)
                // gives 6 and drops out. That leaves 19 of the 25 pairs.
                if (std::abs(q) + std::abs(r) + std::abs(q + r) <= 4) {
                    actor.TileVisibility[{q, r}] = sight;
                }
            }
        }
    }

    // Own, remembered own, rival, remembered rival: the expected lists below rely on this order.
    std::vector<std::size_t> borderCounts() const {
        return {actor.OwnTerritoryBorders->instanceCount(),
                actor.RememberedOwnTerritoryBorders->instanceCount(),
                actor.RivalTerritoryBorders->instanceCount(),
                actor.RememberedRivalTerritoryBorders->instanceCount()};
    }

    platform::AssetRegistry assets;
    platform::World world;
    ATavroHexMapActor& actor;
};

TEST_F(HexMapActorRiverAndBorderTest, RiverPiecesLayABankUnderEachCueWithTheirSizeAndWeight) {
    Snapshot snapshot;
    snapshot.tiles = {riverTile({0, 0}, 6, 3, kRemembered), riverTile({2, 0}, 6, 1, kInView)};
    actor.TileHeights[{0, 0}] = 10.0f;
    actor.RebuildRiverRibbons(snapshot);
    ASSERT_EQ(actor.PersistentRiverBanks->instanceCount(), 2u);
    ASSERT_EQ(actor.PersistentRiverCues->instanceCount(), 2u);
    const std::vector<float> banks(actor.PersistentRiverBanks->allCustomData().begin(),
                                   actor.PersistentRiverBanks->allCustomData().end());
    const std::vector<float> cues(actor.PersistentRiverCues->allCustomData().begin(),
                                  actor.PersistentRiverCues->allCustomData().end());
    // Two values per piece, size then weight. The bank of size 3 gets 0.34 + 2 * 0.06 = 0.46 and
    // size 1 stays at 0.34; the remembered tile weighs 0.56, the one in view 1. The inner
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(banks, (std::vector<float>{2 * 0.06f + 0.34f, 0.56f, 0.34f, 1.0f}));
    EXPECT_EQ(cues, (std::vector<float>{2 * 0.1f + 0.7f, 0.56f, 0.7f, 1.0f}));
    // The tile lies at 10, so the bank is 18 above it and the cue 20, which keeps the water on top
    // of its bank.
    EXPECT_DOUBLE_EQ(actor.PersistentRiverBanks->instanceTransform(0)->location.z, 28.0);
    EXPECT_DOUBLE_EQ(actor.PersistentRiverCues->instanceTransform(0)->location.z, 30.0);

    // Every rebuild starts over.
    actor.RebuildRiverRibbons(Snapshot{});
    EXPECT_EQ(actor.PersistentRiverBanks->instanceCount(), 0u);
    EXPECT_EQ(actor.PersistentRiverCues->instanceCount(), 0u);
}

TEST_F(HexMapActorRiverAndBorderTest, ARefreshShowsTheRiversAndBordersOfASmallMapTheSameEachTime) {
    // Radius 2, all in view: a river of three tiles ending in a pool, and the player's town on it.
    Snapshot snapshot;
    snapshot.mapRadius = 2;
    for (int r = -2; r <= 2; ++r) {
        // Keeps q + r between -2 and 2 as well, which gives rows of 3, 4, 5, 4 and 3 tiles.
        for (int q = std::max(-2, -2 - r); q <= std::min(2, 2 - r); ++q) {
            Tile tile = riverTile({q, r}, 6, 0, kInView);
            tile.freshwaterClass = 0;
            snapshot.tiles.push_back(tile);
        }
    }
    ASSERT_EQ(snapshot.tiles.size(), 19u);
    const auto tileAt = [&snapshot](HexCoord hex) -> Tile& {
        return *std::find_if(snapshot.tiles.begin(), snapshot.tiles.end(),
                             [hex](const Tile& tile) { return tile.hex == hex; });
    };
    tileAt({-1, 0}) = riverTile({-1, 0}, 0, 1, kInView);
    tileAt({0, 0}) = riverTile({0, 0}, 0, 2, kInView);
    tileAt({1, 0}) = riverTile({1, 0}, 6, 3, kInView);
    snapshot.playerPolity = kPlayer;
    snapshot.settlements = {settlement(5, kPlayer, {0, 0})};

    const auto shown = [this] {
        std::vector<platform::Transform> transforms;
        for (const InstancedMesh* component :
             {actor.PersistentRiverCues, actor.PersistentRiverBanks, actor.OwnTerritoryBorders}) {
            transforms.insert(transforms.end(), component->instanceTransforms().begin(),
                              component->instanceTransforms().end());
        }
        return transforms;
    };
    actor.RefreshFromSnapshot(snapshot, true, 0, nullptr);
    EXPECT_EQ(actor.PersistentRiverCues->instanceCount(), 33u);
    EXPECT_EQ(actor.PersistentRiverBanks->instanceCount(), 33u);
    // The town claims its own hex and the six around it. Each of those six has three sides facing
    // out, hence 18 segments.
    EXPECT_EQ(borderCounts(), (std::vector<std::size_t>{18, 0, 0, 0}));
    EXPECT_EQ(actor.TerritoryClaims.size(), 7u);
    const std::vector<platform::Transform> first = shown();

    // Same snapshot, only the flag differs. The transforms are then compared one by one with a
    // tolerance of 0, so neither drift nor a change of order is allowed.
    actor.RefreshFromSnapshot(snapshot, false, 0, nullptr);
    const std::vector<platform::Transform> second = shown();
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(second[i].nearlyEquals(first[i], 0.0)) << i;
    }
}

TEST_F(HexMapActorRiverAndBorderTest, BordersGoToTheirStyleAndTheClaimsNameTheSettlement) {
    seeAroundOrigin(kInView);
    actor.TileVisibility[{2, 0}] = kRemembered;
    Snapshot snapshot;
    snapshot.settlements = {settlement(5, kPlayer, {-1, 0}), settlement(6, kRival, {1, 0})};
    actor.RebuildTerritoryBorders(snapshot);
    // (0, 0) neighbours both and goes to the lower id.
    EXPECT_EQ(actor.TerritoryClaims.at({0, 0}), 5u);
    EXPECT_EQ(actor.TerritoryClaims.at({2, 0}), 6u);
    // Seven claims each, less the shared (0, 0), make 13.
    EXPECT_EQ(actor.TerritoryClaims.size(), 13u);
    // The rival keeps six hexes but still has 18 sides, because those facing (0, 0) now count as
    // border. Three of them belong to (2, 0), which is only remembered, hence 15 and 3.
    EXPECT_EQ(borderCounts(), (std::vector<std::size_t>{18, 0, 15, 3}));

    // The next rebuild replaces the segments rather than adding to them.
    actor.RebuildTerritoryBorders(snapshot);
    EXPECT_EQ(borderCounts(), (std::vector<std::size_t>{18, 0, 15, 3}));
}

TEST_F(HexMapActorRiverAndBorderTest, ARivalSeenOnceKeepsItsTerritoryUntilTheClaimsAreReset) {
    seeAroundOrigin(kInView);
    Snapshot snapshot;
    snapshot.settlements = {settlement(6, kRival, {0, 0})};
    actor.RebuildTerritoryBorders(snapshot);
    EXPECT_EQ(borderCounts(), (std::vector<std::size_t>{0, 0, 18, 0}));

    // Losing sight moves the 18 segments to the remembered style; the recorded claim carries them.
    seeAroundOrigin(kRemembered);
    actor.RebuildTerritoryBorders(snapshot);
    EXPECT_EQ(borderCounts(), (std::vector<std::size_t>{0, 0, 0, 18}));

    actor.ResetTerritoryClaims();
    EXPECT_TRUE(actor.TerritoryClaimRecords.empty());
    EXPECT_TRUE(actor.TerritoryClaims.empty());
    // With the record gone, a remembered hex is not enough to claim again, so nothing is drawn.
    actor.RebuildTerritoryBorders(snapshot);
    EXPECT_EQ(borderCounts(), (std::vector<std::size_t>{0, 0, 0, 0}));
    EXPECT_TRUE(actor.TerritoryClaims.empty());
}

TEST_F(HexMapActorRiverAndBorderTest, ACaptureBeingShownKeepsTheFormerOwnersBorder) {
    seeAroundOrigin(kInView);
    Snapshot snapshot;
    snapshot.settlements = {settlement(6, kRival, {0, 0})};
    actor.RebuildTerritoryBorders(snapshot);
    snapshot.settlements = {settlement(6, kPlayer, {0, 0})};
    // Settlement 6 is held for attack 41. The value is not an owner: it is matched with the number
    // given to HandleAttackImpact, which releases the settlement and lets the new owner's border
    // through.
    actor.HeldSettlementOwners[6] = 41;
    actor.RebuildTerritoryBorders(snapshot);
    EXPECT_EQ(borderCounts(), (std::vector<std::size_t>{0, 0, 18, 0}));
    actor.HandleAttackImpact(41);
    actor.RebuildTerritoryBorders(snapshot);
    EXPECT_EQ(borderCounts(), (std::vector<std::size_t>{18, 0, 0, 0}));
}

} // namespace
} // namespace tavro::saga
