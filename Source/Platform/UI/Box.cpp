/*
 * Measures a child and then overrides the result with exact sizes or bounds. The width rules apply
 * twice: before measuring, to limit the content, and after it, to fix the reported size. Arranging
 * uses the geometry it is given and doesn't apply the overrides again.
 */
#include "Platform/UI/Box.h"

#include "Platform/UI/SlotLayout.h"

#include <algorithm>

namespace tavro::platform {

Box::Box(Arguments arguments) : arguments_(std::move(arguments)) {}

UiVec2 Box::computeDesiredSize(const LayoutContext& context, float widthLimit) const {
    float limit = widthLimit;
    // An exact width replaces the caller's limit, even a smaller one: limit 100 and width 200
    // measure at 200. A maximum can just narrow it: limit 100 and maximum 80 measure at 80.
    if (arguments_.width_) {
        limit = arguments_.width_->get();
    } else if (arguments_.maxWidth_) {
        limit = std::min(limit, *arguments_.maxWidth_);
    }
    UiVec2 size = desiredWithPadding(arguments_.content_, context, limit, arguments_.padding_);
    if (arguments_.width_) {
        size.x = arguments_.width_->get();
    } else {
        // A missing bound falls back to the size itself and changes nothing. The maximum comes
        // last and wins a conflict: minimum 50 with maximum 40 gives 40.
        size.x = std::max(size.x, arguments_.minWidth_.value_or(size.x));
        size.x = std::min(size.x, arguments_.maxWidth_.value_or(size.x));
    }
    if (arguments_.height_) {
        size.y = arguments_.height_->get();
    } else {
        size.y = std::max(size.y, arguments_.minHeight_.value_or(size.y));
        size.y = std::min(size.y, arguments_.maxHeight_.value_or(size.y));
    }
    return size;
}

void Box::arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                          std::vector<ArrangedChild>& out) const {
    arrangeInSlot(arguments_.content_, context, geometry, {}, geometry.size, arguments_.padding_,
                  arguments_.horizontal_, arguments_.vertical_, out);
}

} // namespace tavro::platform
