#pragma once

#include "Platform/Backends/GlProgram.h"
#include "Platform/Backends/GlyphAtlasTexture.h"
#include "Platform/Backends/RenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/UI/FontLibrary.h"

#include <memory>
#include <span>
#include <vector>

namespace tavro::platform {

// Draws text standing in the world over the scene's depth: glyphs of the font library laid out at a fixed
// raster size, scaled to the line height the component asks for, in its local YZ plane facing +X.
class WorldTextRenderer {
public:
    // Needs a current OpenGL context.
    static Outcome<std::unique_ptr<WorldTextRenderer>> create();
    ~WorldTextRenderer();
    WorldTextRenderer(const WorldTextRenderer&) = delete;
    WorldTextRenderer& operator=(const WorldTextRenderer&) = delete;

    void draw(const RenderView& view, const RenderLighting& lighting, std::span<const WorldTextRun> runs,
              FontLibrary& fonts);

private:
    explicit WorldTextRenderer(GlProgram program);

    GlProgram program_;
    GlyphAtlasTexture atlas_;
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    std::vector<float> vertices_;
};

} // namespace tavro::platform
