#pragma once

#include "Platform/Backends/RenderView.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/StaticMesh.h"

#include <memory>
#include <vector>

namespace tavro::platform {

// One mesh drawn once per instance, every instance with its transform (16 floats, column-major) and the
// same number of custom floats. A single mesh is a batch of one instance.
struct RenderBatch {
    std::shared_ptr<const StaticMesh> mesh;
    // None: the default program with its defaults.
    std::shared_ptr<const Material> material;
    int customFloatCount = 0;
    std::vector<float> transforms;
    std::vector<float> customFloats;

    std::size_t instanceCount() const { return transforms.size() / 16; }

    // Meshes do not change once made; a material's values may, so they are compared apart (FrameContent).
    friend bool operator==(const RenderBatch&, const RenderBatch&) = default;
};

} // namespace tavro::platform
