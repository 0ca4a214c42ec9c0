/*
 * Drives the presentation component's instanced markers and checks where their instances end up. A
 * marker is registered with AttachMarker after BeginMarkerRefresh and before ApplyUnitSnapshot,
 * and both the snapshot and later ticks then rewrite its instance from the unit's pose. The tests
 * cover a plain marker keeping its height over a walking unit, and a bar that rides above the
 * highest bone instead. A last test gives a second component an asset registry with gaps and
 * checks what still works without a figure.
 */
#include "UnitPresentationFixture.h"

#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Scene/InstancedMeshComponent.h"

#include <algorithm>
#include <limits>

namespace tavro::saga::test {
namespace {

// Indices into platform::livingUnitAssets(), given to unit() as the entry's asset index.
constexpr std::uint8_t kWarband = 1;
constexpr std::uint8_t kArcher = 2;
constexpr std::uint8_t kCatapult = 10;

class UnitMarkerFollowing : public UnitPresentationTest {
protected:
    // A marker at the unit's feet, or above them, on a component of its own.
    platform::InstancedMeshComponent& markerFor(std::uint64_t id, HexCoord hex, double rise, bool bFollowTop,
                                                const platform::Quaternion& rotation = {}) {
        // A fresh component for each call, so the instance added below has index 0, the index
        // handed to AttachMarker.
        auto& component =
            host->createComponent<platform::InstancedMeshComponent>("Marker" + std::to_string(id));
        const platform::Transform built{
            centreOf(hex) + platform::Vector3{0.0, 0.0, rise}, rotation, {1.0, 1.0, 1.0}};
        component.addInstance(built);
        // The built transform and the unit's ground point go in together; their difference, here
        // the rise, is the offset the marker has to keep.
        presentation->AttachMarker(id, &component, 0, built, centreOf(hex), false, 0, 0, {0, 1, 0}, 0.08f,
                                   bFollowTop, 0);
        return component;
    }
};

TEST_F(UnitMarkerFollowing, AMarkerWalksWithItsUnit) {
    refresh({unit(4, kWarband, {0, 0})});
    // This has to follow refresh(), which clears the markers itself. For the same reason the
    // snapshot below goes straight to ApplyUnitSnapshot: another refresh() would drop the ring
    // before it could be moved.
    presentation->BeginMarkerRefresh();
    auto& ring = markerFor(4, {0, 0}, 8.0, false);
    presentation->ApplyUnitSnapshot({unit(4, kWarband, {1, 0})}, visibility, heights, nullptr, aboard);
    // The refresh without the walk puts the unit at once where the campaign has it.
    EXPECT_TRUE(ring.instanceTransform(0)->location.nearlyEquals(centreOf({1, 0}, 26.0), 1e-9));

    presentation->BeginMarkerRefresh();
    auto& second = markerFor(4, {1, 0}, 8.0, false);
    std::vector<UTavroUnitPresentationComponent::PresentationEvent> events = {move(10, 4, {{1, 0}, {2, 0}})};
    presentation->ApplyUnitSnapshot({unit(4, kWarband, {2, 0})}, visibility, heights, &events, aboard);
    // A one-hex walk takes 0.45 s, so this stops halfway, and the bounds below show the unit at
    // least 10 units clear of both hex centres.
    playTo(0.225);
    const platform::Vector3 standing = presentation->GetUnitPose(4).Transform.location;
    EXPECT_GT(standing.x, centreOf({1, 0}).x + 10.0);
    EXPECT_LT(standing.x, centreOf({2, 0}).x - 10.0);
    EXPECT_TRUE(second.instanceTransform(0)->location.nearlyEquals(
        standing + platform::Vector3{0.0, 0.0, 8.0}, 1e-9));
}

TEST_F(UnitMarkerFollowing, ABarThatFollowsTheTopOfTheMeshKeepsClearAboveItsHighestBone) {
    refresh({unit(4, kWarband, {0, 0}, 10, 10, 1.0)});
    presentation->BeginMarkerRefresh();
    // Its own Y axis points straight down, as the bars' points down the screen, so "clear" is straight up.
    const platform::Quaternion upright =
        platform::Quaternion::fromAxisAngle({1.0, 0.0, 0.0}, -platform::kPi / 2.0);
    auto& bar = markerFor(4, {0, 0}, 0.0, true, upright);
    presentation->ApplyUnitSnapshot({unit(4, kWarband, {0, 0}, 10, 10, 1.0)}, visibility, heights, nullptr,
                                    aboard);
    const platform::SkeletalMeshComponent& mesh = *presentation->FindUnitMesh(4);
    // Starts below every possible height, so the first bone replaces it. Bones are in the
    // component's space and need the world placement before their z can be compared.
    double highest = -std::numeric_limits<double>::infinity();
    for (const platform::Transform& bone : mesh.componentPose()) {
        highest = std::max(highest, mesh.worldPlacement().transformPoint(bone.location).z);
    }
    // The bar was built at the unit's feet with no rise, so the 12 units of clearance come from
    // following the mesh.
    EXPECT_NEAR(bar.instanceTransform(0)->location.z, highest + 12.0, 1e-6);
}

TEST_F(UnitMarkerFollowing, AKindWithoutItsMeshKeepsItsVisualAndTrackButDrawsNoFigure) {
    platform::AssetRegistry plain;
    platform::registerLivingUnitRigs(plain);
    const auto cube = [] { return platform::makeCubeShape(); };
    // A cube stands under the warband's mesh path, so the lookup finds an asset there that is no
    // skeletal mesh. Cylinder and cone are left out of this registry on purpose for the projectile
    // checks.
    plain.add(platform::livingUnitMeshPath(platform::livingUnitAssets()[kWarband]), cube());
    plain.add("/Engine/BasicShapes/Sphere.Sphere", platform::makeSphereShape());
    auto& bare = host->createComponent<UTavroUnitPresentationComponent>("Bare", plain);
    bare.EnsureCombatVisuals(nullptr, nullptr, nullptr, nullptr);
    bare.ApplyUnitSnapshot({unit(4, kWarband, {0, 0}), unit(5, kArcher, {1, 0}), unit(6, kCatapult, {2, 0}),
                            unit(7, kWarband, {-2, 0})},
                           visibility, heights, nullptr, aboard);
    EXPECT_FALSE(bare.HasLivingVisuals(kWarband)) << "its instanced marker stays shown";
    ASSERT_TRUE(bare.HasVisual(4));
    // An index of -1 means no slot of the mesh pool is held, while the visual itself, the track
    // and the pose still exist.
    EXPECT_EQ(bare.FindVisual(4)->PoolIndex, -1);
    EXPECT_NE(bare.GetTimeline().FindTrack(4), nullptr);
    EXPECT_TRUE(bare.GetUnitPose(4).bValid);

    // Without cylinders and cones only stones fly.
    EXPECT_EQ(bare.GetShaftProjectiles(), nullptr);
    ASSERT_NE(bare.GetStoneProjectiles(), nullptr);
    presentation_v9::PresentationAttackResolved volley = attack(30, 5, 4, {0, 0}, 8, 2);
    presentation_v9::PresentationAttackResolved stone = attack(31, 6, 7, {-2, 0}, 6, 2);
    std::vector<UTavroUnitPresentationComponent::PresentationEvent> events = {volley, stone};
    bare.ApplyUnitSnapshot({unit(4, kWarband, {0, 0}), unit(5, kArcher, {1, 0}), unit(6, kCatapult, {2, 0}),
                            unit(7, kWarband, {-2, 0})},
                           visibility, heights, &events, aboard);
    bare.TickUnitPresentation(0.45);
    // Both the archer and the catapult have attacked by now; the single instance is the catapult's
    // stone, and the volley adds nothing.
    EXPECT_EQ(bare.GetStoneProjectiles()->instanceCount(), 1u);
}

} // namespace
} // namespace tavro::saga::test
