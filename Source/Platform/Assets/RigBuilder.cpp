/*
 * Collects bones and the solids sketched for them, then bakes everything into one skinned mesh
 * with a single section. Bones are given as points in the sketch frame and stored as offsets from
 * their parents. The root's turn and enlargement live in its bone and are also applied to every
 * vertex in finish, so skeleton and mesh agree.
 */
#include "Platform/Assets/RigBuilder.h"

#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Animation/Skeleton.h"
#include "Platform/Animation/SkinnedMaterial.h"

#include <utility>

namespace tavro::platform {
namespace {

// A map shows a couple of hundred units at once: their round parts get fewer faces than the static
// stand-ins' (heads of six segments, shields of seven sides), which reads the same at map distance.
constexpr double kRigRoundDetail = 0.6;

} // namespace

RigBuilder::RigBuilder(double enlargement, double yawDegrees)
    : root_(Transform::at({}, {0, yawDegrees, 0}, {enlargement, enlargement, enlargement})),
      skeleton_(std::make_shared<Skeleton>()) {
    skeleton_->addBone("Root", kNoBone, root_);
    // Keeps sketchPoints_ in step with the bones: the entry at a bone's index is its point, and
    // the root's is the origin.
    sketchPoints_.push_back({});
}

int RigBuilder::addBone(std::string name, int parent, Vector3 sketchPoint) {
    if (parent < 0 || static_cast<std::size_t>(parent) >= sketchPoints_.size()) {
        parent = kRoot;
    }
    // Only an offset, without a turn: a bone at (0, 14, 18) under one at (0, 0, 12) gets (0, 14,
    // 6).
    const Transform reference = Transform::at(sketchPoint - sketchPoints_[static_cast<std::size_t>(parent)]);
    sketchPoints_.push_back(sketchPoint);
    return skeleton_->addBone(std::move(name), parent, reference);
}

MeshSketch& RigBuilder::partOf(int bone, const Transform& frame) {
    // Later calls for the same bone return the same sketch and ignore their frame. Map nodes stay
    // put, so the reference survives parts added for other bones.
    auto [at, added] = parts_.try_emplace(bone);
    if (added) {
        at->second.frame = frame;
        at->second.sketch.setRoundDetail(kRigRoundDetail);
    }
    return at->second.sketch;
}

std::shared_ptr<const SkeletalMesh> RigBuilder::finish(std::string name) {
    std::vector<SkinnedVertex> vertices;
    SkinnedSection body;
    for (auto& [bone, part] : parts_) {
        const RuntimeMesh mesh = part.sketch.finish();
        const auto positions = mesh.positions();
        // Corners stay apart, as the static stand-ins are flat-shaded.
        for (const MeshCorner& corner : mesh.corners()) {
            SkinnedVertex vertex;
            // The part's frame comes first, into the sketch frame, then the root's turn and
            // enlargement into the mesh's frame.
            vertex.position = root_.transformPoint(part.frame.transformPoint(positions[corner.vertex]));
            vertex.normal = root_.transformDirection(part.frame.transformDirection(corner.normal));
            vertex.color = corner.color;
            vertex.bones = {static_cast<std::uint16_t>(bone), 0, 0, 0};
            vertex.weights = {1, 0, 0, 0};
            body.indices.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back(vertex);
        }
    }
    return std::make_shared<const SkeletalMesh>(std::move(name), skeleton_, std::move(vertices),
                                                std::vector<SkinnedSection>{std::move(body)},
                                                std::vector<MaterialSlot>{{"Body", skinnedMaterial()}});
}

} // namespace tavro::platform
