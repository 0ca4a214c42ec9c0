/*
 * Lays out and paints one optional child inside padding, over a background brush. Measuring adds
 * the padding to the child's size and arranging takes the same padding off, so a tooltip given its
 * desired size hands the child the room it asked for.
 */
#include "Platform/UI/ToolTip.h"

#include <algorithm>

namespace tavro::platform {

ToolTip::ToolTip(Arguments arguments)
    : content_(std::move(arguments.content_)), background_(std::move(arguments.background_)),
      padding_(arguments.padding_) {}

bool ToolTip::isEmpty() const {
    return !content_;
}

UiVec2 ToolTip::computeDesiredSize(const LayoutContext& context, float widthLimit) const {
    if (!content_) {
        return {padding_.horizontal(), padding_.vertical()};
    }
    // An infinite limit stays infinite here, and one narrower than the padding becomes 0 instead
    // of negative.
    const UiVec2 inner = content_->desiredSize(context, std::max(0.0f, widthLimit - padding_.horizontal()));
    return {inner.x + padding_.horizontal(), inner.y + padding_.vertical()};
}

void ToolTip::arrangeChildren(const LayoutContext&, const WidgetGeometry& geometry,
                              std::vector<ArrangedChild>& out) const {
    if (!content_ || !takesRoom(content_->visibility())) {
        return;
    }
    const UiVec2 size{std::max(0.0f, geometry.size.x - padding_.horizontal()),
                      std::max(0.0f, geometry.size.y - padding_.vertical())};
    out.push_back({content_, geometry.child({padding_.left, padding_.top}, size)});
}

int ToolTip::onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const {
    const Brush background = background_.get();
    if (background.kind != Brush::Kind::None) {
        context.drawList.addBox(layer, context.clip,
                                {geometry.windowRect(), background, context.style.tint, 0, geometry.scale});
    }
    // The content starts one layer above the background, and does so even when no background is
    // drawn.
    return paintChildren(context, geometry, layer + 1);
}

} // namespace tavro::platform
