/*
 * Turns a clip's keyed channels into bone transforms at a given time. The constructor sorts each
 * kept track's keys and fills trackOfBone_, a table from bone index to track, and sampling relies
 * on both. The pose form of sample writes a whole local pose, sampleBone gives one bone by the
 * same rules, and boneComponentTransform chains sampleBone up the parents. Sampling only reads the
 * clip.
 */
#include "Platform/Animation/AnimationClip.h"

#include "Platform/Animation/Skeleton.h"

#include <algorithm>
#include <utility>

namespace tavro::platform {
namespace {

// The sort is stable, so keys with equal times keep their given order and can form a jump: with
// keys at 0, 1 (A), 1 (B) and 2, values run towards A before time 1 and start from B at time 1.
template <typename Value> void sortKeys(std::vector<AnimationKey<Value>>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

// The two keys around the time and how far between them it lies.
template <typename Value, typename Mix>
Value sampleChannel(const std::vector<AnimationKey<Value>>& keys, double time, const Value& fallback,
                    Mix mix) {
    if (keys.empty()) {
        return fallback;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The early returns leave the time strictly between the first and last key, so a later key
    // exists and the step back stays in range. With keys at 0, 1 and 3 and time 1.5, the pair is 1
    // and 3 and the fraction 0.25.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](double t, const auto& key) { return t < key.time; });
    const auto before = after - 1;
    const double span = after->time - before->time;
    const double fraction = span > 0 ? (time - before->time) / span : 1.0;
    return mix(before->value, after->value, fraction);
}

} // namespace

AnimationClip::AnimationClip(std::string name, std::shared_ptr<const Skeleton> skeleton, double playLength,
                             std::vector<BoneTrack> tracks)
    : name_(std::move(name)), skeleton_(std::move(skeleton)), playLength_(std::max(playLength, 0.0)) {
    // Without a skeleton the bone count is 0, so the range test below drops all tracks.
    const int bones = skeleton_ ? static_cast<int>(skeleton_->boneCount()) : 0;
    trackOfBone_.assign(static_cast<std::size_t>(bones), -1);
    for (BoneTrack& track : tracks) {
        // The first track given for a bone wins and later ones are skipped. The range test must
        // come first, as the table is indexed by the bone.
        if (track.bone < 0 || track.bone >= bones ||
            trackOfBone_[static_cast<std::size_t>(track.bone)] >= 0) {
            continue;
        }
        sortKeys(track.translations);
        sortKeys(track.rotations);
        sortKeys(track.scales);
        // Taken before the push, the size is the index the track is about to get.
        trackOfBone_[static_cast<std::size_t>(track.bone)] = static_cast<int>(tracks_.size());
        tracks_.push_back(std::move(track));
    }
}

// The pointer leads into the clip's own tracks, so it must not outlive the clip.
const BoneTrack* AnimationClip::trackOf(int bone) const {
    if (bone < 0 || static_cast<std::size_t>(bone) >= trackOfBone_.size()) {
        return nullptr;
    }
    const int track = trackOfBone_[static_cast<std::size_t>(bone)];
    return track < 0 ? nullptr : &tracks_[static_cast<std::size_t>(track)];
}

Transform AnimationClip::sampleBone(int bone, double time) const {
    if (!skeleton_ || bone < 0 || static_cast<std::size_t>(bone) >= skeleton_->boneCount()) {
        return Transform::identity();
    }
    const Transform& reference = skeleton_->bone(bone).reference;
    const BoneTrack* track = trackOf(bone);
    if (track == nullptr) {
        return reference;
    }
    // Keys past the play length still shape the values before it: with length 2 and keys at 1 and
    // 3, time 5 is held to 2 and gives the halfway mix.
    const double t = std::clamp(time, 0.0, playLength_);
    return {sampleChannel(track->translations, t, reference.location, lerp),
            sampleChannel(track->rotations, t, reference.rotation, slerp),
            sampleChannel(track->scales, t, reference.scale, lerp)};
}

void AnimationClip::sample(double time, Pose& out) const {
    if (!skeleton_) {
        out.clear();
        return;
    }
    const std::span<const Bone> bones = skeleton_->bones();
    out.resize(bones.size());
    // Bones without a track are finished here. For the others this is the fallback of empty
    // channels, still untouched when read below because a bone has at most one track.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        out[i] = bones[i].reference;
    }
    const double t = std::clamp(time, 0.0, playLength_);
    for (const BoneTrack& track : tracks_) {
        Transform& bone = out[static_cast<std::size_t>(track.bone)];
        bone.location = sampleChannel(track.translations, t, bone.location, lerp);
        bone.rotation = sampleChannel(track.rotations, t, bone.rotation, slerp);
        bone.scale = sampleChannel(track.scales, t, bone.scale, lerp);
    }
}

Pose AnimationClip::sample(double time) const {
    Pose pose;
    sample(time, pose);
    return pose;
}

std::optional<Transform> AnimationClip::boneComponentTransform(std::string_view bone, double time) const {
    const std::optional<int> index = skeleton_ ? skeleton_->findBone(bone) : std::nullopt;
    if (!index) {
        return std::nullopt;
    }
    // Starts in the bone's parent space and moves one parent outwards per turn. Parents have lower
    // indices than their children, so the walk ends at a root.
    Transform result = sampleBone(*index, time);
    for (int parent = skeleton_->bone(*index).parent; parent != kNoBone;
         parent = skeleton_->bone(parent).parent) {
        result = result.within(sampleBone(parent, time));
    }
    return result;
}

} // namespace tavro::platform
