#pragma once

#include "Platform/Scene/RuntimeMesh.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/World/Matrix4.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavro::platform {

class Skeleton;

inline constexpr int kMostBoneInfluences = 4;

// A vertex in the reference pose with up to four bones that carry it. Alpha 0 in the colour marks the
// pieces the team colour replaces.
struct SkinnedVertex {
    Vector3 position;
    Vector3 normal;
    LinearRgba color = kWhite;
    std::array<std::uint16_t, kMostBoneInfluences> bones{};
    std::array<float, kMostBoneInfluences> weights{1, 0, 0, 0};
};

// The triangles drawn with one material slot, three vertex indices each.
struct SkinnedSection {
    std::size_t slot = 0;
    std::vector<std::uint32_t> indices;
};

// A mesh that bends with a skeleton: skinned vertices, sections by material slot, and the bounds of the
// reference pose. It never changes once made, so renderers may keep what they upload for it.
class SkeletalMesh {
public:
    // Weights are made to sum to 1 (a vertex without any follows its first bone); bones beyond the
    // skeleton become bone 0; indices past the vertices drop their triangle.
    SkeletalMesh(std::string name, std::shared_ptr<const Skeleton> skeleton,
                 std::vector<SkinnedVertex> vertices, std::vector<SkinnedSection> sections,
                 std::vector<MaterialSlot> slots);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Skeleton>& skeleton() const { return skeleton_; }
    const std::vector<SkinnedVertex>& vertices() const { return vertices_; }
    const std::vector<SkinnedSection>& sections() const { return sections_; }
    const std::vector<MaterialSlot>& materialSlots() const { return slots_; }
    const MeshBounds& bounds() const { return bounds_; }
    std::size_t triangleCount() const;
    // Per bone, the inverse of its reference transform in component space: what takes a vertex of the
    // reference pose into the bone's own frame.
    const std::vector<Matrix4>& inverseReference() const { return inverseReference_; }

private:
    std::string name_;
    std::shared_ptr<const Skeleton> skeleton_;
    std::vector<SkinnedVertex> vertices_;
    std::vector<SkinnedSection> sections_;
    std::vector<MaterialSlot> slots_;
    MeshBounds bounds_;
    std::vector<Matrix4> inverseReference_;
};

} // namespace tavro::platform
