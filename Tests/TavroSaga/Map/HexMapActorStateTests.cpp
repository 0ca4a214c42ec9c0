/*
 * Checks single rules of the map actor's state by writing its fields directly and then calling one
 * method. Sight, heights and unit positions are looked up in maps keyed by hex or unit id, and the
 * tests fix the answer for a missing entry too. The registry stays empty, so the methods that make
 * materials or fetch icons meet missing assets here.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tavro::saga {
namespace {

using Snapshot = presentation_v9::PresentationSnapshot;

// Keeps the given order and any repeated hex, which the visibility test depends on.
Snapshot snapshotWithTiles(const std::vector<std::pair<HexCoord, std::uint8_t>>& tiles) {
    Snapshot snapshot;
    for (const auto& [hex, visibility] : tiles) {
        presentation_v9::PresentationTile tile;
        tile.hex = hex;
        tile.visibility = visibility;
        snapshot.tiles.push_back(tile);
    }
    return snapshot;
}

class HexMapActorStateTest : public ::testing::Test {
protected:
    HexMapActorStateTest()
        : actor(world.spawnActor<ATavroHexMapActor>(platform::Transform::identity(), assets)) {
        world.beginPlay();
    }

    platform::AssetRegistry assets;
    platform::World world;
    ATavroHexMapActor& actor;
};

TEST_F(HexMapActorStateTest, ResetClearsWhatTheCampaignLeftAndKeepsTheRest) {
    // Each field first gets a value other than its cleared one, so the checks after the reset can
    // tell cleared from kept.
    actor.LastSnapshot = std::make_shared<const Snapshot>();
    actor.ShownSettlementOwners[7] = 1;
    actor.HeldSettlementOwners[7] = 99;
    actor.TroddenHexes.insert({1, 2});
    actor.ReliefClearingHexes.insert({3, 4});
    actor.NeedsRebuild = true;
    actor.LastMapRadius = 14;
    actor.OwnColor = {0.5f, 0.5f, 0.5f, 1.0f};
    actor.TerritoryClaimRecords[7] = {7, 3, {1, 1}, 1};
    actor.TerritoryClaims[{1, 1}] = 7;
    actor.TileHeights[{1, 2}] = 12.0f;

    actor.ResetPresentation();

    EXPECT_EQ(actor.LastSnapshot, nullptr);
    EXPECT_TRUE(actor.ShownSettlementOwners.empty());
    EXPECT_TRUE(actor.HeldSettlementOwners.empty());
    EXPECT_TRUE(actor.TroddenHexes.empty());
    EXPECT_TRUE(actor.ReliefClearingHexes.empty());
    EXPECT_FALSE(actor.NeedsRebuild);
    // Map radius, colour, tile heights and the backdrop's instance outlive the reset.
    EXPECT_EQ(actor.LastMapRadius, 14u);
    EXPECT_EQ(actor.OwnColor, (platform::LinearRgba{0.5f, 0.5f, 0.5f, 1.0f}));
    // The last campaign's borders would otherwise stay on the new map.
    EXPECT_TRUE(actor.TerritoryClaimRecords.empty());
    EXPECT_TRUE(actor.TerritoryClaims.empty());
    EXPECT_EQ(actor.TileHeights.size(), 1u);
    EXPECT_EQ(actor.CartographicBackdrop->instanceCount(), 1u);
}

TEST_F(HexMapActorStateTest, AHexIsVisibleInViewOnTheMapOrInTheSnapshotsFirstRecordOfIt) {
    // 2 means in view and 1 remembered. A hex that is not in view on the map is looked up in the
    // snapshot next.
    actor.TileVisibility[{0, 0}] = 2;
    actor.TileVisibility[{1, 0}] = 1;
    actor.TileVisibility[{2, 0}] = 1;
    const Snapshot snapshot =
        snapshotWithTiles({{{1, 0}, 2}, {{2, 0}, 1}, {{2, 0}, 2}, {{3, 0}, 2}, {{4, 0}, 0}});
    struct Case {
        HexCoord hex;
        bool visible;
    };
    const std::vector<Case> cases = {
        {{0, 0}, true},  // in view on the map
        {{1, 0}, true},  // remembered on the map, in view in the snapshot
        {{2, 0}, false}, // the snapshot's first record of it decides
        {{3, 0}, true},  // only in the snapshot
        {{4, 0}, false}, {{5, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(actor.IsHexVisible(c.hex, snapshot), c.visible) << c.hex.q;
    }
}

TEST_F(HexMapActorStateTest, GroundHeightIsTheTileRaisedToTheReliefWhereItIsHigher) {
    actor.TileHeights[{0, 0}] = 40.0f;
    actor.TileHeights[{1, 0}] = 40.0f;
    // The larger height wins: 95.5 over 40 at (0, 0), 40 over 10 at (1, 0). A hex with only a
    // relief height takes that, and one with neither lies at 0.
    actor.ReliefSurfaceHeights[{0, 0}] = 95.5f;
    actor.ReliefSurfaceHeights[{1, 0}] = 10.0f;
    actor.ReliefSurfaceHeights[{2, 0}] = 30.0f;
    struct Case {
        HexCoord hex;
        float height;
    };
    for (const Case& c :
         std::vector<Case>{{{0, 0}, 95.5f}, {{1, 0}, 40.0f}, {{2, 0}, 30.0f}, {{3, 0}, 0.0f}}) {
        EXPECT_EQ(actor.GroundHeightAt(c.hex), c.height) << c.hex.q;
    }
}

TEST_F(HexMapActorStateTest, AUnitIsAnchoredThirtyUnitsAboveItsMarkerOnceTheMapHasASnapshot) {
    actor.UnitTransforms[5] = platform::Transform::at({100.0, -50.0, 20.0});
    // Unit 5 already has a transform, yet without a snapshot there is no location; with a
    // snapshot, unit 6 still has none because it lacks a transform. The anchor's z is 20 + 30 =
    // 50.
    EXPECT_FALSE(actor.GetUnitWorldLocation(5));
    actor.LastSnapshot = std::make_shared<const Snapshot>();
    EXPECT_FALSE(actor.GetUnitWorldLocation(6));
    ASSERT_TRUE(actor.GetUnitWorldLocation(5));
    EXPECT_EQ(*actor.GetUnitWorldLocation(5), (platform::Vector3{100.0, -50.0, 50.0}));
}

TEST_F(HexMapActorStateTest, WithoutTheirParentsNoMaterialIsMadeOrKept) {
    EXPECT_EQ(actor.CreateTintMaterial({1, 0, 0, 1}), nullptr);
    // A null result is not added to the list, so DynamicMaterials gets no empty entry.
    EXPECT_EQ(actor.CreateTrackedMaterial(nullptr), nullptr);
    EXPECT_TRUE(actor.DynamicMaterials.empty());
    EXPECT_EQ(actor.GetYieldIcon(0), nullptr);
}

TEST_F(HexMapActorStateTest, LinkedGroupsAreTakenFromTheCaller) {
    // A copy would satisfy the size check but leave both entries here, so the second check shows
    // that the map was moved out.
    std::unordered_map<std::uint64_t, std::uint64_t> groups = {{11, 1}, {12, 1}};
    actor.SetLinkedGroups(std::move(groups));
    EXPECT_EQ(actor.LinkedGroups.size(), 2u);
    EXPECT_TRUE(groups.empty());
}

TEST_F(HexMapActorStateTest, TheControllerReachesTheActorThroughItsMapServices) {
    ITavroMapServices& services = actor;
    actor.LastSnapshot = std::make_shared<const Snapshot>();
    actor.NeedsRebuild = true;
    // Called on the base class, so the reset has to arrive at the actor's override.
    services.ResetPresentation();
    EXPECT_EQ(actor.LastSnapshot, nullptr);
    EXPECT_FALSE(actor.NeedsRebuild);
    EXPECT_FALSE(services.IsPresentationAnimating());
}

} // namespace
} // namespace tavro::saga
