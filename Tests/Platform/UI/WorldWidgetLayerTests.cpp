/*
 * Checks where a world widget layer lays widgets anchored to actors, by comparing their window
 * rectangles with ones worked out by hand. The camera hangs 1000 units above the origin and three
 * banners stand at the origin, so their anchors share one projected point and differ in size,
 * pivot and visibility. The pawn is possessed and the window sized first, as a controller has no
 * camera view without both.
 */
#include "UiTestSupport.h"

#include "Platform/Scene/WidgetComponent.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/WorldWidgetLayer.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/ViewCamera.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

// A camera straight above the origin, so that the origin projects to the middle of the window.
struct OverheadPawn : Pawn {
    SceneComponent& root = createComponent<SceneComponent>("Root");
    ViewCamera& camera = createComponent<ViewCamera>("Camera");
    OverheadPawn() {
        setRootComponent(&root);
        camera.attachTo(root);
        camera.setLocalOrientation(Orientation{-90, 0, 0});
    }
};

// The widget sits on the root with no offset, so the actor's location is the point that gets
// projected.
struct Banner : Actor {
    SceneComponent& root = createComponent<SceneComponent>("Root");
    WidgetComponent& anchor = createComponent<WidgetComponent>("Banner");
    Banner() {
        setRootComponent(&root);
        anchor.attachTo(root);
    }
};

TEST(WorldWidgetLayerTest, LaysEachShownAnchoredWidgetWithItsPivotOnTheProjectedPoint) {
    World world;
    auto& controller = world.spawnActor<PlayerController>();
    auto& pawn = world.spawnActor<OverheadPawn>(Transform::at({0, 0, 1000}));
    controller.possess(pawn);
    world.feedInput(InputEvent::resize(800, 600));

    auto& sized = world.spawnActor<Banner>(Transform::at({0, 0, 0}));
    auto fixed = makeWidget<Spacer>(Spacer::Arguments().size({40, 20}));
    sized.anchor.setWidget(fixed);
    sized.anchor.setDrawSize({100, 50});
    sized.anchor.setPivot({0.5, 1});

    auto& desired = world.spawnActor<Banner>(Transform::at({0, 0, 0}));
    auto own = makeWidget<Spacer>(Spacer::Arguments().size({40, 20}));
    desired.anchor.setWidget(own);
    desired.anchor.setDrawsAtDesiredSize(true);

    auto& hidden = world.spawnActor<Banner>(Transform::at({0, 0, 0}));
    auto unseen = makeWidget<Spacer>(Spacer::Arguments().size({40, 20}));
    hidden.anchor.setWidget(unseen);
    hidden.anchor.setHiddenInPlay(true);

    // At scale 2 the window's 800 by 600 pixels are 400 by 300 layout units.
    testing::HostFixture fixture({800, 600}, 2);
    fixture.host.addLayer(makeWidget<WorldWidgetLayer>(WorldWidgetLayer::Arguments().world(&world)), 0);
    // The middle is (200, 150) in layout units. Pivot (0.5, 1) puts the bottom centre of the 100
    // by 50 draw size there: left 200 - 50, top 150 - 50, then doubled into pixels.
    EXPECT_EQ(fixture.windowRectOf(*fixed), (UiRect{300, 200, 200, 100}));
    // The spacer's own 40 by 20 counts here, centred: left 200 - 20 = 180, top 150 - 10 = 140,
    // then doubled.
    EXPECT_EQ(fixture.windowRectOf(*own), (UiRect{360, 280, 80, 40}));
    EXPECT_EQ(fixture.windowRectOf(*unseen), (UiRect{}));
}

} // namespace
} // namespace tavro::platform
