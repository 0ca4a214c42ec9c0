/*
 * Draws a brush over the widget's full area, reading brush and colour anew at each paint, so bound
 * values show their current state.
 */
#include "Platform/UI/Image.h"

#include "Platform/UI/Painter.h"

namespace tavro::platform {

Image::Image(Arguments arguments) : arguments_(std::move(arguments)) {}

UiVec2 Image::computeDesiredSize(const LayoutContext&, float) const {
    return arguments_.desiredSize_.value_or(arguments_.brush_.get().imageSize);
}

int Image::onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const {
    Painter(context, geometry)
        .box(layer, {0, 0, geometry.size.x, geometry.size.y}, arguments_.brush_.get(),
             arguments_.colour_.get());
    // One box is all it draws, so no further layer is used.
    return layer;
}

} // namespace tavro::platform
