/*
 * Lays children out along one axis in two passes. The first measures the slots and adds up their
 * lengths and fill weights; the second shares the remaining length among the fill slots and hands
 * each slot's area to arrangeInSlot. Measuring and arranging both skip slots that have no content
 * or whose content takes no room, so the padding of those leaves no gap.
 */
#include "Platform/UI/StackBox.h"

#include "Platform/UI/SlotLayout.h"

#include <algorithm>

namespace tavro::platform {

StackBox::StackBox(StackDirection direction, Arguments arguments)
    : direction_(direction), slots_(std::move(arguments.slots_)) {}

UiVec2 StackBox::slotDesired(const Slot& slot, const LayoutContext& context, float widthLimit) const {
    // A row gives its children all the width they want; a column passes its own limit on.
    const float limit = direction_ == StackDirection::Horizontal ? kNoWidthLimit : widthLimit;
    return desiredWithPadding(slot.content_, context, limit, slot.padding_.get());
}

UiVec2 StackBox::computeDesiredSize(const LayoutContext& context, float widthLimit) const {
    UiVec2 size;
    for (const Slot& slot : slots_) {
        if (!slot.content_ || !takesRoom(slot.content_->visibility())) {
            continue;
        }
        // A fill slot counts with its content's desired length here, though arranging starts it
        // from its padding alone.
        const UiVec2 desired = slotDesired(slot, context, widthLimit);
        if (direction_ == StackDirection::Horizontal) {
            size.x += desired.x;
            size.y = std::max(size.y, desired.y);
        } else {
            size.x = std::max(size.x, desired.x);
            size.y += desired.y;
        }
    }
    return size;
}

void StackBox::arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                               std::vector<ArrangedChild>& out) const {
    const bool horizontal = direction_ == StackDirection::Horizontal;
    const float along = horizontal ? geometry.size.x : geometry.size.y;
    const float across = horizontal ? geometry.size.y : geometry.size.x;

    // Carries the padding from the first pass to the second, so a slot's length and placement use
    // the same value.
    struct Measured {
        const Slot* slot;
        UiMargin padding;
        float length; // along the stack, padding included
    };
    std::vector<Measured> measured;
    float taken = 0;
    float weights = 0;
    for (const Slot& slot : slots_) {
        if (!slot.content_ || !takesRoom(slot.content_->visibility())) {
            continue;
        }
        const UiMargin padding = slot.padding_.get();
        const float paddingAlong = horizontal ? padding.horizontal() : padding.vertical();
        if (slot.size_.rule == SlotSize::Rule::Fill) {
            measured.push_back({&slot, padding, paddingAlong});
            weights += slot.size_.weight;
        } else {
            // The width limits a column's children; slotDesired ignores it for a row.
            const UiVec2 desired = slotDesired(slot, context, geometry.size.x);
            measured.push_back({&slot, padding, horizontal ? desired.x : desired.y});
        }
        taken += measured.back().length;
    }
    // When the slots already need more than the stack has, nothing is spare: fill slots keep just
    // their padding, and later slots run past the end.
    const float spare = std::max(0.0f, along - taken);
    float position = 0;
    for (Measured& entry : measured) {
        // The weight check avoids dividing by zero. In a row 300 wide with an auto slot of 100,
        // unpadded fill slots of weight 1 and 3 share the remaining 200 as 50 and 150.
        if (entry.slot->size_.rule == SlotSize::Rule::Fill && weights > 0) {
            entry.length += spare * entry.slot->size_.weight / weights;
        }
        const UiVec2 offset = horizontal ? UiVec2{position, 0} : UiVec2{0, position};
        const UiVec2 area = horizontal ? UiVec2{entry.length, across} : UiVec2{across, entry.length};
        arrangeInSlot(entry.slot->content_, context, geometry, offset, area, entry.padding,
                      entry.slot->horizontal_, entry.slot->vertical_, out);
        position += entry.length;
    }
}

} // namespace tavro::platform
