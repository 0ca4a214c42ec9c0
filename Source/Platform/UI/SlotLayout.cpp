/*
 * Does the padding and alignment work for a single slot on behalf of containers such as Overlay
 * and StackBox, for measuring and for arranging.
 */
#include "Platform/UI/SlotLayout.h"

#include <algorithm>

namespace tavro::platform {

UiVec2 desiredWithPadding(const std::shared_ptr<Widget>& content, const LayoutContext& context,
                          float widthLimit, const UiMargin& padding) {
    UiVec2 inner;
    if (content) {
        // Padding comes off the limit first and is added back below: with a limit of 100 and 20 of
        // padding, the content is measured against 80.
        inner = content->desiredSize(context, std::max(0.0f, widthLimit - padding.horizontal()));
    }
    return {inner.x + padding.horizontal(), inner.y + padding.vertical()};
}

void arrangeInSlot(const std::shared_ptr<Widget>& content, const LayoutContext& context,
                   const WidgetGeometry& parent, UiVec2 offset, UiVec2 area, const UiMargin& padding,
                   HorizontalAlignment horizontal, VerticalAlignment vertical,
                   std::vector<ArrangedChild>& out) {
    if (!content || !takesRoom(content->visibility())) {
        return;
    }
    const float roomWidth = std::max(0.0f, area.x - padding.horizontal());
    // Measured again at the width really available, since the height of wrapping content depends
    // on it.
    const UiVec2 desired = content->desiredSize(context, roomWidth);
    // Takes the full area length, not roomWidth, because the padding is passed alongside.
    const AxisPlacement x = placeOnAxis(horizontal, area.x, desired.x, padding.left, padding.right);
    const AxisPlacement y = placeOnAxis(vertical, area.y, desired.y, padding.top, padding.bottom);
    out.push_back({content, parent.child({offset.x + x.offset, offset.y + y.offset}, {x.length, y.length})});
}

} // namespace tavro::platform
