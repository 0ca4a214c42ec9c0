#pragma once

#include "Platform/Backends/RenderFrame.h"
#include "Platform/World/World.h"

#include <array>
#include <vector>

namespace tavro::platform {

// The world's mesh components as the renderer draws them: each shown component with a mesh is one batch
// in world space, an instanced one with every instance inside its cull distance from the eye.
std::vector<RenderBatch> gatherMeshBatches(const World& world, const std::array<float, 3>& eye);

} // namespace tavro::platform
