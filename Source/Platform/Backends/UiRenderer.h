#pragma once

#include "Platform/Backends/GlProgram.h"
#include "Platform/Backends/GlyphAtlasTexture.h"
#include "Platform/Base/Failure.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/FontLibrary.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tavro::platform {

// Draws the interface's draw list over whatever the bound framebuffer holds: boxes (solid, rounded with
// an outline, images and nine-slices, rotated), lines, gradients, text from the font library's glyph atlas
// and the painters' own triangles, each under its clipping rectangle, layer by layer.
class UiRenderer {
public:
    // Needs a current OpenGL context.
    static Outcome<std::unique_ptr<UiRenderer>> create();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void draw(const DrawList& list, FontLibrary& fonts, int width, int height);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, mode;
    };
    struct Batch {
        std::size_t first = 0;
        std::size_t count = 0;
        UiRect clip;
        const UiImage* image = nullptr;
    };
    struct UploadedImage {
        std::weak_ptr<const UiImage> source;
        unsigned texture = 0;
    };

    explicit UiRenderer(GlProgram program);
    void addElement(const DrawElement& element, FontLibrary& fonts);
    void startBatch(const UiRect& clip, const UiImage* image);
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void addQuad(UiVec2 topLeft, UiVec2 bottomRight, UiVec2 uvTopLeft, UiVec2 uvBottomRight, UiColour colour,
                 float mode);
    void addBox(const BoxShape& box);
    void addLine(const LineShape& line);
    void addGradient(const GradientShape& gradient);
    void addText(const TextShape& text, FontLibrary& fonts);
    void addVertices(const VertexShape& shape);
    unsigned imageTexture(const std::shared_ptr<const UiImage>& image);

    GlProgram program_;
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    GlyphAtlasTexture atlas_;
    std::map<std::uint64_t, UploadedImage> images_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<std::shared_ptr<const UiImage>> frameImages_;
};

} // namespace tavro::platform
