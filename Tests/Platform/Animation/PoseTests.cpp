/*
 * Checks the path from keyed tracks to posed bones: a clip is sampled into local transforms, two
 * such poses may be blended, and the result is composed down the parent chain into component
 * space. The three-bone fixture keeps the numbers small enough to work out by hand, with bones 10
 * apart along Z. The whole-pose and single-bone routes must agree wherever both exist. The last
 * tests pin down what happens to names, indices, tracks and parents that do not exist.
 */
#include "ThreeBoneFixture.h"

#include "Platform/Animation/Pose.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavro::platform {
namespace {

// Used for lengths and scales. Angles are allowed 1e-6 degrees instead, since they are read back
// from a quaternion.
constexpr double kTolerance = 1e-9;

double yawOf(const Transform& transform) {
    return transform.rotation.toOrientation().yaw;
}
double pitchOf(const Transform& transform) {
    return transform.rotation.toOrientation().pitch;
}

class ThreeBonePose : public testing::Test {
protected:
    std::shared_ptr<const Skeleton> skeleton = fixture::threeBoneSkeleton();
    std::shared_ptr<const AnimationClip> bend = fixture::bendClip(skeleton);
    std::shared_ptr<const AnimationClip> twist = fixture::twistClip(skeleton);
};

// The fixture lists the root's keys latest first, so correct values here also show that the order
// in which keys are given does not matter. At 0.5 s the root is a quarter of the way through its 2
// s slide, 10 * 0.25 = 2.5, while Upper is half way to its 1 s key, 45 degrees.
TEST_F(ThreeBonePose, SamplingFollowsTheKeysAtAndBetweenTheirTimesAndHoldsPastTheEnds) {
    struct Case {
        double time;
        double rootX;
        double upperPitch;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0.5, 2.5, 45},
        {1, 5, 90},
        {1.5, 7.5, 90},
        {2, 10, 90},
        // Outside the clip: its ends.
        {-1, 0, 0},
        {3, 10, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const Pose pose = bend->sample(c.time);
        ASSERT_EQ(pose.size(), 3u);
        EXPECT_TRUE(pose[0].location.nearlyEquals({c.rootX, 0, 0}, kTolerance));
        EXPECT_NEAR(pitchOf(pose[1]), c.upperPitch, 1e-6);
        // Upper has rotation keys but no translation keys, so its offset of 10 comes from the
        // reference: a missing channel falls back by itself, not the whole bone.
        EXPECT_TRUE(pose[1].location.nearlyEquals({0, 0, 10}, kTolerance));
        // A bone without keys keeps its reference.
        EXPECT_TRUE(pose[2].nearlyEquals(skeleton->bone(2).reference, kTolerance));
        EXPECT_TRUE(bend->sampleBone(1, c.time).nearlyEquals(pose[1], kTolerance));
    }
    const Pose halfTwist = twist->sample(0.5);
    EXPECT_NEAR(yawOf(halfTwist[1]), 45, 1e-6);
    EXPECT_TRUE(halfTwist[1].scale.nearlyEquals({1.5, 1.5, 1.5}, kTolerance));
}

// A weight outside 0 to 1 is clamped: -0.5 gives the first pose and 1.5 the second, with no
// extrapolation.
TEST_F(ThreeBonePose, BlendingWeighsTheSecondPoseByTheWeight) {
    const Pose from = bend->sample(0);
    const Pose to = twist->sample(1);
    struct Case {
        double weight;
        double rootX;
        double upperYaw;
        double upperScale;
    };
    // From: root at x 0, Upper unturned; to: root at rest, Upper at yaw 90 and twice its size.
    const Case cases[] = {{0, 0, 0, 1}, {0.5, 0, 45, 1.5}, {1, 0, 90, 2}, {-0.5, 0, 0, 1}, {1.5, 0, 90, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        Pose out;
        blendPoses(from, to, c.weight, out);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_NEAR(out[0].location.x, c.rootX, kTolerance);
        EXPECT_NEAR(yawOf(out[1]), c.upperYaw, 1e-6);
        EXPECT_NEAR(out[1].scale.x, c.upperScale, kTolerance);
    }
    // Locations run straight: half way from the bend's end to its start.
    Pose middle;
    // The root runs from x 10 to x 0 and Upper from pitch 90 to 0, so the middle is 5 and 45.
    blendPoses(bend->sample(2), bend->sample(0), 0.5, middle);
    EXPECT_NEAR(middle[0].location.x, 5, kTolerance);
    EXPECT_NEAR(pitchOf(middle[1]), 45, 1e-6);
}

// From yaw 170 to -170 the short way is 20 degrees through 180, not 340 back through 0. Half way
// is 180, which may be read back as -180, hence the absolute value; a quarter of the way is 175.
TEST_F(ThreeBonePose, RotationsBlendAlongTheShorterArc) {
    const Quaternion a = Orientation{0, 170, 0}.toQuaternion();
    const Quaternion b = Orientation{0, -170, 0}.toQuaternion();
    EXPECT_NEAR(std::abs(slerp(a, b, 0.5).toOrientation().yaw), 180, 1e-6);
    EXPECT_NEAR(slerp(a, b, 0.25).toOrientation().yaw, 175, 1e-6);
    // Nearly equal rotations still come out unit length.
    const Quaternion near = Orientation{0, 170.0001, 0}.toQuaternion();
    // The usual slerp formula divides by the sine of the angle between the rotations, which is
    // almost zero here and would spoil the length without special handling.
    const Quaternion mixed = slerp(a, near, 0.5);
    EXPECT_NEAR(mixed.x * mixed.x + mixed.y * mixed.y + mixed.z * mixed.z + mixed.w * mixed.w, 1, 1e-12);
}

TEST_F(ThreeBonePose, WithoutAClipEveryBoneStandsAtItsReference) {
    const Pose reference = referencePose(*skeleton);
    ASSERT_EQ(reference.size(), 3u);
    Pose component;
    composeComponentSpace(*skeleton, reference, component);
    EXPECT_TRUE(component[0].location.nearlyEquals({0, 0, 0}, kTolerance));
    EXPECT_TRUE(component[1].location.nearlyEquals({0, 0, 10}, kTolerance));
    EXPECT_TRUE(component[2].location.nearlyEquals({0, 0, 20}, kTolerance));
    // A short local pose is filled from the reference.
    Pose shortPose{Transform::at({1, 0, 0})};
    // The one given transform moves the root to x 1; Upper and Lower are taken from the skeleton
    // and still follow it, which puts Lower at (1, 0, 20).
    composeComponentSpace(*skeleton, shortPose, component);
    EXPECT_TRUE(component[2].location.nearlyEquals({1, 0, 20}, kTolerance));
}

TEST_F(ThreeBonePose, OneBoneComposesAlongItsTwoParents) {
    // At 1 s the root stands at x 5 and Upper is pitched up 90 degrees: what was above it now lies behind.
    const Pose local = bend->sample(1);
    Pose component;
    composeComponentSpace(*skeleton, local, component);
    // The root gives x 5. Upper's own offset still points up and gives z 10, while Lower's offset
    // is turned by Upper's pitch and gives -10 along X.
    const Vector3 expected{5 - 10, 0, 10};
    EXPECT_TRUE(component[2].location.nearlyEquals(expected, 1e-9));
    EXPECT_NEAR(pitchOf(component[2]), 90, 1e-6);
    // Composing a single bone walks its parents by itself, so it has to match the pose composed as
    // a whole.
    EXPECT_TRUE(boneComponentTransform(*skeleton, local, 2).nearlyEquals(component[2], 1e-9));
    const std::optional<Transform> sampled = bend->boneComponentTransform("Lower", 1);
    ASSERT_TRUE(sampled);
    EXPECT_TRUE(sampled->nearlyEquals(component[2], 1e-9));
    // Scale carries down the chain too.
    const std::optional<Transform> grown = twist->boneComponentTransform("Lower", 1);
    ASSERT_TRUE(grown);
    // Upper stands at z 10 and its scale of 2 stretches Lower's offset from 10 to 20, which makes
    // 30. The yaw turns about Z and leaves that height alone.
    EXPECT_TRUE(grown->location.nearlyEquals({0, 0, 30}, 1e-9));
}

// Absence is told differently by each query: an unknown name gives an empty optional, a bone
// without keys a null track, and an index past the skeleton the identity transform.
TEST_F(ThreeBonePose, AMissingBoneAnswersNone) {
    EXPECT_FALSE(skeleton->findBone("Elbow"));
    EXPECT_EQ(skeleton->findBone("Lower"), 2);
    EXPECT_FALSE(bend->boneComponentTransform("Elbow", 1));
    EXPECT_EQ(bend->trackOf(2), nullptr);
    EXPECT_TRUE(boneComponentTransform(*skeleton, referencePose(*skeleton), 7)
                    .nearlyEquals(Transform::identity(), 0));
}

TEST(Skeleton, APartOfAClipOrASkeletonThatIsNotThereIsLeftOut) {
    auto skeleton = std::make_shared<Skeleton>();
    // A parent that does not exist yet makes a root, so parents always come first.
    EXPECT_EQ(skeleton->addBone("Root", 4, Transform::identity()), 0);
    EXPECT_EQ(skeleton->bone(0).parent, kNoBone);
    BoneTrack stray;
    stray.bone = 3;
    stray.translations = {{0, {1, 1, 1}}};
    BoneTrack twice;
    twice.bone = 0;
    twice.translations = {{0, {2, 0, 0}}};
    // Of the three tracks one remains: bone 3 is not in this one-bone skeleton, and the second
    // track for bone 0 is a duplicate. The negative length becomes 0.
    const AnimationClip clip("Stray", skeleton, -1, {stray, twice, twice});
    EXPECT_EQ(clip.tracks().size(), 1u);
    EXPECT_EQ(clip.playLength(), 0);
    // Sampling at 5 s, past a clip of zero length, still gives the value of its single key.
    EXPECT_TRUE(clip.sample(5)[0].location.nearlyEquals({2, 0, 0}, 0));
}

} // namespace
} // namespace tavro::platform
