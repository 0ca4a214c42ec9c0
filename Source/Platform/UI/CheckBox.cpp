/*
 * Draws a square with a mark, lays an optional label to its right, and reports toggle requests.
 * The widget never stores a new checked state: it hands the opposite of the current one to the
 * handler and paints whatever the attribute returns. A mouse press captures the pointer and the
 * release decides; Space asks at once.
 */
#include "Platform/UI/CheckBox.h"

#include "Platform/UI/Painter.h"

#include <algorithm>

namespace tavro::platform {

CheckBox::CheckBox(Arguments arguments) : arguments_(std::move(arguments)) {}

UiVec2 CheckBox::computeDesiredSize(const LayoutContext& context, float widthLimit) const {
    const CheckBoxStyle& style = arguments_.style_;
    // With side 16, gap 6 and a label of 40 by 20, the result is 62 by 20. A label that takes no
    // room adds no gap either.
    UiVec2 size{style.side, style.side};
    if (arguments_.label_ && takesRoom(arguments_.label_->visibility())) {
        const UiVec2 label =
            arguments_.label_->desiredSize(context, widthLimit - style.side - style.labelGap);
        size.x += style.labelGap + label.x;
        size.y = std::max(size.y, label.y);
    }
    return size;
}

void CheckBox::arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                               std::vector<ArrangedChild>& out) const {
    if (!arguments_.label_ || !takesRoom(arguments_.label_->visibility())) {
        return;
    }
    const CheckBoxStyle& style = arguments_.style_;
    const float left = style.side + style.labelGap;
    // Measured again at the width really available, since wrapping may change its height. In a box
    // 100 wide with side 16 and gap 6, the label starts at 22 and gets 78, centred vertically.
    const UiVec2 label = arguments_.label_->desiredSize(context, std::max(0.0f, geometry.size.x - left));
    out.push_back({arguments_.label_, geometry.child({left, (geometry.size.y - label.y) / 2},
                                                     {geometry.size.x - left, label.y})});
}

int CheckBox::onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const {
    const CheckBoxStyle& style = arguments_.style_;
    Painter painter(context, geometry);
    // Centres the square when the label makes the row taller: height 20 and side 16 give 2.
    const float top = (geometry.size.y - style.side) / 2;
    painter.box(layer, {0, top, style.side, style.side}, isHovered() ? style.boxHovered : style.box);
    if (isChecked()) {
        const float s = style.side;
        // The mark's points are fractions of the side, so it scales with the square; only y needs
        // the offset.
        const UiVec2 mark[] = {
            {0.22f * s, top + 0.52f * s}, {0.42f * s, top + 0.72f * s}, {0.78f * s, top + 0.28f * s}};
        painter.lines(layer + 1, mark, 2, style.markColour);
    }
    // The label may share the square's layer because it lies beside it. The result covers the
    // mark's layer even when unchecked.
    return std::max(layer + 1, paintChildren(context, geometry, layer));
}

// Without a handler nothing happens, and a handler that leaves the bound value alone leaves the
// box as it was.
void CheckBox::toggle() {
    if (arguments_.onCheckChanged_) {
        arguments_.onCheckChanged_(!isChecked());
    }
}

Reply CheckBox::onMouseButtonDown(const WidgetGeometry&, const PointerEvent& event) {
    if (event.button != Key::MouseLeft) {
        return Reply::unhandled();
    }
    pressed_ = true;
    return Reply::handled().captureMouse();
}

Reply CheckBox::onMouseButtonUp(const WidgetGeometry& geometry, const PointerEvent& event) {
    if (event.button != Key::MouseLeft || !pressed_) {
        return Reply::unhandled();
    }
    // Cleared before the handler runs, whether or not the release lands inside.
    pressed_ = false;
    if (geometry.windowRect().contains(event.position)) {
        toggle();
    }
    return Reply::handled().releaseMouse();
}

// Drops the press, so a later release can't toggle.
void CheckBox::onMouseCaptureLost() {
    pressed_ = false;
}

Reply CheckBox::onKeyDown(const WidgetGeometry&, const KeyEvent& event) {
    if (event.key != Key::Space) {
        return Reply::unhandled();
    }
    // A held key toggles once; its repeats stay here rather than reach the game's bindings.
    if (!event.repeat) {
        toggle();
    }
    return Reply::handled();
}

} // namespace tavro::platform
