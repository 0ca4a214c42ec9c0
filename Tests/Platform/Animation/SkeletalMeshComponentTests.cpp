/*
 * Checks how a skeletal mesh component turns what its animation instance plays into bone
 * transforms and skin matrices, and how it handles materials, visibility and ticking. A test
 * writes the clip, time and fade into the instance's game values, then updates the component,
 * which makes the instance copy them and evaluate a local pose that the component composes.
 * Without an update, by hand or by a world tick, the shown pose does not change. The last test
 * covers the repairs a skeletal mesh makes to its own data.
 */
#include "ThreeBoneFixture.h"

#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Animation/SkinnedMaterial.h"
#include "Platform/Scene/Material.h"
#include "Platform/World/Actor.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

// Puts one component with the three-bone mesh and a FadingInstance on an actor in a fresh world
// for each test. The two raw pointers are borrowed and own nothing.
class SkeletalMeshComponentTest : public testing::Test {
protected:
    void SetUp() override {
        Actor& actor = world.spawnActor<Actor>();
        component = &actor.createComponent<SkeletalMeshComponent>("Figure");
        actor.setRootComponent(component);
        component->setMesh(mesh);
        instance = &component->makeAnimationInstance<fixture::FadingInstance>();
    }

    // Works out the pose from the clip directly, without the component or the instance, so that
    // the tests compare two separate routes to the same result.
    Pose expectedComponentPose(const AnimationClip& clip, double time) const {
        Pose component;
        composeComponentSpace(*skeleton, clip.sample(time), component);
        return component;
    }

    std::shared_ptr<const Skeleton> skeleton = fixture::threeBoneSkeleton();
    std::shared_ptr<const SkeletalMesh> mesh = fixture::threeBoneMesh(skeleton);
    std::shared_ptr<const AnimationClip> bend = fixture::bendClip(skeleton);
    std::shared_ptr<const AnimationClip> twist = fixture::twistClip(skeleton);
    World world;
    SkeletalMeshComponent* component = nullptr;
    fixture::FadingInstance* instance = nullptr;
};

TEST_F(SkeletalMeshComponentTest, ThePoseFollowsTheInstanceOnlyWhenUpdated) {
    // A new mesh stands in its reference pose, its skin matrices all identity.
    ASSERT_EQ(component->skinMatrices().size(), 3u);
    for (const Matrix4& matrix : component->skinMatrices()) {
        EXPECT_TRUE(matrix.transformPoint({3, 4, 5}).nearlyEquals({3, 4, 5}, 1e-9));
    }
    // The values are, in order, the clip, its time, the clip faded from, that clip's time and the
    // weight. Writing them alone must change nothing: Lower still stands at its reference height
    // of 20 and no copy has been made.
    instance->game = {bend, 1.0, nullptr, 0, 1};
    EXPECT_TRUE(component->componentPose()[2].location.nearlyEquals({0, 0, 20}, 1e-9));
    EXPECT_EQ(instance->copies, 0);

    // One update means one copy, and the time passed in reaches the instance unchanged.
    component->updateAnimationNow(0.25);
    EXPECT_EQ(instance->copies, 1);
    EXPECT_EQ(instance->lastDelta, 0.25);
    const Pose expected = expectedComponentPose(*bend, 1.0);
    for (std::size_t bone = 0; bone < 3; ++bone) {
        EXPECT_TRUE(component->componentPose()[bone].nearlyEquals(expected[bone], 1e-9)) << bone;
    }
    // A vertex of the top bone's triangle goes where the bone took it.
    const Vector3 tip = component->skinMatrices()[2].transformPoint({0, 0, 28});
    EXPECT_TRUE(tip.nearlyEquals(expected[2].transformPoint({0, 0, 8}), 1e-9));
}

// The clip faded from is the first pose of the blend: weight 0 shows bend at 2 s and weight 1
// shows twist at 1 s. At weight 1 the instance skips the blend altogether, and the result must
// still be the same.
TEST_F(SkeletalMeshComponentTest, ACrossFadeWeighsTheTwoClipsAsTheInstanceSays) {
    for (double weight : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(weight);
        instance->game = {twist, 1.0, bend, 2.0, weight};
        component->updateAnimationNow();
        Pose blended;
        blendPoses(bend->sample(2.0), twist->sample(1.0), weight, blended);
        Pose expected;
        composeComponentSpace(*skeleton, blended, expected);
        for (std::size_t bone = 0; bone < 3; ++bone) {
            EXPECT_TRUE(component->componentPose()[bone].nearlyEquals(expected[bone], 1e-9)) << bone;
        }
    }
}

TEST_F(SkeletalMeshComponentTest, WithoutAnInstanceOrAClipTheReferencePoseShows) {
    instance->game = {bend, 2.0, nullptr, 0, 1};
    component->updateAnimationNow();
    component->setAnimationInstance(nullptr);
    // Bend at 2 s leaves Lower at z 10, so a pose kept from the update before would fail the check
    // for 20.
    component->updateAnimationNow();
    EXPECT_TRUE(component->componentPose()[2].location.nearlyEquals({0, 0, 20}, 1e-9));
    // An instance that writes nothing shows the reference too.
    component->makeAnimationInstance<AnimationInstance>();
    component->updateAnimationNow();
    EXPECT_TRUE(component->componentPose()[0].location.nearlyEquals({0, 0, 0}, 1e-9));
}

TEST_F(SkeletalMeshComponentTest, BonesAreFoundInTheWorldThroughTheComponentsPlace) {
    instance->game = {bend, 1.0, nullptr, 0, 1};
    component->updateAnimationNow();
    // Scale comes first, then rotation, then location: (-5, 0, 10) doubles to (-10, 0, 20), yaw 90
    // turns that to (0, -10, 20), and the move ends at (100, 190, 25).
    component->setWorldPlacement(Transform::at({100, 200, 5}, {0, 90, 0}, {2, 2, 2}));
    // In the mesh's space Lower stands at (-5, 0, 10); turned a quarter, doubled and moved.
    const std::optional<Vector3> lower = component->boneWorldPosition("Lower");
    ASSERT_TRUE(lower);
    EXPECT_TRUE(lower->nearlyEquals({100, 200 - 10, 25}, 1e-9));
    EXPECT_FALSE(component->boneWorldPosition("Elbow"));
    EXPECT_FALSE(component->boneWorldTransform("Elbow"));
    // A component without a mesh has no bones.
    component->setMesh(nullptr);
    component->updateAnimationNow();
    EXPECT_FALSE(component->boneWorldPosition("Lower"));
    EXPECT_TRUE(component->skinMatrices().empty());
}

// The fixture's mesh is built with an empty slot list, yet its section uses slot 0, so one slot
// exists and shows the shared skinned material. A dynamic material becomes a child of that one and
// takes its place in the slot, so a colour set on it stays with this component.
TEST_F(SkeletalMeshComponentTest, EachSlotGetsADynamicMaterialOfItsOwn) {
    EXPECT_EQ(component->materialSlotCount(), 1u);
    EXPECT_EQ(component->material(0), skinnedMaterial());
    const std::shared_ptr<Material> team = component->createDynamicMaterial(0);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->parent(), skinnedMaterial().get());
    EXPECT_TRUE(team->setVector("TeamColor", {0.8f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(component->material(0), team);
    EXPECT_EQ(component->material(0)->vector("TeamColor").r, 0.8f);
    // The shared material is untouched.
    EXPECT_EQ(skinnedMaterial()->vector("TeamColor").r, 1.0f);
    // Slot 1 is past the mesh's one slot, so there is nothing to make a material for.
    EXPECT_EQ(component->createDynamicMaterial(1), nullptr);
}

// The second argument of setVisibility carries the change down to attached children, in both
// directions, so the marker has to be attached before the first call.
TEST_F(SkeletalMeshComponentTest, HidingTakesTheChildrenAlong) {
    Actor& actor = *component->owner();
    SceneComponent& marker = actor.createComponent<SceneComponent>("Marker");
    ASSERT_TRUE(marker.attachTo(*component));
    component->setVisibility(false, true);
    EXPECT_FALSE(component->isShown());
    EXPECT_FALSE(marker.isShown());
    component->setVisibility(true, true);
    EXPECT_TRUE(marker.isShown());
}

// With ticking on, the world's tick takes the place of updateAnimationNow: one tick gives one copy
// and passes on the frame's 0.5 s.
TEST_F(SkeletalMeshComponentTest, ATickingComponentUpdatesItselfEachFrame) {
    instance->game = {bend, 1.0, nullptr, 0, 1};
    component->setTickEnabled(true);
    world.beginPlay();
    world.tick(0.5);
    EXPECT_EQ(instance->copies, 1);
    EXPECT_EQ(instance->lastDelta, 0.5);
}

// The first vertex has no weight at all and is bound fully to bone 0. The second has weights
// summing to 4, so its 2 becomes 0.5. The section's second triangle names vertex 7 of three and is
// dropped, which leaves one triangle.
TEST(SkeletalMesh, WeightsAndTrianglesAreMadeSound) {
    auto skeleton = fixture::threeBoneSkeleton();
    std::vector<SkinnedVertex> vertices(3);
    vertices[0].weights = {0, 0, 0, 0};
    vertices[1].bones = {1, 2, 9, 0};
    vertices[1].weights = {1, 1, 2, 0};
    vertices[2].position = {0, 0, 30};
    SkinnedSection section{0, {0, 1, 2, 0, 1, 7}};
    const SkeletalMesh mesh("Sound", skeleton, vertices, {section}, {});
    EXPECT_EQ(mesh.vertices()[0].weights, (std::array<float, 4>{1, 0, 0, 0}));
    // The bone past the skeleton falls back to bone 0; the weights sum to one.
    EXPECT_EQ(mesh.vertices()[1].bones[2], 0);
    EXPECT_FLOAT_EQ(mesh.vertices()[1].weights[2], 0.5f);
    EXPECT_EQ(mesh.triangleCount(), 1u);
    // No slots were passed in, but the section refers to slot 0, so the mesh makes one for it.
    EXPECT_EQ(mesh.materialSlots().size(), 1u);
    EXPECT_TRUE(mesh.bounds().valid);
    EXPECT_EQ(mesh.bounds().max.z, 30);
}

} // namespace
} // namespace tavro::platform
