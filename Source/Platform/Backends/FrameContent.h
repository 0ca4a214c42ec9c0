#pragma once

#include "Platform/Backends/RenderFrame.h"
#include "Platform/Backends/RenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/Scene/Material.h"
#include "Platform/UI/DrawList.h"
#include "Platform/World/World.h"

#include <optional>
#include <vector>

namespace tavro::platform {

// Everything one frame of the window draws: the world from the player's view with its text, and the
// interface over it. Equal contents draw the same picture, so a frame like the last one need not be drawn.
struct FrameContent {
    int width = 0;
    int height = 0;
    std::optional<RenderView> view;
    RenderLighting lighting;
    std::vector<RenderBatch> batches;
    // The values of each batch's material and of the materials it inherits from, batch by batch: a material
    // stays the same object while its values change.
    std::vector<std::vector<MaterialParameters>> materialValues;
    std::vector<WorldTextRun> text;
    DrawList interface;

    friend bool operator==(const FrameContent&, const FrameContent&) = default;
};

// The world's part of the frame for a window of this size; the caller paints the interface into it.
FrameContent gatherFrameContent(const World& world, int width, int height);

} // namespace tavro::platform
