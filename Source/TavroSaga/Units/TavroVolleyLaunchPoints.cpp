/*
 * Finds where the shots of a volley leave the attacker's mesh by posing one bone per shot at the
 * attack clip's release. Each point starts as a drop below the bone in the skeleton's reference
 * pose, is turned into the bone's local space, and is then carried through the bone's transform at
 * the release. The result has one point per shot, in shot order, or is empty.
 */
#include "TavroSaga/Units/TavroVolleyLaunchPoints.h"

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/Skeleton.h"

#include <cmath>
#include <string>

namespace tavro::saga {
namespace {

// Only the first "%d" is replaced, with the shot's number counted from 0: "Sling_%d" gives
// "Sling_2" for shot 2. A pattern without it names the same bone for every shot.
std::string boneNameOf(std::string_view pattern, std::int32_t shot) {
    std::string name(pattern);
    const std::size_t slot = name.find("%d");
    if (slot != std::string::npos) {
        name.replace(slot, 2, std::to_string(shot));
    }
    return name;
}

// A scale this small counts as none when it is inverted.
double inverseScale(double scale) {
    return std::abs(scale) <= 1e-8 ? 0.0 : 1.0 / scale;
}

} // namespace

std::vector<platform::Vector3> GetVolleyLaunchPoints(const platform::AnimationClip* attackClip,
                                                     const FTavroAttackProfile& profile) {
    if (attackClip == nullptr || !attackClip->skeleton() || profile.BonePattern.empty() ||
        profile.ShotCount < 1) {
        return {};
    }
    const platform::Skeleton& skeleton = *attackClip->skeleton();
    const platform::Pose rest = platform::referencePose(skeleton);
    const double releaseTime = profile.ReleasePhase * attackClip->playLength();
    std::vector<platform::Vector3> points;
    for (std::int32_t shot = 0; shot < profile.ShotCount; ++shot) {
        const std::string name = boneNameOf(profile.BonePattern, shot);
        const std::optional<int> bone = skeleton.findBone(name);
        const std::optional<platform::Transform> posed =
            attackClip->boneComponentTransform(name, releaseTime);
        // One missing bone empties the whole answer, so a caller never gets a list shorter than
        // ShotCount whose points no longer match their shots.
        if (!bone || !posed) {
            return {};
        }
        const platform::Transform reference = platform::boneComponentTransform(skeleton, rest, *bone);
        // The drop is measured along the mesh's own axes at rest, then carried by the swing.
        const platform::Vector3 dropped =
            reference.location + platform::Vector3{0.0, 0.0, -profile.SlingOffset};
        // Undoes the reference rotation first and the scale after it. With no rotation, a drop of
        // 10 and a z scale of 2, the local point is (0, 0, -5).
        const platform::Vector3 unscaled = reference.rotation.inverse().rotate(dropped - reference.location);
        const platform::Vector3 local{unscaled.x * inverseScale(reference.scale.x),
                                      unscaled.y * inverseScale(reference.scale.y),
                                      unscaled.z * inverseScale(reference.scale.z)};
        points.push_back(posed->transformPoint(local));
    }
    return points;
}

} // namespace tavro::saga
