/*
 * Measures, places and paints a single padded child over an optional background. Measuring and
 * arranging go through the shared slot helpers with the same padding, so the room asked for
 * matches the room left around the child. Painting reads the background afresh each time.
 */
#include "Platform/UI/Border.h"

#include "Platform/UI/Painter.h"
#include "Platform/UI/SlotLayout.h"

namespace tavro::platform {

Border::Border(Arguments arguments) : arguments_(std::move(arguments)) {}

UiVec2 Border::computeDesiredSize(const LayoutContext& context, float widthLimit) const {
    return desiredWithPadding(arguments_.content_, context, widthLimit, arguments_.padding_);
}

void Border::arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                             std::vector<ArrangedChild>& out) const {
    arrangeInSlot(arguments_.content_, context, geometry, {}, geometry.size, arguments_.padding_,
                  arguments_.horizontal_, arguments_.vertical_, out);
}

int Border::onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const {
    const Brush background = arguments_.background_.get();
    if (background.kind != Brush::Kind::None) {
        Painter(context, geometry)
            .box(layer, {0, 0, geometry.size.x, geometry.size.y}, background,
                 arguments_.backgroundColour_.get());
    }
    // The child starts one layer up even when no background was drawn.
    return paintChildren(context, geometry, layer + 1);
}

// Without a foreground of its own the border leaves the inherited colour untouched.
void Border::adjustChildStyle(InheritedStyle& style) const {
    if (arguments_.foreground_) {
        style.foreground = arguments_.foreground_->get();
    }
}

} // namespace tavro::platform
