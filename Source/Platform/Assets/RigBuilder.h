#pragma once

#include "Platform/Assets/MeshSketch.h"
#include "Platform/World/Transform.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavro::platform {

class SkeletalMesh;
class Skeleton;

// Builds a stand-in rig from sketched solids, each bound rigidly to one bone. Bones and solids are given
// in the sketch frame of the static stand-ins; the root bone "Root" carries the whole rig's turn and
// enlargement into the mesh's frame, so clips move the other bones in sketch units.
class RigBuilder {
public:
    RigBuilder(double enlargement, double yawDegrees);

    static constexpr int kRoot = 0;
    // The bone at that point of the sketch frame, under its parent (the root when the parent does not exist).
    int addBone(std::string name, int parent, Vector3 sketchPoint);
    // Solids sketched here move with the bone. A frame, when given, carries them into the sketch frame
    // first (a part drawn facing elsewhere); a bone's part has one frame, the one of its first call.
    MeshSketch& partOf(int bone, const Transform& frame = Transform::identity());

    std::shared_ptr<const SkeletalMesh> finish(std::string name);

private:
    Transform root_;
    std::shared_ptr<Skeleton> skeleton_;
    std::vector<Vector3> sketchPoints_;
    struct Part {
        Transform frame;
        MeshSketch sketch;
    };
    std::map<int, Part> parts_;
};

} // namespace tavro::platform
