/*
 * Checks how placement, attachment and display flags travel through an actor's component tree, and
 * how light actors expose their values. Rig supplies a three-link chain, root to arm to hand,
 * built and attached in its constructor. Placement tests spawn it at a known transform, change one
 * link, then compare world results further down the chain with hand-computed numbers.
 */
#include "Platform/World/Actor.h"
#include "Platform/World/Lights.h"
#include "Platform/World/SceneComponent.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

// Compares each axis on its own with an absolute tolerance, because rotating by 90 degrees in
// floating point leaves tiny remainders where the exact answer is zero.
void expectNear(const Vector3& actual, const Vector3& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Rig : Actor {
    // These initialisers run in declaration order before the constructor body, so all three
    // components exist when the body links them.
    SceneComponent& root = createComponent<SceneComponent>("Root");
    SceneComponent& arm = createComponent<SceneComponent>("Arm");
    SceneComponent& hand = createComponent<SceneComponent>("Hand");

    Rig() {
        setRootComponent(&root);
        arm.attachTo(root);
        hand.attachTo(arm);
    }
};

TEST(SceneComponent, WorldTransformsFollowTheChainOfParents) {
    World world;
    Rig& rig = world.spawnActor<Rig>(Transform::at({1000, 0, 0}, {0, 90, 0}));
    rig.arm.setLocalPosition({100, 0, 0});
    rig.arm.setLocalScale({2, 2, 2});
    rig.hand.setLocalPosition({0, 0, 10});
    rig.hand.setLocalOrientation(Orientation{-30, 0, 0});

    // The rig faces +Y: the arm sits 100 along +Y, the hand 20 above it (the arm doubles it).
    expectNear(rig.arm.worldPosition(), {1000, 100, 0});
    expectNear(rig.hand.worldPosition(), {1000, 100, 20});
    // The hand's own pitch of -30 combines with the yaw of 90 inherited from the rig.
    EXPECT_TRUE(rig.hand.worldOrientation().nearlyEquals({-30, 90, 0}, 1e-9));
    expectNear(rig.hand.worldScale(), {2, 2, 2});

    rig.shiftBy({5, 5, 0});
    expectNear(rig.hand.worldPosition(), {1005, 105, 20});
    // Placing a child in world space changes that child alone: the arm stays at (1005, 105, 0).
    rig.hand.setWorldPosition({0, 0, 0});
    expectNear(rig.hand.worldPosition(), {0, 0, 0});
    expectNear(rig.arm.worldPosition(), {1005, 105, 0});
    EXPECT_EQ(rig.root.children(), std::vector<SceneComponent*>{&rig.arm});
}

TEST(SceneComponent, AttachingKeepsTheRelativeOrTheWorldTransformAndRefusesCycles) {
    World world;
    Rig& rig = world.spawnActor<Rig>(Transform::at({50, 0, 0}));
    auto& loose = rig.createComponent<SceneComponent>("Loose");
    loose.setLocalPosition({0, 10, 0});

    // The parent stands at x = 50, so holding the world position at x = 0 forces the local x to
    // -50.
    ASSERT_TRUE(loose.attachTo(rig.root, AttachRule::KeepWorldPlacement));
    expectNear(loose.worldPosition(), {0, 10, 0});
    expectNear(loose.localPosition(), {-50, 10, 0});
    // The local offset of -50 now counts from the hand, also at x = 50, which lands on x = 0
    // again.
    ASSERT_TRUE(loose.attachTo(rig.hand, AttachRule::KeepLocal));
    expectNear(loose.worldPosition(), {-50 + 50, 10, 0});
    EXPECT_TRUE(rig.root.children().size() == 1 && rig.hand.children().back() == &loose);

    // The root is already an ancestor of the hand, so this link would close a loop. A refused
    // attach leaves the parent as it was.
    EXPECT_FALSE(rig.root.attachTo(rig.hand));
    EXPECT_FALSE(rig.hand.attachTo(rig.hand));
    EXPECT_EQ(rig.root.parent(), nullptr);

    // Detaching keeps the world position; keeping the local one would have moved it to x = -50.
    loose.detach();
    EXPECT_EQ(loose.parent(), nullptr);
    expectNear(loose.worldPosition(), {0, 10, 0});
    EXPECT_TRUE(rig.hand.children().empty());
}

TEST(SceneComponent, VisibilityAndHiddenInPlayAreSeparateAndPropagateOnRequest) {
    Rig rig;
    rig.root.setVisibility(false);
    EXPECT_FALSE(rig.root.isShown());
    EXPECT_TRUE(rig.arm.isShown());
    // The root is already invisible, yet the call must still reach its descendants.
    rig.root.setVisibility(false, true);
    EXPECT_FALSE(rig.hand.isVisible());
    rig.root.setVisibility(true, true);
    rig.arm.setHiddenInPlay(true, true);
    EXPECT_TRUE(rig.arm.isVisible());
    EXPECT_FALSE(rig.arm.isShown());
    EXPECT_TRUE(rig.hand.isHiddenInPlay());
    EXPECT_TRUE(rig.root.isShown());
}

TEST(Actor, WithoutARootItSitsAtTheOriginAndRefusesMoves) {
    World world;
    // With no root component nothing holds the spawn transform, so (10, 20, 30) is dropped.
    Actor& bare = world.spawnActor<Actor>(Transform::at({10, 20, 30}));
    EXPECT_FALSE(bare.setWorldPosition({1, 2, 3}));
    EXPECT_FALSE(bare.shiftBy({1, 2, 3}));
    expectNear(bare.worldPosition(), {0, 0, 0});
}

TEST(Lights, TheirValuesAreRecordsAndTheirActorsAimThem) {
    World world;
    SunActor& sun = world.spawnActor<SunActor>(Transform::identity());
    sun.setWorldOrientation({-90, 0, 0});
    sun.light().values().intensity = 3.6f;
    world.spawnActor<SkyActor>().light().values().source = SkySource::CubeTexture;

    expectNear(sun.light().forwardAxis(), {0, 0, -1});
    const auto suns = world.componentsOfType<SunlightComponent>();
    ASSERT_EQ(suns.size(), 1u);
    EXPECT_FLOAT_EQ(suns[0]->values().intensity, 3.6f);
    const auto skies = world.componentsOfType<SkyAmbienceComponent>();
    ASSERT_EQ(skies.size(), 1u);
    EXPECT_EQ(skies[0]->values().source, SkySource::CubeTexture);
}

} // namespace
} // namespace tavro::platform
