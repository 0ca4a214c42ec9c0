/*
 * Gives widgets their shared behaviour: cached measuring, painting with an inherited style, and
 * default input handlers. Painting goes from paint, which checks visibility and folds the widget's
 * tint and enabled flag into a copy of the style, through the onPaint hook to paintChildren, which
 * arranges the children and calls paint on each. Measuring stores its result in mutable members,
 * so it changes the widget even through a const reference.
 */
#include "Platform/UI/Widget.h"

#include "Platform/UI/ToolTip.h"

#include <algorithm>

namespace tavro::platform {

bool takesRoom(Visibility visibility) {
    return visibility != Visibility::Collapsed;
}

bool isPainted(Visibility visibility) {
    return visibility != Visibility::Collapsed && visibility != Visibility::Hidden;
}

// For the two inherited sources the widget's own colour value is ignored. The tint is not applied
// here.
UiColour InheritedStyle::resolve(const WidgetColour& colour) const {
    switch (colour.source) {
    case WidgetColour::Source::Foreground:
        return foreground;
    case WidgetColour::Source::SubduedForeground:
        return subduedForeground;
    default:
        return colour.colour;
    }
}

Widget::~Widget() = default;

// Replaces all five values at once, so an option left unset puts its default over anything a
// setter stored before.
void Widget::applyOptions(Options options) {
    visibility_ = std::move(options.visibility_);
    enabled_ = std::move(options.enabled_);
    tint_ = std::move(options.tint_);
    toolTip_ = std::move(options.toolTip_);
    tag_ = std::move(options.tag_);
}

UiVec2 Widget::desiredSize(const LayoutContext& context, float widthLimit) const {
    // Checked before the cache, so a widget that collapses in the middle of a pass measures as
    // zero at once.
    if (!takesRoom(visibility())) {
        return {};
    }
    // Pass 0 asks afresh every time.
    if (context.pass != 0 && measuredPass_ == context.pass && measuredLimit_ == widthLimit) {
        return measuredSize_;
    }
    // Only the latest result is kept: asking with two different limits in turn within one pass
    // computes the size each time. An unlimited width still hits the cache, since infinity
    // compares equal to itself.
    measuredSize_ = computeDesiredSize(context, widthLimit);
    measuredPass_ = context.pass;
    measuredLimit_ = widthLimit;
    return measuredSize_;
}

void Widget::arrangeChildren(const LayoutContext&, const WidgetGeometry&, std::vector<ArrangedChild>&) const {
}

int Widget::paint(PaintContext& parent, const WidgetGeometry& geometry, int layer) const {
    if (!isPainted(visibility())) {
        return layer;
    }
    // A copy, so that this widget's tint and enabled flag do not reach its siblings. Tints
    // multiply down the tree: alpha 0.5 under a parent's 0.5 paints at 0.25. The enabled flag can
    // only be turned off on the way down, never on again.
    PaintContext context{parent.drawList, parent.layout, parent.clip, parent.style};
    context.style.tint = parent.style.tint * tint();
    context.style.enabled = parent.style.enabled && isEnabledSelf();
    return onPaint(context, geometry, layer);
}

int Widget::onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const {
    return paintChildren(context, geometry, layer);
}

void Widget::adjustChildStyle(InheritedStyle&) const {}

int Widget::paintChildren(PaintContext& context, const WidgetGeometry& geometry, int layer) const {
    std::vector<ArrangedChild> children;
    arrangeChildren(context.layout, geometry, children);
    if (children.empty()) {
        return layer;
    }
    // A second copy keeps the narrower clip and the adjusted style to the children; the caller's
    // context is unchanged for anything it draws afterwards.
    PaintContext inner{context.drawList, context.layout, context.clip, context.style};
    if (clipsChildren()) {
        inner.clip = intersect(context.clip, geometry.windowRect());
    }
    adjustChildStyle(inner.style);
    int highest = layer;
    for (const ArrangedChild& child : children) {
        // A child without size has an empty overlap wherever it lies, so it is painted rather than
        // taken for clipped away.
        if (intersect(inner.clip, child.geometry.windowRect()).isEmpty() &&
            !child.geometry.windowRect().isEmpty()) {
            continue; // wholly clipped away
        }
        // Siblings all start from the same layer rather than stacking on one another. If they
        // start at 3 and answer 5 and 4, the result is 5, above which a caller can draw over them
        // all.
        highest = std::max(highest, child.widget->paint(inner, child.geometry, layer));
    }
    return highest;
}

void Widget::tick(const WidgetGeometry&, float) {}

// The default handlers answer unhandled so that a widget without interest in an event does not
// stop it on its way.
Reply Widget::onPreviewMouseButtonDown(const WidgetGeometry&, const PointerEvent&) {
    return Reply::unhandled();
}
Reply Widget::onMouseButtonDown(const WidgetGeometry&, const PointerEvent&) {
    return Reply::unhandled();
}
Reply Widget::onMouseButtonUp(const WidgetGeometry&, const PointerEvent&) {
    return Reply::unhandled();
}
Reply Widget::onMouseMove(const WidgetGeometry&, const PointerEvent&) {
    return Reply::unhandled();
}
Reply Widget::onMouseWheel(const WidgetGeometry&, const PointerEvent&) {
    return Reply::unhandled();
}
Reply Widget::onTouchGesture(const WidgetGeometry&, const PointerEvent&) {
    return Reply::unhandled();
}
void Widget::onMouseEnter(const WidgetGeometry&, const PointerEvent&) {}
void Widget::onMouseLeave(const PointerEvent&) {}
void Widget::onMouseCaptureLost() {}
Reply Widget::onPreviewKeyDown(const WidgetGeometry&, const KeyEvent&) {
    return Reply::unhandled();
}
Reply Widget::onKeyDown(const WidgetGeometry&, const KeyEvent&) {
    return Reply::unhandled();
}
Reply Widget::onKeyUp(const WidgetGeometry&, const KeyEvent&) {
    return Reply::unhandled();
}
Reply Widget::onCharacter(const WidgetGeometry&, const CharacterEvent&) {
    return Reply::unhandled();
}
// The notification defaults do nothing, so an override has no need to call them.
void Widget::onFocusReceived(FocusChange) {}
void Widget::onFocusLost(FocusChange) {}

} // namespace tavro::platform
