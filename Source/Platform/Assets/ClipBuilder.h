#pragma once

#include "Platform/Animation/AnimationClip.h"
#include "Platform/World/Rotation.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro::platform {

class Skeleton;

// A key of a stand-in clip: at a fraction of the play length (0..1), a value.
template <typename Value> struct PhaseKey {
    double phase;
    Value value;
};

// Writes a stand-in clip: turns and shifts of bones, keyed by phase, relative to each bone's reference.
// Keys of a bone the skeleton lacks are left out.
class ClipBuilder {
public:
    ClipBuilder(std::shared_ptr<const Skeleton> skeleton, double playLength);

    ClipBuilder& turn(std::string_view bone, const std::vector<PhaseKey<Orientation>>& keys);
    // Offsets from the reference location, in the units of the bone's parent.
    ClipBuilder& shift(std::string_view bone, const std::vector<PhaseKey<Vector3>>& keys);

    double playLength() const { return playLength_; }
    std::shared_ptr<const AnimationClip> finish(std::string name);

private:
    BoneTrack* trackOf(std::string_view bone);

    std::shared_ptr<const Skeleton> skeleton_;
    double playLength_;
    std::map<int, BoneTrack> tracks_;
};

} // namespace tavro::platform
