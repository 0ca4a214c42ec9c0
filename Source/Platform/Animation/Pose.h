#pragma once

#include "Platform/World/Transform.h"

#include <vector>

namespace tavro::platform {

class Skeleton;

// One transform per bone of a skeleton, by bone index: relative to each bone's parent (a local pose) or to
// the mesh's own origin (a component-space pose).
using Pose = std::vector<Transform>;

// Every bone at its reference transform.
Pose referencePose(const Skeleton& skeleton);
// Weight 0 gives From, 1 gives To; locations, scales and rotations mixed straight (rotations renormalised,
// along the shorter arc: a cross-fade's two poses lie close, where that is as good as the sphere). The weight
// is held to 0..1; bones beyond the shorter pose are left out. Out may be either input.
void blendPoses(const Pose& from, const Pose& to, double weight, Pose& out);
// Each bone carried along its parents. Bones the local pose lacks keep their reference.
void composeComponentSpace(const Skeleton& skeleton, const Pose& local, Pose& out);
// One bone carried along its own chain of parents, without composing the rest; identity for a bone that
// does not exist.
Transform boneComponentTransform(const Skeleton& skeleton, const Pose& local, int bone);

// The rotation a fraction of the way from A to B along the shorter arc: at an even pace (slerp), or mixed
// straight and renormalised (nlerp).
Quaternion slerp(const Quaternion& a, const Quaternion& b, double fraction);
Quaternion nlerp(const Quaternion& a, const Quaternion& b, double fraction);
Vector3 lerp(const Vector3& a, const Vector3& b, double fraction);

} // namespace tavro::platform
