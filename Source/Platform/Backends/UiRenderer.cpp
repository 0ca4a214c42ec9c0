/*
 * Turns a draw list into one stream of coloured triangles and draws it in few calls. For each
 * frame, draw walks the elements in drawing order; addElement picks the image, opens a batch and
 * hands the shape to the method that adds its triangles. Batches are runs of vertices_ that share
 * a clip and an image, and addTriangle counts into the last one, so startBatch has to come first.
 * Only then are atlas and vertices uploaded and the batches drawn in order. Image textures are
 * kept between frames, keyed by the image's identity.
 */
#include "Platform/Backends/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace tavro::platform {
namespace {

// What a vertex takes its colour from.
constexpr float colourOnly = 0.0f;
// These values have to match the vMode numbers the fragment shader compares with. They are floats
// because the whole vertex is, and since each vertex carries its own, boxes and text can share a
// draw call.
constexpr float imageTexel = 1.0f;
constexpr float glyphCoverage = 2.0f;
// Segments of each rounded corner.
constexpr int cornerSegments = 8;
constexpr float pi = 3.14159265358979f;

// Positions are pixels with y growing downwards, so y is flipped: in an 800 by 600 viewport (0, 0)
// becomes (-1, 1) and (800, 600) becomes (1, -1). Adding 0.5 rounds the mode to the nearest
// integer, and flat keeps it from being interpolated across the triangle.
constexpr const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aMode;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColour;
flat out int vMode;
void main() {
    vUv = aUv;
    vColour = aColour;
    vMode = int(aMode + 0.5);
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

// The interface mixes in linear light; the screen shows sRGB.
constexpr const char* fragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
flat in int vMode;
uniform sampler2D uImage;
uniform sampler2D uGlyphs;
out vec4 fragColour;
void main() {
    vec4 colour = vColour;
    if (vMode == 1) {
        vec4 texel = texture(uImage, vUv);
        colour *= vec4(pow(texel.rgb, vec3(2.2)), texel.a);
    } else if (vMode == 2) {
        colour.a *= texture(uGlyphs, vUv).r;
    }
    fragColour = vec4(pow(clamp(colour.rgb, 0.0, 1.0), vec3(1.0 / 2.2)), colour.a);
}
)";

// With y growing downwards a positive angle turns clockwise on screen: the offset (1, 0) turned by
// 90 degrees becomes (0, 1), which lies below the centre.
UiVec2 rotated(UiVec2 point, UiVec2 centre, float cosine, float sine) {
    const UiVec2 d = point - centre;
    return {centre.x + d.x * cosine - d.y * sine, centre.y + d.x * sine + d.y * cosine};
}

// The outline of a rectangle with round corners, clockwise on screen from the top-left corner's arc.
std::vector<UiVec2> roundedOutline(const UiRect& rect, float radius) {
    std::vector<UiVec2> points;
    // Half the shorter side is the most a radius can be before neighbouring arcs overlap. The
    // clamp needs a rectangle whose sides are not negative.
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const UiVec2 centres[4] = {{rect.left + r, rect.top + r},
                               {rect.right() - r, rect.top + r},
                               {rect.right() - r, rect.bottom() - r},
                               {rect.left + r, rect.bottom() - r}};
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of each arc are included, giving 9 points a corner and 36 in all, even at
        // radius 0 where each corner's points coincide. addBox relies on this fixed count to pair
        // two outlines point by point.
        for (int s = 0; s <= cornerSegments; ++s) {
            // The first arc starts at pi, pointing left, and ends a quarter turn later pointing
            // up, as y grows downwards; each further corner starts where the last one's direction
            // ended.
            const float angle = pi + corner * pi * 0.5f + s * (pi * 0.5f / cornerSegments);
            points.push_back(
                {centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)});
        }
    }
    return points;
}

} // namespace

// The program is built before the object exists, because a constructor could not return the
// failure. The constructor is private, which is why std::make_unique is not used.
Outcome<std::unique_ptr<UiRenderer>> UiRenderer::create() {
    Outcome<GlProgram> program = GlProgram::build("interface", vertexSource, fragmentSource);
    if (!program) {
        return program.failure();
    }
    return std::unique_ptr<UiRenderer>(new UiRenderer(std::move(program).value()));
}

UiRenderer::UiRenderer(GlProgram program) : program_(std::move(program)) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    // The vertex array records the buffer bound at the time of each glVertexAttribPointer call, so
    // the buffer is bound first. Afterwards draw can refill the same buffer without describing the
    // attributes again.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Locations follow the layout numbers in the vertex shader, and sizes follow the order of
    // Vertex's nine floats: 2 for position, 2 for texture coordinates, 4 for colour, 1 for the
    // mode.
    const struct {
        GLuint location;
        GLint size;
        std::size_t offset;
    } attributes[] = {{0, 2, offsetof(Vertex, x)},
                      {1, 2, offsetof(Vertex, u)},
                      {2, 4, offsetof(Vertex, r)},
                      {3, 1, offsetof(Vertex, mode)}};
    for (const auto& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(attribute.location, attribute.size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(attribute.offset));
    }
    glBindVertexArray(0);
}

// The context that owns these objects has to be current here as well.
UiRenderer::~UiRenderer() {
    for (auto& [identity, image] : images_) {
        glDeleteTextures(1, &image.texture);
    }
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiRenderer::draw(const DrawList& list, FontLibrary& fonts, int width, int height) {
    // The vertex shader divides by the viewport's size, so a window without area ends here.
    if (width <= 0 || height <= 0) {
        return;
    }
    // Clearing keeps the vectors' capacity for the next frame. frameImages_ lets go of the last
    // frame's images only now, after the batches that pointed at them are gone.
    vertices_.clear();
    batches_.clear();
    frameImages_.clear();
    for (std::size_t index : list.drawingOrder()) {
        addElement(list.elements()[index], fonts);
    }
    // Text runs add their glyphs to the atlas while the list is read; upload it once they all have.
    atlas_.bind(fonts.atlas(), 1);

    glViewport(0, 0, width, height);
    // Drawing order alone decides what lies on top, and the shapes do not all wind the same way.
    // Both tests stay off when draw returns; only scissor, blending and the vertex array are reset
    // at the end.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the framebuffer gathers coverage: 0.5 drawn over 0.5
    // leaves 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_.handle());
    glUniform2f(program_.uniformLocation("uViewport"), static_cast<float>(width), static_cast<float>(height));
    // Unit 0 takes each batch's image in the loop below; unit 1 is the one the atlas was bound to
    // above.
    glUniform1i(program_.uniformLocation("uImage"), 0);
    glUniform1i(program_.uniformLocation("uGlyphs"), 1);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const Batch& batch : batches_) {
        const UiRect clip =
            intersect(batch.clip, {0, 0, static_cast<float>(width), static_cast<float>(height)});
        // An element that opened a batch but added no triangles leaves a count of 0. An empty clip
        // is dropped before it could give glScissor a negative size, which is an error.
        if (batch.count == 0 || clip.isEmpty()) {
            continue;
        }
        // The scissor box is measured from the bottom of the window and in whole pixels, so the
        // clip is flipped and rounded outwards. At height 600 a clip from 10.5 to 50.2 gives a
        // bottom of floor(549.8) = 549 and a height of ceil(589.5) - 549 = 41.
        const auto left = static_cast<GLint>(std::floor(clip.left));
        const auto bottom = static_cast<GLint>(std::floor(height - clip.bottom()));
        glScissor(left, bottom, static_cast<GLsizei>(std::ceil(clip.right()) - left),
                  static_cast<GLsizei>(std::ceil(height - clip.top) - bottom));
        // Without an image, unit 0 keeps its last texture, which the colour and glyph modes do not
        // sample. With one, addElement has already made the entry looked up here.
        if (batch.image != nullptr) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, images_[batch.image->identity].texture);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void UiRenderer::startBatch(const UiRect& clip, const UiImage* image) {
    // Only the last batch is tried, since joining an earlier one would draw this element beneath
    // what came between them.
    if (!batches_.empty() && batches_.back().clip == clip && batches_.back().image == image) {
        return;
    }
    batches_.push_back({vertices_.size(), 0, clip, image});
}

void UiRenderer::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
    // Needs an open batch: back() on an empty vector is undefined.
    batches_.back().count += 3;
}

void UiRenderer::addQuad(UiVec2 topLeft, UiVec2 bottomRight, UiVec2 uvTopLeft, UiVec2 uvBottomRight,
                         UiColour colour, float mode) {
    const Vertex a{topLeft.x, topLeft.y, uvTopLeft.x, uvTopLeft.y, colour.r,
                   colour.g,  colour.b,  colour.a,    mode};
    const Vertex b{bottomRight.x, topLeft.y, uvBottomRight.x, uvTopLeft.y, colour.r,
                   colour.g,      colour.b,  colour.a,        mode};
    const Vertex c{bottomRight.x,   bottomRight.y, uvBottomRight.x,
                   uvBottomRight.y, colour.r,      colour.g,
                   colour.b,        colour.a,      mode};
    const Vertex d{topLeft.x, bottomRight.y, uvTopLeft.x, uvBottomRight.y, colour.r, colour.g,
                   colour.b,  colour.a,      mode};
    // The corners run a top-left, b top-right, c bottom-right, d bottom-left, and the two
    // triangles share the diagonal from a to c.
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

unsigned UiRenderer::imageTexture(const std::shared_ptr<const UiImage>& image) {
    UploadedImage& uploaded = images_[image->identity];
    // A living source means its pixels are already uploaded, and they are not read again. When the
    // source has expired, the new image's pixels go into the same texture name, so nothing has to
    // be deleted.
    if (uploaded.texture == 0 || uploaded.source.expired()) {
        if (uploaded.texture == 0) {
            glGenTextures(1, &uploaded.texture);
        }
        uploaded.source = image;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, uploaded.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The first row of pixels lands at v = 0, which addBox puts at the top of the box, so
        // images stored from the top need no flip.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(image->width),
                     static_cast<GLsizei>(image->height), 0, GL_RGBA, GL_UNSIGNED_BYTE, image->rgba.data());
        // The default minifying filter expects mipmaps; with only level 0 supplied the texture
        // would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps linear filtering from blending in texels of the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return uploaded.texture;
}

void UiRenderer::addElement(const DrawElement& element, FontLibrary& fonts) {
    if (element.clip.isEmpty()) {
        return;
    }
    const UiImage* image = nullptr;
    if (const auto* box = std::get_if<BoxShape>(&element.shape)) {
        const bool pictured =
            box->brush.kind == Brush::Kind::Image || box->brush.kind == Brush::Kind::NineSlice;
        // glTexImage2D reads width * height * 4 bytes whatever the vector holds, so a 64 by 32
        // image needs at least 8192. Starting the product as std::size_t keeps it from overflowing
        // in 32 bits.
        if (pictured && box->brush.image && box->brush.image->width > 0 && box->brush.image->height > 0 &&
            box->brush.image->rgba.size() >=
                std::size_t{box->brush.image->width} * box->brush.image->height * 4) {
            // Called for the upload alone; draw finds the texture again by the image's identity.
            imageTexture(box->brush.image);
            // The batch holds a bare pointer that draw follows later, so the image is kept alive
            // here until the next frame starts.
            frameImages_.push_back(box->brush.image);
            image = box->brush.image.get();
        } else if (pictured) {
            // A picture brush without usable pixels draws nothing at all, not a plain coloured
            // box.
            return;
        }
    } else if (const auto* shape = std::get_if<VertexShape>(&element.shape); shape && shape->image) {
        // A vertex shape without an image skips this branch and is drawn in its vertex colours
        // alone; one whose pixels fall short is dropped whole.
        if (shape->image->rgba.size() < std::size_t{shape->image->width} * shape->image->height * 4 ||
            shape->image->width == 0) {
            return;
        }
        imageTexture(shape->image);
        frameImages_.push_back(shape->image);
        image = shape->image.get();
    }
    // Comes after the image checks, so a dropped element opens no batch, and before the visit,
    // whose triangles are counted into this batch.
    startBatch(element.clip, image);
    std::visit(
        [&](const auto& shape) {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, BoxShape>) {
                addBox(shape);
            } else if constexpr (std::is_same_v<Shape, LineShape>) {
                addLine(shape);
            } else if constexpr (std::is_same_v<Shape, GradientShape>) {
                addGradient(shape);
            } else if constexpr (std::is_same_v<Shape, TextShape>) {
                addText(shape, fonts);
            } else {
                addVertices(shape);
            }
        },
        element.shape);
}

void UiRenderer::addBox(const BoxShape& box) {
    const Brush& brush = box.brush;
    const UiRect& rect = box.rect;
    if (brush.kind == Brush::Kind::None || rect.isEmpty()) {
        return;
    }
    const UiColour colour = brush.tint * box.colour;
    // Remembers where this box's vertices begin, so that the rotation at the end turns these and
    // no earlier ones.
    const std::size_t start = vertices_.size();
    switch (brush.kind) {
    case Brush::Kind::None:
        break;
    case Brush::Kind::Solid:
        addQuad({rect.left, rect.top}, {rect.right(), rect.bottom()}, {0, 0}, {0, 0}, colour, colourOnly);
        break;
    case Brush::Kind::RoundedBox: {
        // Rounding to half the height makes a pill: a box 100 by 40 gets a radius of 20.
        const float radius = brush.roundToHalfHeight ? rect.height * 0.5f : brush.cornerRadius * box.scale;
        // At most half the shorter side, so the inner rectangle cannot shrink past nothing.
        const float outline =
            std::clamp(brush.outlineWidth * box.scale, 0.0f, std::min(rect.width, rect.height) * 0.5f);
        const UiRect inner{rect.left + outline, rect.top + outline, rect.width - 2 * outline,
                           rect.height - 2 * outline};
        const std::vector<UiVec2> outer = roundedOutline(rect, radius);
        // The inner radius gives up the outline's width so the band stays even round the corners:
        // radius 8 with an outline of 2 leaves 6.
        const std::vector<UiVec2> fill = roundedOutline(inner, std::max(radius - outline, 0.0f));
        const UiVec2 centre{rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f};
        const auto vertex = [](UiVec2 p, UiColour c) {
            return Vertex{p.x, p.y, 0, 0, c.r, c.g, c.b, c.a, colourOnly};
        };
        // The fill is a fan around the centre, and n wraps from the last point to the first to
        // close it. Outer and inner outlines have equal point counts, so index i in both gives one
        // slice of the band, drawn as two triangles.
        for (std::size_t i = 0; i < fill.size(); ++i) {
            const std::size_t n = (i + 1) % fill.size();
            addTriangle(vertex(centre, colour), vertex(fill[i], colour), vertex(fill[n], colour));
            if (outline > 0 && brush.outlineColour.a > 0) {
                // White with the box's alpha lets the outline fade with the box without taking on
                // its colour.
                const UiColour line = brush.outlineColour * UiColour(1, 1, 1, box.colour.a);
                addTriangle(vertex(outer[i], line), vertex(outer[n], line), vertex(fill[n], line));
                addTriangle(vertex(outer[i], line), vertex(fill[n], line), vertex(fill[i], line));
            }
        }
        break;
    }
    case Brush::Kind::Image:
        addQuad({rect.left, rect.top}, {rect.right(), rect.bottom()}, {0, 0}, {1, 1}, colour, imageTexel);
        break;
    case Brush::Kind::NineSlice: {
        // The margins keep their size in pixels (fractions of the image's own size in layout units).
        const UiMargin& m = brush.sliceMargins;
        // With a left margin of 0.25, an image 64 wide and a scale of 2, the first column is 0.25
        // * 64 * 2 = 32 pixels wide however wide the box is, and it shows u from 0 to 0.25.
        const float xs[4] = {rect.left, rect.left + m.left * brush.imageSize.x * box.scale,
                             rect.right() - m.right * brush.imageSize.x * box.scale, rect.right()};
        const float ys[4] = {rect.top, rect.top + m.top * brush.imageSize.y * box.scale,
                             rect.bottom() - m.bottom * brush.imageSize.y * box.scale, rect.bottom()};
        const float us[4] = {0, m.left, 1 - m.right, 1};
        const float vs[4] = {0, m.top, 1 - m.bottom, 1};
        // Corner cells keep their size, edge cells stretch one way and the middle cell both ways.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                addQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                        {us[column + 1], vs[row + 1]}, colour, imageTexel);
            }
        }
        break;
    }
    }
    // Works on finished vertices, so one step serves every kind of brush. The clip is not turned
    // with the box.
    if (box.rotationDegrees != 0) {
        const float radians = box.rotationDegrees * pi / 180.0f;
        const UiVec2 centre{rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f};
        for (std::size_t i = start; i < vertices_.size(); ++i) {
            const UiVec2 p =
                rotated({vertices_[i].x, vertices_[i].y}, centre, std::cos(radians), std::sin(radians));
            vertices_[i].x = p.x;
            vertices_[i].y = p.y;
        }
    }
}

void UiRenderer::addLine(const LineShape& line) {
    const UiColour c = line.colour;
    // Lines thinner than one pixel are widened to one.
    const float half = std::max(line.thickness, 1.0f) * 0.5f;
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        const UiVec2 a = line.points[i];
        const UiVec2 b = line.points[i + 1];
        const UiVec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Two equal points have no direction, and the division below would be by zero.
        if (length <= 0) {
            continue;
        }
        // Perpendicular to the segment and half the thickness long: d = (10, 0) at thickness 4
        // gives (0, 2), so the quad reaches 2 pixels to each side.
        const UiVec2 side{-d.y / length * half, d.x / length * half};
        const auto vertex = [&](UiVec2 p) { return Vertex{p.x, p.y, 0, 0, c.r, c.g, c.b, c.a, colourOnly}; };
        addTriangle(vertex(a + side), vertex(b + side), vertex(b - side));
        addTriangle(vertex(a + side), vertex(b - side), vertex(a - side));
    }
}

void UiRenderer::addGradient(const GradientShape& gradient) {
    // A copy, because the stops are sorted and extended below while the shape is const.
    std::vector<GradientStop> stops = gradient.stops;
    if (stops.empty() || gradient.rect.isEmpty()) {
        return;
    }
    // The stable sort keeps stops of equal offset in the order given, which fixes the colour on
    // each side of a hard edge.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
    // The first and last colours reach the edges.
    stops.insert(stops.begin(), GradientStop{0, stops.front().colour});
    stops.push_back(GradientStop{1, stops.back().colour});
    const UiRect& r = gradient.rect;
    const bool down = gradient.direction == GradientShape::Direction::TopToBottom;
    const auto at = [&](float offset, float across) {
        // Stops outside 0 to 1 are pressed onto the rectangle's edge.
        const float t = std::clamp(offset, 0.0f, 1.0f);
        return down ? UiVec2{r.left + across * r.width, r.top + t * r.height}
                    : UiVec2{r.left + t * r.width, r.top + across * r.height};
    };
    const auto vertex = [](UiVec2 p, UiColour c) {
        return Vertex{p.x, p.y, 0, 0, c.r, c.g, c.b, c.a, colourOnly};
    };
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const GradientStop& s0 = stops[i];
        const GradientStop& s1 = stops[i + 1];
        // A pair at one offset has no width to fill. Stops at 0, 0.5, 0.5, 1 become 0, 0, 0.5,
        // 0.5, 1, 1 with the added ends; only the pairs 0 to 0.5 and 0.5 to 1 are drawn, and the
        // colour jumps at 0.5.
        if (s1.offset <= s0.offset) {
            continue;
        }
        addTriangle(vertex(at(s0.offset, 0), s0.colour), vertex(at(s0.offset, 1), s0.colour),
                    vertex(at(s1.offset, 1), s1.colour));
        addTriangle(vertex(at(s0.offset, 0), s0.colour), vertex(at(s1.offset, 1), s1.colour),
                    vertex(at(s1.offset, 0), s1.colour));
    }
}

void UiRenderer::addText(const TextShape& text, FontLibrary& fonts) {
    // Layout comes before the atlas's size is read, because it can add glyphs to the atlas. An
    // atlas still without size ends the run before the divisions by w and h.
    const std::vector<GlyphQuad> glyphs = fonts.layoutRun(text);
    const GlyphAtlas& atlas = fonts.atlas();
    if (atlas.width() == 0 || atlas.height() == 0) {
        return;
    }
    const float w = static_cast<float>(atlas.width());
    const float h = static_cast<float>(atlas.height());
    const auto run = [&](UiVec2 offset, UiColour colour) {
        for (const GlyphQuad& glyph : glyphs) {
            // Atlas positions are in texels and become fractions: a glyph starting at 64 in an
            // atlas 256 wide has u = 0.25.
            addQuad({glyph.screen.left + offset.x, glyph.screen.top + offset.y},
                    {glyph.screen.right() + offset.x, glyph.screen.bottom() + offset.y},
                    {glyph.atlas.left / w, glyph.atlas.top / h},
                    {glyph.atlas.right() / w, glyph.atlas.bottom() / h}, colour, glyphCoverage);
        }
    };
    // The shadow goes first so that the text itself is painted over it.
    if (text.shadowColour.a > 0) {
        run(text.shadowOffset, text.shadowColour);
    }
    run({0, 0}, text.colour);
}

void UiRenderer::addVertices(const VertexShape& shape) {
    const float mode = shape.image ? imageTexel : colourOnly;
    // One or two indices left over after the last full triangle are ignored.
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        Vertex corners[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t index = shape.indices[i + k];
            // An index past the vertices drops its triangle alone. The corners are gathered before
            // any is added, so no partial triangle shifts those that follow.
            if (index >= shape.vertices.size()) {
                valid = false;
                break;
            }
            const UiVertex& v = shape.vertices[index];
            corners[k] = {v.position.x, v.position.y, v.uv.x,     v.uv.y, v.colour.r,
                          v.colour.g,   v.colour.b,   v.colour.a, mode};
        }
        if (valid) {
            addTriangle(corners[0], corners[1], corners[2]);
        }
    }
}

} // namespace tavro::platform
