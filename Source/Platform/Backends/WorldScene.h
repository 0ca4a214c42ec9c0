#pragma once

#include "Platform/Backends/RenderFrame.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/World/World.h"

#include <array>
#include <string>
#include <vector>

namespace tavro::platform {

// The world's mesh components as the renderer draws them: each shown component with a mesh is one batch
// in world space, an instanced one with every instance inside its cull distance from the eye.
std::vector<RenderBatch> gatherMeshBatches(const World& world, const std::array<float, 3>& eye);

// One shown text component: its world transform (column-major), its text and how it is set.
struct WorldTextRun {
    std::array<float, 16> transform{};
    std::string text;
    float worldSize = 0;
    ByteColor colour;
    TextAlignment horizontal = TextAlignment::Start;
    TextAlignment vertical = TextAlignment::Start;
};

std::vector<WorldTextRun> gatherTextRuns(const World& world);

} // namespace tavro::platform
