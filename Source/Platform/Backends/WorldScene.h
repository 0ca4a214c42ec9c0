#pragma once

#include "Platform/Backends/RenderFrame.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/World/World.h"

#include <array>
#include <string>
#include <vector>

namespace tavro::platform {

// The world's mesh components as the renderer draws them from the view: each shown component with a mesh
// is one batch in world space, holding the instances that are inside its cull distance from the eye and
// whose bounds reach into the view. Each shown skeletal mesh component follows, a batch per section, in
// the pose of its latest update.
std::vector<RenderBatch> gatherMeshBatches(const World& world, const RenderView& view);

// One shown text component: its world transform (column-major), its text and how it is set.
struct WorldTextRun {
    std::array<float, 16> transform{};
    std::string text;
    float worldSize = 0;
    ByteColor colour;
    TextAlignment horizontal = TextAlignment::Start;
    TextAlignment vertical = TextAlignment::Start;

    friend bool operator==(const WorldTextRun&, const WorldTextRun&) = default;
};

std::vector<WorldTextRun> gatherTextRuns(const World& world);

} // namespace tavro::platform
