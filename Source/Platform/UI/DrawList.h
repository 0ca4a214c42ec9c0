#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/UiColour.h"
#include "Platform/UI/UiGeometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tavro::platform {

// What one paint of the interface asks the renderer to draw, in window pixels. Elements keep the order
// they were added in; the renderer draws them by layer, lowest first, and in order within a layer. Each
// element carries the clipping rectangle it was painted under.

// A rectangle filled with a brush, whose colour is the brush's tint times `colour`; rotated about its
// centre by `rotationDegrees`.
struct BoxShape {
    UiRect rect;
    Brush brush;
    UiColour colour;
    float rotationDegrees = 0;
    // Pixels per layout unit, for brush lengths given in layout units (corner radius, outline).
    float scale = 1;

    friend bool operator==(const BoxShape&, const BoxShape&) = default;
};

// A polyline through `points`, `thickness` pixels wide.
struct LineShape {
    std::vector<UiVec2> points;
    float thickness = 1;
    UiColour colour;
    bool antialiased = true;

    friend bool operator==(const LineShape&, const LineShape&) = default;
};

struct GradientStop {
    float offset = 0; // 0 at the start edge, 1 at the end edge
    UiColour colour;

    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

struct GradientShape {
    enum class Direction : std::uint8_t { TopToBottom, LeftToRight };
    UiRect rect;
    Direction direction = Direction::TopToBottom;
    std::vector<GradientStop> stops;

    friend bool operator==(const GradientShape&, const GradientShape&) = default;
};

// One line of text whose top-left corner is `origin`; its size in pixels is the font's em times `scale`.
struct TextShape {
    UiVec2 origin;
    std::string text;
    FontSetting font;
    float scale = 1;
    UiColour colour;
    UiVec2 shadowOffset;
    UiColour shadowColour = UiColour::transparent();

    float pixelSize() const { return font.emUnits() * scale; }

    friend bool operator==(const TextShape&, const TextShape&) = default;
};

struct UiVertex {
    UiVec2 position;
    UiVec2 uv;
    UiColour colour;

    friend bool operator==(const UiVertex&, const UiVertex&) = default;
};

// Triangles of the painter's own making, optionally textured.
struct VertexShape {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::shared_ptr<const UiImage> image;

    friend bool operator==(const VertexShape&, const VertexShape&) = default;
};

struct DrawElement {
    int layer = 0;
    UiRect clip;
    std::variant<BoxShape, LineShape, GradientShape, TextShape, VertexShape> shape;

    friend bool operator==(const DrawElement&, const DrawElement&) = default;
};

class DrawList {
public:
    void addBox(int layer, const UiRect& clip, BoxShape box);
    void addLine(int layer, const UiRect& clip, LineShape line);
    void addGradient(int layer, const UiRect& clip, GradientShape gradient);
    void addText(int layer, const UiRect& clip, TextShape text);
    void addVertices(int layer, const UiRect& clip, VertexShape vertices);

    const std::vector<DrawElement>& elements() const { return elements_; }
    // Indices of the elements in drawing order: by layer, then as added.
    std::vector<std::size_t> drawingOrder() const;
    void clear() { elements_.clear(); }

    // The same elements in the same order: the same picture.
    friend bool operator==(const DrawList&, const DrawList&) = default;

private:
    std::vector<DrawElement> elements_;
};

} // namespace tavro::platform
