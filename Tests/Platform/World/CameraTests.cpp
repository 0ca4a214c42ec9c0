/*
 * Checks the camera chain from the boom that places a camera, through the view that turns world
 * points into pixels and back, to the controller that joins the pawn's camera with the window's
 * size and pointer. Projection is tested against pixels worked out by hand, and deprojection by
 * how far the returned ray passes from the point that was projected. Calls that lack a viewport, a
 * pawn or a pointer must give an empty optional and not a made-up value.
 */
#include "Platform/World/CameraBoom.h"
#include "Platform/World/CameraView.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/ViewCamera.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavro::platform {
namespace {

void expectNear(const Vector3& actual, const Vector3& expected, double tolerance = 1e-6) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The chain is root, boom, camera. The camera gets no rotation of its own, so what it looks at
// follows from the boom's length and orientation alone.
struct BoomPawn : Pawn {
    SceneComponent& root = createComponent<SceneComponent>("Root");
    CameraBoom& boom = createComponent<CameraBoom>("Boom");
    ViewCamera& camera = createComponent<ViewCamera>("Camera");

    BoomPawn() {
        setRootComponent(&root);
        boom.attachTo(root);
        boom.setLength(3600);
        boom.setLocalOrientation(Orientation{-58, -35, 0});
        camera.attachTo(boom);
        camera.setFieldOfViewDegrees(42);
    }
};

// Straight down from 1000 units, a right angle across, on an 800 by 600 viewport.
CameraView lookingDown() {
    CameraView view;
    view.location = {0, 0, 1000};
    view.rotation = Orientation{-90, 0, 0}.toQuaternion();
    view.fieldOfViewDegrees = 90;
    view.viewport = {800, 600};
    return view;
}

// Takes away the part of the offset that runs along the ray and measures what is left. This holds
// just for a unit direction, and it measures to the whole line, so a point behind the origin also
// counts as near.
double distanceToRay(const Vector3& point, const Ray& ray) {
    const Vector3 offset = point - ray.origin;
    return (offset - ray.direction * offset.dot(ray.direction)).length();
}

TEST(CameraBoom, HoldsTheCameraAtItsFarEndLookingAlongIt) {
    World world;
    BoomPawn& pawn = world.spawnActor<BoomPawn>(Transform::at({100, 200, 0}));
    // The camera sits at the pawn's place minus forward times 3600. For x, forward is cos 58 * cos
    // 35 = 0.434, so 100 - 1562.7 = -1462.7.
    expectNear(pawn.camera.worldPosition(), {-1462.7040149770935, 1294.21713127754, 3052.9731461631336});
    EXPECT_TRUE(pawn.camera.worldOrientation().nearlyEquals({-58, -35, 0}, 1e-9));
    // A new length must show in the camera's place at once, without a world tick in between.
    pawn.boom.setLength(1200);
    expectNear(pawn.camera.worldPosition(), Vector3{100, 200, 0} - Orientation{-58, -35, 0}.forward() * 1200);
}

TEST(CameraView, ProjectsKnownPointsToTheirPixels) {
    const CameraView view = lookingDown();
    struct Case {
        Vector3 world;
        Vector2 screen;
    };
    // Looking down with yaw 0, world +X is screen up and world +Y screen right.
    const Case cases[] = {
        {{0, 0, 0}, {400, 300}},
        {{0, 500, 0}, {600, 300}},
        {{500, 0, 0}, {400, 100}},
        {{-375, -1000, 0}, {0, 450}},
    };
    // Ninety degrees across 800 pixels makes the focal length 400 pixels, so at depth 1000 a point
    // 500 units to the side lands 400 * 500 / 1000 = 200 pixels from the middle. The last case
    // gives 400 - 400 = 0 and 300 + 150 = 450, the left edge of the window.
    for (const Case& c : cases) {
        const auto screen = view.project(c.world);
        ASSERT_TRUE(screen.has_value());
        EXPECT_NEAR(screen->x, c.screen.x, 1e-9);
        EXPECT_NEAR(screen->y, c.screen.y, 1e-9);
        const auto ray = view.deproject(c.screen);
        ASSERT_TRUE(ray.has_value());
        EXPECT_NEAR(ray->direction.length(), 1.0, 1e-12);
        EXPECT_LT(distanceToRay(c.world, *ray), 1e-6);
        // The distance check would accept a ray pointing backwards, so the direction is also
        // tested to go down into the scene.
        EXPECT_GT(ray->direction.dot({0, 0, -1}), 0.0);
    }
    // This point is 1000 units behind the camera. Dividing by its depth would give a mirrored
    // pixel, so the answer must be empty.
    EXPECT_FALSE(view.project({0, 0, 2000}).has_value());
    // A field of view past its widest is held there, so the picture stays finite.
    CameraView flat = view;
    // Half of 180 degrees has no finite tangent, so without the limit the scale across the picture
    // would break down.
    flat.fieldOfViewDegrees = 180;
    CameraView widest = view;
    widest.fieldOfViewDegrees = CameraView::kWidestFieldOfView;
    EXPECT_EQ(flat.projectionMatrix().at(0, 0), widest.projectionMatrix().at(0, 0));
    EXPECT_TRUE(std::isfinite(flat.project({0, 500, 0})->x));
    CameraView empty = view;
    // A viewport without width has no aspect ratio, so both directions must answer with nothing.
    empty.viewport = {0, 600};
    EXPECT_FALSE(empty.project({0, 0, 0}).has_value());
    EXPECT_FALSE(empty.deproject({1, 1}).has_value());
}

// View space has x to the right, y up and the scene along negative z. With this camera, world +Y
// becomes view x and world +X becomes view y, which the third and fourth points check one axis at
// a time.
TEST(CameraView, TheViewMatrixPutsTheCameraAtTheOriginLookingDownMinusZ) {
    const CameraView view = lookingDown();
    const Matrix4 matrix = view.viewMatrix();
    expectNear(matrix.transformPoint({0, 0, 1000}), {0, 0, 0});
    expectNear(matrix.transformPoint({0, 0, 0}), {0, 0, -1000});
    expectNear(matrix.transformPoint({0, 30, 1000}), {30, 0, 0});
    expectNear(matrix.transformPoint({40, 0, 1000}), {0, 40, 0});
    // Depth: -1 at the near plane, 1 at the far one.
    expectNear(view.viewProjectionMatrix().transformPoint({0, 0, 1000 - view.nearPlane}), {0, 0, -1}, 1e-9);
    // The tolerance is wider than at the near plane, as the numbers that cancel out here are
    // larger.
    expectNear(view.viewProjectionMatrix().transformPoint({0, 0, 1000 - view.farPlane}), {0, 0, 1}, 1e-6);
}

// A pixel fixes a ray and not a depth, so the way back is checked by the ray passing through the
// point. The points lie on the ground, above it and below it, seen by a tilted camera.
TEST(CameraView, DeprojectingAProjectedPointFindsThePointAgain) {
    World world;
    BoomPawn& pawn = world.spawnActor<BoomPawn>(Transform::at({4000, -2500, 0}));
    const CameraView view = pawn.camera.view({1280, 720});
    const Vector3 points[] = {
        {4000, -2500, 0}, {4800, -2100, 0}, {3100, -3300, 0}, {4000, -2500, 400}, {3900, -2000, -60}};
    for (const Vector3& point : points) {
        const auto screen = view.project(point);
        ASSERT_TRUE(screen.has_value());
        const auto ray = view.deproject(*screen);
        ASSERT_TRUE(ray.has_value());
        EXPECT_LT(distanceToRay(point, *ray), 1e-6) << point.x << " " << point.y << " " << point.z;
    }
    // The pawn's own place is at the middle of the screen: the boom looks at it.
    const auto middle = view.project({4000, -2500, 0});
    EXPECT_NEAR(middle->x, 640, 1e-6);
    EXPECT_NEAR(middle->y, 360, 1e-6);
}

// Adds what the controller needs step by step: a pawn with a camera, then a window size, then a
// pointer. Before each step the call that depends on it must still be empty.
TEST(PlayerController, SeesThroughThePawnsCameraAndTheViewportsMouse) {
    World world;
    auto& controller = world.spawnActor<PlayerController>();
    EXPECT_FALSE(controller.cameraView().has_value());
    auto& pawn = world.spawnActor<BoomPawn>(Transform::at({0, 0, 0}));
    controller.possess(pawn);
    // The pawn has a camera now, but no resize has been fed, so there is no viewport to build a
    // view for.
    EXPECT_FALSE(controller.cameraView().has_value());
    world.feedInput(InputEvent::resize(1280, 720));
    EXPECT_EQ(controller.viewportSize(), (ViewportSize{1280, 720}));
    EXPECT_FALSE(controller.rayUnderPointer().has_value());

    world.feedInput(InputEvent::mouseMove({640, 360}));
    ASSERT_EQ(controller.mousePosition(), (Vector2{640, 360}));
    const auto ray = controller.rayUnderPointer();
    ASSERT_TRUE(ray.has_value());
    // Through the middle: along the camera's forward, down onto the pawn.
    expectNear(ray->direction, Orientation{-58, -35, 0}.forward(), 1e-9);
    EXPECT_LT(distanceToRay({0, 0, 0}, *ray), 1e-6);
    const auto screen = controller.pixelOf({0, 0, 0});
    ASSERT_TRUE(screen.has_value());
    EXPECT_NEAR(screen->x, 640, 1e-6);

    // Leaving the window clears the position. A last known place would otherwise go on giving rays
    // for a pointer that is gone.
    world.feedInput(InputEvent::mouseLeave());
    EXPECT_FALSE(controller.mousePosition().has_value());
}

} // namespace
} // namespace tavro::platform
