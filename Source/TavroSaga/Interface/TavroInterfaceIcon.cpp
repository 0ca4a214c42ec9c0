/*
 * Draws an icon from a list of strokes and boxes given in the unit square, all in one colour and
 * on one layer. onPaint looks the list up by kind, scales it to the widget's largest centred
 * square and paints the items in order. Kind and colour are read at each paint; the size is fixed
 * at construction and only feeds the desired size.
 */
#include "TavroSaga/Interface/TavroInterfaceIcon.h"

#include "TavroSaga/Interface/TavroInterfaceIconDrawings.h"

#include "Platform/UI/Painter.h"

#include <algorithm>

namespace tavro::saga {

// A size that is too small, or NaN, fails the comparison and becomes kSmallestSize.
STavroInterfaceIcon::STavroInterfaceIcon(FArguments Arguments)
    : Kind(std::move(Arguments.Kind_)),
      Size(Arguments.Size_ > kSmallestSize ? Arguments.Size_ : kSmallestSize),
      Color(std::move(Arguments.Color_)) {}

platform::UiVec2 STavroInterfaceIcon::computeDesiredSize(const platform::LayoutContext&, float) const {
    return {Size, Size};
}

int STavroInterfaceIcon::onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                                 int layer) const {
    const platform::UiColour colour = Color.get();
    const auto& items = InterfaceIconDrawing(Kind.get());
    // A kind without a drawing paints nothing and leaves the layer as it was.
    if (items.empty())
        return layer;

    // The drawing fills the largest centred square; stroke widths stay in layout units.
    const float w = geometry.size.x;
    const float h = geometry.size.y;
    const float m = std::min(w, h);
    const platform::UiVec2 corner{(w - m) / 2, (h - m) / 2};
    // Maps a unit point into the square: in a 40 by 20 widget the side is 20 and the corner (10,
    // 0), so (0.5, 0.5) lands on (20, 10).
    const auto place = [&](platform::UiVec2 unit) { return corner + unit * m; };

    platform::Painter painter(context, geometry);
    const platform::Brush plain = platform::Brush::solid(platform::UiColour::white());
    std::vector<platform::UiVec2> points;
    for (const FTavroIconItem& item : items) {
        if (item.bBox) {
            // Only the corner needs the offset; width and height are lengths and are just scaled.
            const platform::UiVec2 topLeft = place({item.Box.left, item.Box.top});
            painter.box(layer, {topLeft.x, topLeft.y, item.Box.width * m, item.Box.height * m}, plain,
                        colour);
            continue;
        }
        points.clear();
        for (platform::UiVec2 unit : item.Points)
            points.push_back(place(unit));
        painter.lines(layer, points, item.Width, colour);
    }
    return layer;
}

} // namespace tavro::saga
