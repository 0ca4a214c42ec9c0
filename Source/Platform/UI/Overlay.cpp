/*
 * Measures, places and paints slots that share one area. The desired size is the largest padded
 * child on each axis, taken separately, and each child is then aligned on its own within the full
 * area. Painting arranges the children afresh and passes the layer number from one to the next in
 * slot order.
 */
#include "Platform/UI/Overlay.h"

#include "Platform/UI/SlotLayout.h"

#include <algorithm>

namespace tavro::platform {

Overlay::Overlay(Arguments arguments) : slots_(std::move(arguments.slots_)) {}

void Overlay::removeSlot(const std::shared_ptr<Widget>& content) {
    // Widgets are matched by pointer, so each slot holding this same widget goes; no match leaves
    // the list as it was.
    std::erase_if(slots_, [&](const Slot& slot) { return slot.content_ == content; });
}

UiVec2 Overlay::computeDesiredSize(const LayoutContext& context, float widthLimit) const {
    UiVec2 size;
    for (const Slot& slot : slots_) {
        const UiVec2 desired = desiredWithPadding(slot.content_, context, widthLimit, slot.padding_.get());
        size.x = std::max(size.x, desired.x);
        size.y = std::max(size.y, desired.y);
    }
    return size;
}

void Overlay::arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                              std::vector<ArrangedChild>& out) const {
    for (const Slot& slot : slots_) {
        arrangeInSlot(slot.content_, context, geometry, {}, geometry.size, slot.padding_.get(),
                      slot.horizontal_, slot.vertical_, out);
    }
}

int Overlay::onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const {
    std::vector<ArrangedChild> children;
    arrangeChildren(context.layout, geometry, children);
    // The running maximum keeps a child's lower return value from pulling later slots down: from
    // layer 4, a first child starts at 5, and if it returns 7 the next starts at 8.
    int highest = layer;
    for (const ArrangedChild& child : children) {
        // Each slot starts above everything the slots before it drew.
        highest = std::max(highest, child.widget->paint(context, child.geometry, highest + 1));
    }
    return highest;
}

} // namespace tavro::platform
