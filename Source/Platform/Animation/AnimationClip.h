#pragma once

#include "Platform/Animation/Pose.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

class Skeleton;

template <typename Value> struct AnimationKey {
    double time = 0; // seconds into the clip
    Value value;
};

// The keys of one bone. A channel without keys keeps the bone's reference value; between keys values run
// straight (rotations along the sphere); before the first and after the last key the end key holds.
struct BoneTrack {
    int bone = -1;
    std::vector<AnimationKey<Vector3>> translations;
    std::vector<AnimationKey<Quaternion>> rotations;
    std::vector<AnimationKey<Vector3>> scales;
};

// A clip of a skeleton: a play length and keys for some of its bones, by bone index.
class AnimationClip {
public:
    // Tracks of bones the skeleton lacks are dropped; keys are put in time order.
    AnimationClip(std::string name, std::shared_ptr<const Skeleton> skeleton, double playLength,
                  std::vector<BoneTrack> tracks);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Skeleton>& skeleton() const { return skeleton_; }
    double playLength() const { return playLength_; }
    const std::vector<BoneTrack>& tracks() const { return tracks_; }
    // None for a bone without keys.
    const BoneTrack* trackOf(int bone) const;

    // The local pose at the time, held to 0..play length.
    void sample(double time, Pose& out) const;
    Pose sample(double time) const;
    // One bone's local transform at the time.
    Transform sampleBone(int bone, double time) const;
    // One bone in component space at the time, composed along its parents only; none for a missing bone.
    std::optional<Transform> boneComponentTransform(std::string_view bone, double time) const;

private:
    std::string name_;
    std::shared_ptr<const Skeleton> skeleton_;
    double playLength_;
    std::vector<BoneTrack> tracks_;
    std::vector<int> trackOfBone_;
};

} // namespace tavro::platform
