// The default campaign as the game starts it: after a move order the party walks to its new hex on screen.
#include "MapViewStage.h"

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavro::saga {
namespace {

// Submits one step for the default campaign's first party and renders the map twice, once while
// the figure is between hexes and once after it has settled. The pictures are then compared at
// both spots. The order matters: the session must accept the move before the controller refresh
// starts the animation, and world ticks then carry the figure along.
constexpr int kClearChange = 20;
constexpr int kSearch = 3;

// The point is projected at the time of the call, so both pictures must have been taken with the
// view the controller still has.
bool differsNear(const testing::FMapViewStage& stage, const platform::Texture& a, const platform::Texture& b,
                 const platform::Vector3& point) {
    const std::optional<platform::Vector2> screen = stage.controller->pixelOf(point);
    // The margin keeps the whole 7 by 7 square inside the picture: at x = 2 the leftmost sample
    // would be -1, which the unsigned casts below would turn into a huge index.
    if (!screen || screen->x < kSearch || screen->y < kSearch ||
        screen->x >= testing::kMapPictureWidth - kSearch ||
        screen->y >= testing::kMapPictureHeight - kSearch) {
        return false;
    }
    for (int dy = -kSearch; dy <= kSearch; ++dy) {
        for (int dx = -kSearch; dx <= kSearch; ++dx) {
            const auto x = static_cast<std::uint32_t>(screen->x + dx);
            const auto y = static_cast<std::uint32_t>(screen->y + dy);
            for (std::size_t channel = 0; channel < 3; ++channel) {
                if (std::abs(int(a.pixel(x, y)[channel]) - int(b.pixel(x, y)[channel])) > kClearChange) {
                    return true;
                }
            }
        }
    }
    return false;
}

TEST(LivingUnitMapPicture, AfterAMoveThePartyWalksToItsNewHexOnScreen) {
    testing::FMapPictureRig rig;
    rig.open();
    ASSERT_NE(rig.target, nullptr);
    testing::FMapViewStage stage;
    ASSERT_NE(stage.map, nullptr);
    const UTavroUnitPresentationComponent& units = *stage.map->LivingUnitPresentation;
    FTavroCampaignSession& session = *stage.controller->GetCampaignSession();
    ASSERT_FALSE(session.GetPresentation().explorers.empty());
    // Copied, because the id and the starting hex are still needed after a command has replaced
    // the presentation.
    const presentation_v9::PresentationExplorer party = session.GetPresentation().explorers.front();
    stage.map->HideFocusGlow();
    HexCoord destination = party.location;
    for (HexCoord offset : HexNeighbourOffsets) {
        const HexCoord next{party.location.q + offset.q, party.location.r + offset.r};
        // The session decides which neighbour can be entered. The loop stops at the first accepted
        // move, since another one would leave destination out of step with the party.
        if (session.Submit(tavro::MoveExplorerPayload{party.id, next})) {
            destination = next;
            break;
        }
    }
    ASSERT_NE(destination, party.location) << "the party can step somewhere";
    stage.controller->RefreshPresentation(false);
    ASSERT_TRUE(units.IsAnimating());

    const double start = units.GetTimeline().GetClock();
    while (units.GetTimeline().GetClock() < start + 0.22) {
        stage.world.tick(1.0 / 60.0);
    }
    const FTavroUnitPose midway = units.GetUnitPose(party.id);
    EXPECT_EQ(midway.State, kUnitStateWalk);
    const MapPlaneVector from = HexCentreOnPlane(party.location);
    const MapPlaneVector to = HexCentreOnPlane(destination);
    // Share of the step already covered, by projecting the travelled vector onto the step: from
    // (0,0) to (10,0), a figure at (4,1) gives 40 / 100 = 0.4. The divisor is not zero because the
    // two hexes differ.
    const double along = ((midway.Transform.location.x - from.x) * (to.x - from.x) +
                          (midway.Transform.location.y - from.y) * (to.y - from.y)) /
                         ((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
    EXPECT_GT(along, 0.2);
    EXPECT_LT(along, 0.8);
    const platform::Vector3 figureMidway = midway.Transform.location + platform::Vector3{0.0, 0.0, 25.0};
    const auto walking = rig.render(stage, "LivingUnits_PartyWalking.png");
    ASSERT_NE(walking, nullptr);

    stage.settle();
    EXPECT_FALSE(units.IsAnimating());
    const platform::Vector3 figureThere =
        units.FindUnitMesh(party.id)->worldPosition() + platform::Vector3{0.0, 0.0, 25.0};
    const auto arrived = rig.render(stage, "LivingUnits_PartyArrived.png");
    ASSERT_NE(arrived, nullptr);
    // The figure should be at the midway point in the first picture only, and at the new hex in
    // the second only.
    EXPECT_TRUE(differsNear(stage, *walking, *arrived, figureMidway)) << "the party was on its way";
    EXPECT_TRUE(differsNear(stage, *walking, *arrived, figureThere)) << "and stands at its new hex";
}

} // namespace
} // namespace tavro::saga
