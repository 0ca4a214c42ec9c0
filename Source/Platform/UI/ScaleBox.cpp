/*
 * Lays one child out at its own desired size and lets a scale in the child's geometry make it
 * larger or smaller. contentScale derives that scale from the rule, the area and the desired size,
 * then applies the direction limit; arrangeChildren aligns the scaled result in the box.
 */
#include "Platform/UI/ScaleBox.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform {

ScaleBox::ScaleBox(Arguments arguments) : arguments_(std::move(arguments)) {}

UiVec2 ScaleBox::computeDesiredSize(const LayoutContext& context, float) const {
    if (!arguments_.content_) {
        return {};
    }
    const UiVec2 desired = arguments_.content_->desiredSize(context);
    // The other rules' scales depend on the final area, which isn't known while measuring, so they
    // report the unscaled size.
    return arguments_.rule_ == ScaleRule::UserSpecified ? desired * arguments_.userScale_.get() : desired;
}

float ScaleBox::contentScale(const LayoutContext& context, UiVec2 area) const {
    if (!arguments_.content_) {
        return 1;
    }
    const UiVec2 desired = arguments_.content_->desiredSize(context);
    // Content of 200 by 100 in an area of 400 by 300 gives 2 and 3: fitting takes 2, filling takes
    // 3. An axis without length counts as 1, which avoids dividing by zero.
    const float alongX = desired.x > 0 ? area.x / desired.x : 1;
    const float alongY = desired.y > 0 ? area.y / desired.y : 1;
    float scale = 1;
    switch (arguments_.rule_) {
    case ScaleRule::None:
        return 1;
    case ScaleRule::ScaleToFit:
        scale = std::min(alongX, alongY);
        break;
    case ScaleRule::ScaleToFill:
        scale = std::max(alongX, alongY);
        break;
    case ScaleRule::ScaleToFitX:
        scale = alongX;
        break;
    case ScaleRule::ScaleToFitY:
        scale = alongY;
        break;
    case ScaleRule::UserSpecified:
        scale = arguments_.userScale_.get();
        break;
    }
    // An area with no width or height, or an unusable user scale, falls back to 1 so that the
    // child never gets a zero, negative or non-finite scale.
    if (!std::isfinite(scale) || scale <= 0) {
        return 1;
    }
    // Applied after the rule, so it limits a user scale too: with DownOnly, 2 becomes 1 and 0.5
    // stays.
    if (arguments_.direction_ == ScaleDirection::DownOnly) {
        scale = std::min(scale, 1.0f);
    } else if (arguments_.direction_ == ScaleDirection::UpOnly) {
        scale = std::max(scale, 1.0f);
    }
    return scale;
}

void ScaleBox::arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                               std::vector<ArrangedChild>& out) const {
    if (!arguments_.content_ || !takesRoom(arguments_.content_->visibility())) {
        return;
    }
    const UiVec2 desired = arguments_.content_->desiredSize(context);
    const float scale = contentScale(context, geometry.size);
    const UiVec2 scaled = desired * scale;
    // Alignment places the scaled content; a fill alignment centres it, as scaling keeps its shape.
    auto offsetOn = [](float available, float length, int anchor) {
        // Anchors 0, 1 and 2 mean start, middle and end. Content larger than the area gets a
        // negative offset: 160 centred in 100 starts at -30 and overhangs equally on both sides.
        return anchor == 0 ? 0.0f : anchor == 1 ? (available - length) / 2 : available - length;
    };
    const int horizontal = arguments_.horizontal_ == HorizontalAlignment::Left    ? 0
                           : arguments_.horizontal_ == HorizontalAlignment::Right ? 2
                                                                                  : 1;
    const int vertical = arguments_.vertical_ == VerticalAlignment::Top      ? 0
                         : arguments_.vertical_ == VerticalAlignment::Bottom ? 2
                                                                             : 1;
    const UiVec2 offset{offsetOn(geometry.size.x, scaled.x, horizontal),
                        offsetOn(geometry.size.y, scaled.y, vertical)};
    // The child is given its unscaled size and the scale separately, so it lays itself out in its
    // own units.
    out.push_back({arguments_.content_, geometry.child(offset, desired, scale)});
}

} // namespace tavro::platform
