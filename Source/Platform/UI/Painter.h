#pragma once

#include "Platform/UI/DrawList.h"
#include "Platform/UI/Widget.h"

#include <span>
#include <string>
#include <vector>

namespace tavro::platform {

// Draws in a widget's local layout units: converts to window pixels, multiplies every colour by the
// tint the widget inherited, and stamps the current clipping rectangle on each element. Custom widgets
// paint through it.
class Painter {
public:
    Painter(PaintContext& context, const WidgetGeometry& geometry);

    void box(int layer, const UiRect& local, const Brush& brush, UiColour colour = UiColour::white(),
             float rotationDegrees = 0);
    // Thickness in layout units.
    void lines(int layer, std::span<const UiVec2> local, float thickness, UiColour colour,
               bool antialiased = true);
    void gradient(int layer, const UiRect& local, GradientShape::Direction direction,
                  std::vector<GradientStop> stops);
    void text(int layer, UiVec2 localTopLeft, std::string text, const FontSetting& font, UiColour colour,
              UiVec2 shadowOffset = {}, UiColour shadowColour = UiColour::transparent());
    void vertices(int layer, std::span<const UiVertex> local, std::vector<std::uint32_t> indices,
                  std::shared_ptr<const UiImage> image = nullptr);

    // Elements drawn after this stay inside the local rectangle (and the clip already in force) until the
    // clip is restored.
    void pushClip(const UiRect& local);
    void popClip();

    UiColour tinted(UiColour colour) const { return colour * context_.style.tint; }
    UiRect toWindow(const UiRect& local) const;
    const WidgetGeometry& geometry() const { return geometry_; }
    const InheritedStyle& style() const { return context_.style; }

private:
    PaintContext& context_;
    WidgetGeometry geometry_;
    std::vector<UiRect> clips_;
};

} // namespace tavro::platform
