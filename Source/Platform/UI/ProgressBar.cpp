/*
 * Paints the background over the whole area, then a fill one layer above it whose width follows
 * the current fraction. The desired size comes from the background's image alone.
 */
#include "Platform/UI/ProgressBar.h"

#include "Platform/UI/Painter.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform {

ProgressBar::ProgressBar(Arguments arguments) : arguments_(std::move(arguments)) {}

UiVec2 ProgressBar::computeDesiredSize(const LayoutContext&, float) const {
    return arguments_.style_.background.imageSize;
}

int ProgressBar::onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const {
    Painter painter(context, geometry);
    painter.box(layer, {0, 0, geometry.size.x, geometry.size.y}, arguments_.style_.background);
    float fraction = arguments_.fraction_.get();
    // The finite check is needed because clamp would let NaN through: NaN and infinities give an
    // empty bar, 1.4 a full one.
    fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    if (fraction > 0) {
        painter.box(layer + 1, {0, 0, geometry.size.x * fraction, geometry.size.y}, arguments_.style_.fill,
                    arguments_.fillColour_.get());
    }
    // The same with or without a fill, so the layers used don't change with the fraction.
    return layer + 1;
}

} // namespace tavro::platform
