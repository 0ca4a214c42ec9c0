/*
 * Turns drawing calls in a widget's local units into window-space shapes on the context's draw
 * list. Each call maps positions through the geometry, multiplies lengths by its scale, tints the
 * colours and adds the shape under the clip on top of the stack. That stack belongs to the painter
 * and starts from the context's clip, so pushing and popping leave the context's own clip
 * unchanged.
 */
#include "Platform/UI/Painter.h"

namespace tavro::platform {

// The context is kept by reference and must outlive the painter; the geometry is copied.
Painter::Painter(PaintContext& context, const WidgetGeometry& geometry)
    : context_(context), geometry_(geometry), clips_{context.clip} {}

UiRect Painter::toWindow(const UiRect& local) const {
    // Only the corner is mapped as a position; the size is just scaled, so 10 by 5 units at scale
    // 2 become 20 by 10 pixels.
    const UiVec2 topLeft = geometry_.toWindow({local.left, local.top});
    return {topLeft.x, topLeft.y, local.width * geometry_.scale, local.height * geometry_.scale};
}

void Painter::box(int layer, const UiRect& local, const Brush& brush, UiColour colour,
                  float rotationDegrees) {
    if (brush.kind == Brush::Kind::None) {
        return;
    }
    context_.drawList.addBox(layer, clips_.back(),
                             {toWindow(local), brush, tinted(colour), rotationDegrees, geometry_.scale});
}

void Painter::lines(int layer, std::span<const UiVec2> local, float thickness, UiColour colour,
                    bool antialiased) {
    LineShape line;
    line.points.reserve(local.size());
    for (UiVec2 point : local) {
        line.points.push_back(geometry_.toWindow(point));
    }
    line.thickness = thickness * geometry_.scale;
    line.colour = tinted(colour);
    line.antialiased = antialiased;
    context_.drawList.addLine(layer, clips_.back(), std::move(line));
}

void Painter::gradient(int layer, const UiRect& local, GradientShape::Direction direction,
                       std::vector<GradientStop> stops) {
    // The stops were taken by value, so tinting them here doesn't touch the caller's list.
    for (GradientStop& stop : stops) {
        stop.colour = tinted(stop.colour);
    }
    context_.drawList.addGradient(layer, clips_.back(), {toWindow(local), direction, std::move(stops)});
}

void Painter::text(int layer, UiVec2 localTopLeft, std::string text, const FontSetting& font, UiColour colour,
                   UiVec2 shadowOffset, UiColour shadowColour) {
    TextShape shape;
    shape.origin = geometry_.toWindow(localTopLeft);
    shape.text = std::move(text);
    shape.font = font;
    shape.scale = geometry_.scale;
    shape.colour = tinted(colour);
    // A distance, not a position, so it is scaled but not moved by the widget's origin.
    shape.shadowOffset = shadowOffset * geometry_.scale;
    shape.shadowColour = tinted(shadowColour);
    context_.drawList.addText(layer, clips_.back(), std::move(shape));
}

void Painter::vertices(int layer, std::span<const UiVertex> local, std::vector<std::uint32_t> indices,
                       std::shared_ptr<const UiImage> image) {
    VertexShape shape;
    shape.vertices.reserve(local.size());
    for (const UiVertex& vertex : local) {
        shape.vertices.push_back({geometry_.toWindow(vertex.position), vertex.uv, tinted(vertex.colour)});
    }
    // The indices stay valid as they are, because the vertices were converted one for one in the
    // same order.
    shape.indices = std::move(indices);
    shape.image = std::move(image);
    context_.drawList.addVertices(layer, clips_.back(), std::move(shape));
}

void Painter::pushClip(const UiRect& local) {
    clips_.push_back(intersect(clips_.back(), toWindow(local)));
}

void Painter::popClip() {
    // The first entry is the context's clip and has to stay, since the drawing calls read
    // clips_.back(); a surplus popClip does nothing.
    if (clips_.size() > 1) {
        clips_.pop_back();
    }
}

} // namespace tavro::platform
