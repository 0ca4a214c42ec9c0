/*
 * Turns a list of world text runs into one vertex array and draws it in a single call. For each
 * run, the font library lays out glyph quads in raster pixels. These are shifted for alignment,
 * scaled to the run's world size and moved by its transform on the CPU, so the shader only applies
 * the view projection. The atlas is bound after the last layout, then uniforms, blend state and
 * vertices are set. A current OpenGL context is needed throughout.
 */
#include "Platform/Backends/WorldTextRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace tavro::platform {
namespace {

// Glyphs are rasterised at this size in points and scaled in the world.
constexpr float rasterPoints = 36.0f;
// Position 3, atlas coordinates 2, colour 4.
constexpr int floatsPerVertex = 9;

constexpr const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColour;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Text colours are 8-bit sRGB already; the haze is mixed in the same space.
constexpr const char* fragmentSource = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uGlyphs;
uniform vec3 uHazeColor;
uniform vec3 uHaze;
uniform vec3 uEye;
out vec4 fragColour;
void main() {
    float haze = clamp((length(vWorld - uEye) - uHaze.x) / max(uHaze.y - uHaze.x, 1.0), 0.0, 1.0) * uHaze.z;
    fragColour = vec4(mix(vColour.rgb, sqrt(uHazeColor), haze), vColour.a * texture(uGlyphs, vUv).r);
}
)";

// Offset in raster pixels that moves the anchor from the start of the extent to its middle or end:
// for 200, Centre gives -100 and End gives -200.
float alignmentShift(TextAlignment alignment, float extent) {
    switch (alignment) {
    case TextAlignment::Start:
        return 0;
    case TextAlignment::Centre:
        return -extent * 0.5f;
    case TextAlignment::End:
        return -extent;
    }
    return 0;
}

// A point of the text's plane (x along the reading direction, y down the lines) in the world.
std::array<float, 3> place(const std::array<float, 16>& m, float x, float y) {
    // Local (0, -x, -y): reading toward -Y, upright along +Z.
    const float ly = -x;
    // Local x is 0, so column 0 of the matrix drops out; columns 1 and 2 are the Y and Z axes and
    // elements 12 to 14 the position. With an identity transform, (2, 1) lands at (0, -2, -1).
    const float lz = -y;
    return {m[4] * ly + m[8] * lz + m[12], m[5] * ly + m[9] * lz + m[13], m[6] * ly + m[10] * lz + m[14]};
}

} // namespace

Outcome<std::unique_ptr<WorldTextRenderer>> WorldTextRenderer::create() {
    Outcome<GlProgram> program = GlProgram::build("world text", vertexSource, fragmentSource);
    if (!program) {
        return program.failure();
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<WorldTextRenderer>(new WorldTextRenderer(std::move(program).value()));
}

// Each triple is a shader location, its float count and its offset in floats; they must match
// vertexSource and the order in which draw() appends.
WorldTextRenderer::WorldTextRenderer(GlProgram program)
    : program_(std::move(program)), vertexArray_({{0, 3, 0}, {1, 2, 3}, {2, 4, 5}}, floatsPerVertex) {}

WorldTextRenderer::~WorldTextRenderer() = default;

void WorldTextRenderer::draw(const RenderView& view, const RenderLighting& lighting,
                             std::span<const WorldTextRun> runs, FontLibrary& fonts) {
    vertices_.clear();
    const FontSetting font{FontFace::Bold, rasterPoints};
    // At least 1, because the scale below divides by it.
    const float lineHeight = std::max(fonts.lineHeight(font), 1.0f);
    for (const WorldTextRun& run : runs) {
        TextShape shape;
        shape.text = run.text;
        shape.font = font;
        const std::vector<GlyphQuad> glyphs = fonts.layoutRun(shape);
        const GlyphAtlas& atlas = fonts.atlas();
        // Nothing to draw for this run; the size test also keeps the atlas divisions below from
        // dividing by zero.
        if (glyphs.empty() || atlas.width() == 0 || atlas.height() == 0) {
            continue;
        }
        float width = 0;
        for (const GlyphQuad& glyph : glyphs) {
            width = std::max(width, glyph.screen.right());
        }
        // World units per raster pixel. With a world size of 50 and a line height of 40 it is
        // 1.25, so an edge at 80 in a centred run 200 wide becomes (80 - 100) * 1.25 = -25.
        const float scale = run.worldSize / lineHeight;
        const float shiftX = alignmentShift(run.horizontal, width);
        const float shiftY = alignmentShift(run.vertical, lineHeight);
        const float colour[4] = {run.colour.r / 255.0f, run.colour.g / 255.0f, run.colour.b / 255.0f,
                                 run.colour.a / 255.0f};
        const float aw = static_cast<float>(atlas.width());
        const float ah = static_cast<float>(atlas.height());
        for (const GlyphQuad& glyph : glyphs) {
            const float x0 = (glyph.screen.left + shiftX) * scale;
            const float x1 = (glyph.screen.right() + shiftX) * scale;
            const float y0 = (glyph.screen.top + shiftY) * scale;
            const float y1 = (glyph.screen.bottom() + shiftY) * scale;
            const float u0 = glyph.atlas.left / aw;
            const float u1 = glyph.atlas.right() / aw;
            const float v0 = glyph.atlas.top / ah;
            const float v1 = glyph.atlas.bottom() / ah;
            // Two triangles that share the diagonal from top left to bottom right.
            const std::array<std::array<float, 4>, 6> corners = {{{x0, y0, u0, v0},
                                                                  {x1, y0, u1, v0},
                                                                  {x1, y1, u1, v1},
                                                                  {x0, y0, u0, v0},
                                                                  {x1, y1, u1, v1},
                                                                  {x0, y1, u0, v1}}};
            for (const auto& [x, y, u, v] : corners) {
                const std::array<float, 3> p = place(run.transform, x, y);
                vertices_.insert(vertices_.end(),
                                 {p[0], p[1], p[2], u, v, colour[0], colour[1], colour[2], colour[3]});
            }
        }
    }
    // Returns before any OpenGL state is touched.
    if (vertices_.empty()) {
        return;
    }
    atlas_.bind(fonts.atlas(), 0);
    // Uniform calls act on the program in use, so this comes before them.
    glUseProgram(program_.handle());
    glUniformMatrix4fv(program_.uniformLocation("uViewProjection"), 1, GL_FALSE, view.viewProjection.data());
    glUniform1i(program_.uniformLocation("uGlyphs"), 0);
    glUniform3f(program_.uniformLocation("uHazeColor"), lighting.hazeColor[0], lighting.hazeColor[1],
                lighting.hazeColor[2]);
    // Packed as start, end and greatest share: with 1000, 5000 and 0.8, a point 3000 away gets 0.5
    // * 0.8 = 0.4 haze.
    glUniform3f(program_.uniformLocation("uHaze"), lighting.hazeStart, lighting.hazeEnd, lighting.hazeMost);
    glUniform3f(program_.uniformLocation("uEye"), view.eye[0], view.eye[1], view.eye[2]);
    glEnable(GL_DEPTH_TEST);
    // Scene depth still hides the text, but the text writes none, so the transparent parts of a
    // quad cannot block what is drawn later.
    glDepthMask(GL_FALSE);
    // Both faces are drawn, so text seen from behind shows mirrored.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Must precede the upload, which fills whichever buffer is bound to GL_ARRAY_BUFFER.
    vertexArray_.bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Six vertices of nine floats per glyph: 10 glyphs give 540 floats and 60 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / floatsPerVertex));
    // A depth clear obeys this mask too, so leaving it off would stop later clears from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace tavro::platform
