#pragma once

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/AnimationInstance.h"
#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Animation/Skeleton.h"

#include <memory>

namespace tavro::platform::fixture {

// Root at the origin, Upper 10 above it, Lower 10 above Upper.
inline std::shared_ptr<const Skeleton> threeBoneSkeleton() {
    auto skeleton = std::make_shared<Skeleton>();
    const int root = skeleton->addBone("Root", kNoBone, Transform::identity());
    const int upper = skeleton->addBone("Upper", root, Transform::at({0, 0, 10}));
    skeleton->addBone("Lower", upper, Transform::at({0, 0, 10}));
    return skeleton;
}

// Over 2 s the root slides 10 along X; Upper pitches up to 90 degrees in the first second and holds; Lower
// has no keys.
inline std::shared_ptr<const AnimationClip> bendClip(const std::shared_ptr<const Skeleton>& skeleton) {
    BoneTrack root;
    root.bone = 0;
    root.translations = {{2, {10, 0, 0}}, {0, {0, 0, 0}}};
    BoneTrack upper;
    upper.bone = 1;
    upper.rotations = {{0, Quaternion::identity()},
                       {1, Orientation{90, 0, 0}.toQuaternion()},
                       {2, Orientation{90, 0, 0}.toQuaternion()}};
    return std::make_shared<const AnimationClip>("Bend", skeleton, 2.0, std::vector<BoneTrack>{root, upper});
}

// Over 1 s Upper turns to yaw 90 and grows to twice its size.
inline std::shared_ptr<const AnimationClip> twistClip(const std::shared_ptr<const Skeleton>& skeleton) {
    BoneTrack upper;
    upper.bone = 1;
    upper.rotations = {{0, Quaternion::identity()}, {1, Orientation{0, 90, 0}.toQuaternion()}};
    upper.scales = {{0, {1, 1, 1}}, {1, {2, 2, 2}}};
    return std::make_shared<const AnimationClip>("Twist", skeleton, 1.0, std::vector<BoneTrack>{upper});
}

// A triangle on each bone, the middle one in the team colour.
inline std::shared_ptr<const SkeletalMesh> threeBoneMesh(const std::shared_ptr<const Skeleton>& skeleton) {
    std::vector<SkinnedVertex> vertices;
    SkinnedSection section;
    for (std::uint16_t bone = 0; bone < 3; ++bone) {
        for (Vector3 corner : {Vector3{-5, 0, 0}, Vector3{5, 0, 0}, Vector3{0, 0, 8}}) {
            SkinnedVertex vertex;
            vertex.position = corner + Vector3{0, 0, 10.0 * bone};
            vertex.normal = {0, -1, 0};
            vertex.color = bone == 1 ? LinearRgba{1, 1, 1, 0} : LinearRgba{0.5f, 0.5f, 0.5f, 1};
            vertex.bones = {bone, 0, 0, 0};
            section.indices.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back(vertex);
        }
    }
    return std::make_shared<const SkeletalMesh>("Fixture", skeleton, std::move(vertices),
                                                std::vector<SkinnedSection>{section},
                                                std::vector<MaterialSlot>{});
}

// An instance in the game's manner: the game writes a clip, its time, the clip faded from and a weight;
// the copy step takes them, the evaluation plays what was copied.
class FadingInstance : public AnimationInstance {
public:
    struct Values {
        std::shared_ptr<const AnimationClip> clip;
        double time = 0;
        std::shared_ptr<const AnimationClip> previous;
        double previousTime = 0;
        double weight = 1;
    };

    Values game;
    int copies = 0;
    double lastDelta = -1;

    void copyForEvaluation(double deltaSeconds) override {
        copied_ = game;
        ++copies;
        lastDelta = deltaSeconds;
    }
    void evaluate(const SkeletalMesh& mesh, Pose& pose) override {
        (void)mesh;
        if (!copied_.clip) {
            return;
        }
        copied_.clip->sample(copied_.time, pose);
        if (copied_.previous && copied_.weight < 1) {
            copied_.previous->sample(copied_.previousTime, previous_);
            blendPoses(previous_, pose, copied_.weight, pose);
        }
    }

private:
    Values copied_;
    Pose previous_;
};

} // namespace tavro::platform::fixture
