/*
 * Stacks children in a column moved up by the scroll offset. Arranging works out how far the
 * content can scroll, stores that with the view height and clamps the offset; the wheel handler
 * relies on the stored limit, so it can't scroll down until a layout has run.
 */
#include "Platform/UI/ScrollBox.h"

#include <algorithm>

namespace tavro::platform {

ScrollBox::ScrollBox(Arguments arguments) : slots_(std::move(arguments.slots_)) {}

float ScrollBox::contentHeight(const LayoutContext& context, float width) const {
    float height = 0;
    for (const std::shared_ptr<Widget>& slot : slots_) {
        height += slot->desiredSize(context, width).y;
    }
    return height;
}

UiVec2 ScrollBox::computeDesiredSize(const LayoutContext& context, float widthLimit) const {
    UiVec2 size;
    for (const std::shared_ptr<Widget>& slot : slots_) {
        const UiVec2 desired = slot->desiredSize(context, widthLimit);
        size.x = std::max(size.x, desired.x);
        size.y += desired.y;
    }
    return size;
}

void ScrollBox::arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                                std::vector<ArrangedChild>& out) const {
    lastRoom_ = std::max(0.0f, contentHeight(context, geometry.size.x) - geometry.size.y);
    lastViewHeight_ = geometry.size.y;
    // Brings back an offset that setScrollOffset put out of range or that shrunken content left
    // too large: content of 500 in a view of 300 leaves 200, so 250 becomes 200.
    offset_ = std::clamp(offset_, 0.0f, lastRoom_);
    float y = -offset_;
    for (const std::shared_ptr<Widget>& slot : slots_) {
        if (!takesRoom(slot->visibility())) {
            continue;
        }
        const float height = slot->desiredSize(context, geometry.size.x).y;
        out.push_back({slot, geometry.child({0, y}, {geometry.size.x, height})});
        y += height;
    }
}

Reply ScrollBox::onMouseWheel(const WidgetGeometry&, const PointerEvent& event) {
    const float before = offset_;
    offset_ = std::clamp(offset_ - event.wheelDelta * kWheelStep, 0.0f, lastRoom_);
    // At either end the offset doesn't change, and the wheel event is reported as unhandled.
    return offset_ != before ? Reply::handled() : Reply::unhandled();
}

} // namespace tavro::platform
