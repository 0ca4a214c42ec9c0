/*
 * Lays children out in rows with a single pass, flow, which works out both the placements and the
 * total extent. Measuring keeps only the extent and arranging keeps only the placements, so the
 * two agree as long as they get the same width. Nothing is kept between calls; each runs the pass
 * again.
 */
#include "Platform/UI/WrapBox.h"

#include <algorithm>

namespace tavro::platform {

WrapBox::WrapBox(Arguments arguments)
    : slots_(std::move(arguments.slots_)), spacing_(arguments.spacing_),
      preferredWidth_(std::move(arguments.preferredWidth_)) {}

std::vector<WrapBox::Placed> WrapBox::flow(const LayoutContext& context, float width, UiVec2& extent) const {
    std::vector<Placed> placed;
    float x = 0;
    float y = 0;
    float rowHeight = 0;
    extent = {};
    for (const Slot& slot : slots_) {
        if (!slot.content_ || !takesRoom(slot.content_->visibility())) {
            continue;
        }
        const UiVec2 desired = slot.content_->desiredSize(context);
        const UiVec2 size{desired.x + slot.padding_.horizontal(), desired.y + slot.padding_.vertical()};
        // The x > 0 test lets a child wider than the limit stand first in its row instead of
        // leaving an empty row above it. With width 100, spacing 10 and children 60, 30 and 20
        // wide, the second ends at exactly 100 and stays; the third would start at 110 and wraps.
        if (x > 0 && x + size.x > width) {
            x = 0;
            y += rowHeight + spacing_.y;
            rowHeight = 0;
        }
        placed.push_back({&slot, {x, y}, size});
        extent.x = std::max(extent.x, x + size.x);
        rowHeight = std::max(rowHeight, size.y);
        extent.y = std::max(extent.y, y + rowHeight);
        // Added after the extent is taken, so the gap behind a row's last child does not count.
        x += size.x + spacing_.x;
    }
    return placed;
}

UiVec2 WrapBox::computeDesiredSize(const LayoutContext& context, float widthLimit) const {
    const float preferred = preferredWidth_.get();
    UiVec2 extent;
    flow(context, preferred > 0 ? std::min(preferred, widthLimit) : widthLimit, extent);
    return extent;
}

void WrapBox::arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                              std::vector<ArrangedChild>& out) const {
    const float preferred = preferredWidth_.get();
    UiVec2 extent;
    for (const Placed& entry :
         flow(context, preferred > 0 ? std::min(preferred, geometry.size.x) : geometry.size.x, extent)) {
        const UiMargin& padding = entry.slot->padding_;
        out.push_back(
            {entry.slot->content_,
             geometry.child({entry.offset.x + padding.left, entry.offset.y + padding.top},
                            {entry.size.x - padding.horizontal(), entry.size.y - padding.vertical()})});
    }
}

} // namespace tavro::platform
