#pragma once

#include "Platform/Backends/RenderView.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/StaticMesh.h"

#include <memory>
#include <vector>

namespace tavro::platform {

class SkeletalMesh;

// One mesh drawn once per instance, every instance with its transform (16 floats, column-major) and the
// same number of custom floats. A single mesh is a batch of one instance. A skinned batch draws one
// section of a skeletal mesh instead, every instance with its transform and its bone matrices.
struct RenderBatch {
    std::shared_ptr<const StaticMesh> mesh;
    // None: the default program with its defaults.
    std::shared_ptr<const Material> material;
    int customFloatCount = 0;
    std::vector<float> transforms;
    std::vector<float> customFloats;
    std::shared_ptr<const SkeletalMesh> skinnedMesh{};
    std::size_t section = 0;
    // Per instance, one matrix per bone of the mesh's skeleton (16 floats each), taking the reference pose
    // to the posed figure in world space.
    std::vector<float> boneMatrices{};

    std::size_t instanceCount() const { return transforms.size() / 16; }

    // Meshes do not change once made; a material's values may, so they are compared apart (FrameContent).
    friend bool operator==(const RenderBatch&, const RenderBatch&) = default;
};

} // namespace tavro::platform
