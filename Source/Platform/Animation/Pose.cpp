/*
 * Builds, mixes and composes poses, which are plain arrays matched to a skeleton by bone index. A
 * local pose starts from referencePose or from a sampled clip, may be mixed by blendPoses, and
 * becomes a component-space pose in composeComponentSpace; boneComponentTransform does that last
 * step for a single bone. The quaternion and vector mixes also serve clip sampling.
 */
#include "Platform/Animation/Pose.h"

#include "Platform/Animation/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform {

Pose referencePose(const Skeleton& skeleton) {
    Pose pose;
    pose.reserve(skeleton.boneCount());
    for (const Bone& bone : skeleton.bones()) {
        pose.push_back(bone.reference);
    }
    return pose;
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, double fraction) {
    double cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    Quaternion to = b;
    // A quaternion and its negative are the same rotation, so flipping one end picks the shorter
    // arc: a cosine of -0.8 becomes 0.8, and the angle between them about 37 degrees instead of
    // 143.
    if (cosine < 0) {
        cosine = -cosine;
        to = {-b.x, -b.y, -b.z, -b.w};
    }
    double fromWeight = 1.0 - fraction;
    double toWeight = fraction;
    // Nearly the same rotation: the straight mix is exact enough and never divides by a tiny sine.
    if (cosine < 0.9995) {
        const double angle = std::acos(std::min(cosine, 1.0));
        const double sine = std::sin(angle);
        // Sine weights keep the pace even. Halfway across 60 degrees both weights are sin 30 / sin
        // 60, about 0.577, which already gives unit length; straight weights of 0.5 would fall
        // short of it.
        fromWeight = std::sin(fromWeight * angle) / sine;
        toWeight = std::sin(toWeight * angle) / sine;
    }
    return Quaternion{a.x * fromWeight + to.x * toWeight, a.y * fromWeight + to.y * toWeight,
                      a.z * fromWeight + to.z * toWeight, a.w * fromWeight + to.w * toWeight}
        .normalized();
}

Vector3 lerp(const Vector3& a, const Vector3& b, double fraction) {
    return a + (b - a) * fraction;
}

Quaternion nlerp(const Quaternion& a, const Quaternion& b, double fraction) {
    // The sign goes into the second weight, which flips that quaternion when the two lie more than
    // a quarter turn apart on the sphere.
    const double sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0 : 1.0;
    const double from = 1.0 - fraction;
    const double to = fraction * sign;
    return Quaternion{a.x * from + b.x * to, a.y * from + b.y * to, a.z * from + b.z * to,
                      a.w * from + b.w * to}
        .normalized();
}

void blendPoses(const Pose& from, const Pose& to, double weight, Pose& out) {
    const double w = std::clamp(weight, 0.0, 1.0);
    // The count is taken before the resize because out may be one of the inputs. Resizing then
    // only trims that input, and each bone is read before it is overwritten. Poses of 5 and 3
    // bones give 3.
    const std::size_t count = std::min(from.size(), to.size());
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = {lerp(from[i].location, to[i].location, w), nlerp(from[i].rotation, to[i].rotation, w),
                  lerp(from[i].scale, to[i].scale, w)};
    }
}

void composeComponentSpace(const Skeleton& skeleton, const Pose& local, Pose& out) {
    const std::span<const Bone> bones = skeleton.bones();
    out.resize(bones.size());
    // Going up in index order is required: a bone reads its parent's finished entry in out, and
    // parents come first.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Transform& own = i < local.size() ? local[i] : bones[i].reference;
        const int parent = bones[i].parent;
        out[i] = parent == kNoBone ? own : own.within(out[static_cast<std::size_t>(parent)]);
    }
}

Transform boneComponentTransform(const Skeleton& skeleton, const Pose& local, int bone) {
    if (bone < 0 || static_cast<std::size_t>(bone) >= skeleton.boneCount()) {
        return Transform::identity();
    }
    const auto localOf = [&](int index) {
        return static_cast<std::size_t>(index) < local.size() ? local[static_cast<std::size_t>(index)]
                                                              : skeleton.bone(index).reference;
    };
    // Gives what composeComponentSpace would give for this bone, but the work grows with the
    // bone's depth, not with the size of the skeleton.
    Transform result = localOf(bone);
    for (int parent = skeleton.bone(bone).parent; parent != kNoBone; parent = skeleton.bone(parent).parent) {
        result = result.within(localOf(parent));
    }
    return result;
}

} // namespace tavro::platform
