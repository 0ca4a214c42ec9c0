/*
 * Passes measuring and layout straight to one content widget, which gets the full size without
 * padding. Without content the desired size is the default vector and no child is arranged.
 */
#include "Platform/UI/CompoundWidget.h"

namespace tavro::platform {

UiVec2 CompoundWidget::computeDesiredSize(const LayoutContext& context, float widthLimit) const {
    return content_ ? content_->desiredSize(context, widthLimit) : UiVec2{};
}

void CompoundWidget::arrangeChildren(const LayoutContext&, const WidgetGeometry& geometry,
                                     std::vector<ArrangedChild>& out) const {
    if (content_ && takesRoom(content_->visibility())) {
        out.push_back({content_, geometry.child({}, geometry.size)});
    }
}

} // namespace tavro::platform
