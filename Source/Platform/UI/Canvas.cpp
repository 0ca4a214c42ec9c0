/*
 * Maps between a plane and the canvas's local space, and places children through that mapping.
 * Position, zoom and pan are read at each use, so bound values move the view without touching the
 * slots.
 */
#include "Platform/UI/Canvas.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform {

Canvas::Canvas(Arguments arguments)
    : slots_(std::move(arguments.slots_)), zoom_(std::move(arguments.zoom_)),
      pan_(std::move(arguments.pan_)) {}

// A zero, negative or non-finite zoom counts as 1, which keeps the division in planeFromLocal
// valid.
float Canvas::zoom() const {
    const float zoom = zoom_.get();
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1;
}

UiVec2 Canvas::planeFromLocal(UiVec2 local) const {
    return local * (1 / zoom()) + pan_.get();
}

// With pan 4 and zoom 2, plane 10 appears at local 12; planeFromLocal turns 12 back into 10.
UiVec2 Canvas::localFromPlane(UiVec2 plane) const {
    return (plane - pan_.get()) * zoom();
}

// Measured in plane units to the farthest right and bottom edges, regardless of zoom and pan.
UiVec2 Canvas::computeDesiredSize(const LayoutContext& context, float) const {
    UiVec2 extent;
    for (const Slot& slot : slots_) {
        if (!slot.content_) {
            continue;
        }
        const UiVec2 position = slot.position_.get();
        const UiVec2 size = slot.size_.value_or(slot.content_->desiredSize(context));
        extent.x = std::max(extent.x, position.x + size.x);
        extent.y = std::max(extent.y, position.y + size.y);
    }
    return extent;
}

void Canvas::arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                             std::vector<ArrangedChild>& out) const {
    const float scale = zoom();
    for (const Slot& slot : slots_) {
        if (!slot.content_ || !takesRoom(slot.content_->visibility())) {
            continue;
        }
        const UiVec2 size = slot.size_.value_or(slot.content_->desiredSize(context));
        // The position is already zoomed, but the size stays in plane units, with the zoom passed
        // as the child's scale.
        out.push_back({slot.content_, geometry.child(localFromPlane(slot.position_.get()), size, scale)});
    }
}

} // namespace tavro::platform
