/*
 * Puts mesh data in order once, in the constructor, so that later readers can count on it: weights
 * sum to 1, kept triangles point at existing vertices, and there is at least one material slot. It
 * also works out the bounds and, with a skeleton, one inverse reference matrix per bone, in bone
 * order, which the component's skinning uses.
 */
#include "Platform/Animation/SkeletalMesh.h"

#include "Platform/Animation/Pose.h"
#include "Platform/Animation/Skeleton.h"

#include <algorithm>
#include <utility>

namespace tavro::platform {

SkeletalMesh::SkeletalMesh(std::string name, std::shared_ptr<const Skeleton> skeleton,
                           std::vector<SkinnedVertex> vertices, std::vector<SkinnedSection> sections,
                           std::vector<MaterialSlot> slots)
    : name_(std::move(name)), skeleton_(std::move(skeleton)), vertices_(std::move(vertices)),
      sections_(std::move(sections)), slots_(std::move(slots)) {
    const std::size_t boneCount = skeleton_ ? skeleton_->boneCount() : 0;
    for (SkinnedVertex& vertex : vertices_) {
        float sum = 0;
        for (int k = 0; k < kMostBoneInfluences; ++k) {
            // A bone out of range hands its weight to bone 0, and a negative weight counts as 0.
            // Weights 2, -1, 2, 0 thus sum to 4 and end as 0.5, 0, 0.5, 0.
            if (vertex.bones[k] >= boneCount || vertex.weights[k] < 0) {
                vertex.bones[k] = 0;
                vertex.weights[k] = vertex.weights[k] < 0 ? 0 : vertex.weights[k];
            }
            sum += vertex.weights[k];
        }
        // With no weight left the first bone takes the vertex whole, which also avoids dividing by
        // zero.
        if (sum <= 0) {
            vertex.weights = {1, 0, 0, 0};
        } else {
            for (float& weight : vertex.weights) {
                weight /= sum;
            }
        }
        // The first vertex seeds both corners, so the box does not stretch to the origin for a
        // mesh that lies away from it.
        if (!bounds_.valid) {
            bounds_ = {vertex.position, vertex.position, true};
        }
        bounds_.min = {std::min(bounds_.min.x, vertex.position.x), std::min(bounds_.min.y, vertex.position.y),
                       std::min(bounds_.min.z, vertex.position.z)};
        bounds_.max = {std::max(bounds_.max.x, vertex.position.x), std::max(bounds_.max.y, vertex.position.y),
                       std::max(bounds_.max.z, vertex.position.z)};
    }
    for (SkinnedSection& section : sections_) {
        std::vector<std::uint32_t> kept;
        kept.reserve(section.indices.size());
        // One or two indices left over at the end are dropped: 7 indices give at most 2 triangles.
        for (std::size_t t = 0; t + 2 < section.indices.size(); t += 3) {
            const auto* triangle = &section.indices[t];
            if (std::all_of(triangle, triangle + 3, [&](std::uint32_t i) { return i < vertices_.size(); })) {
                kept.insert(kept.end(), triangle, triangle + 3);
            }
        }
        section.indices = std::move(kept);
    }
    // The slot's empty material lets the component fall back to the skinned default.
    if (slots_.empty()) {
        slots_.push_back({"Body", nullptr});
    }
    if (skeleton_) {
        Pose reference;
        // The inverses must be of component-space transforms, not local ones, because vertices are
        // stored relative to the mesh's origin.
        composeComponentSpace(*skeleton_, referencePose(*skeleton_), reference);
        for (const Transform& bone : reference) {
            inverseReference_.push_back(Matrix4::fromTransform(bone).inverse());
        }
    }
}

std::size_t SkeletalMesh::triangleCount() const {
    std::size_t count = 0;
    for (const SkinnedSection& section : sections_) {
        // Divides evenly, since the constructor kept whole triangles only.
        count += section.indices.size() / 3;
    }
    return count;
}

} // namespace tavro::platform
