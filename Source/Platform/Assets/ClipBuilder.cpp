/*
 * Collects keys per bone and turns them into an AnimationClip. turn and shift find the bone's
 * track through trackOf, convert phases to times and combine each key with the bone's reference
 * pose; finish then hands the tracks over. Keys are appended in the order given and are not sorted
 * here.
 */
#include "Platform/Assets/ClipBuilder.h"

#include "Platform/Animation/Skeleton.h"

#include <vector>

namespace tavro::platform {

ClipBuilder::ClipBuilder(std::shared_ptr<const Skeleton> skeleton, double playLength)
    : skeleton_(std::move(skeleton)), playLength_(playLength) {}

BoneTrack* ClipBuilder::trackOf(std::string_view bone) {
    const std::optional<int> index = skeleton_->findBone(bone);
    if (!index) {
        return nullptr;
    }
    // The map makes the track on first use, so turn and shift of one bone share it.
    BoneTrack& track = tracks_[*index];
    track.bone = *index;
    return &track;
}

ClipBuilder& ClipBuilder::turn(std::string_view bone, const std::vector<PhaseKey<Orientation>>& keys) {
    if (BoneTrack* track = trackOf(bone)) {
        const Quaternion reference = skeleton_->bone(track->bone).reference.rotation;
        for (const auto& key : keys) {
            // Phase 0.5 in a clip of length 2.4 becomes time 1.2.
            track->rotations.push_back(
                {key.phase * playLength_, (reference * key.value.toQuaternion()).normalized()});
        }
    }
    return *this;
}

ClipBuilder& ClipBuilder::shift(std::string_view bone, const std::vector<PhaseKey<Vector3>>& keys) {
    if (BoneTrack* track = trackOf(bone)) {
        const Vector3 reference = skeleton_->bone(track->bone).reference.location;
        for (const auto& key : keys) {
            track->translations.push_back({key.phase * playLength_, reference + key.value});
        }
    }
    return *this;
}

std::shared_ptr<const AnimationClip> ClipBuilder::finish(std::string name) {
    std::vector<BoneTrack> tracks;
    for (auto& entry : tracks_) {
        tracks.push_back(std::move(entry.second));
    }
    // The tracks were moved from, so the map is emptied and a further clip starts without keys.
    tracks_.clear();
    return std::make_shared<const AnimationClip>(std::move(name), skeleton_, playLength_, std::move(tracks));
}

} // namespace tavro::platform
