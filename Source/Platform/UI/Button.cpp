/*
 * Turns pointer and key input into clicks and shows the button's state through brush, padding and
 * foreground. A left press sets the pressed flag and captures the mouse; the release or a lost
 * capture clears it. Painting works out the current look and stores it for the children's style.
 * Keyboard clicks run the same handler without passing through the pressed state.
 */
#include "Platform/UI/Button.h"

#include "Platform/UI/InterfaceSounds.h"
#include "Platform/UI/Painter.h"
#include "Platform/UI/SlotLayout.h"

namespace tavro::platform {

Button::Button(Arguments arguments) : arguments_(std::move(arguments)) {}

// Adds the state's padding to the content's: content left 4 and pressed left 2 put the child at 6.
// Unequal totals for the two states change the desired size during a press; equal totals just
// shift the child.
UiMargin Button::padding() const {
    const UiMargin state = pressed_ ? arguments_.style_.pressedPadding : arguments_.style_.normalPadding;
    const UiMargin& content = arguments_.contentPadding_;
    return {content.left + state.left, content.top + state.top, content.right + state.right,
            content.bottom + state.bottom};
}

UiVec2 Button::computeDesiredSize(const LayoutContext& context, float widthLimit) const {
    return desiredWithPadding(arguments_.content_, context, widthLimit, padding());
}

void Button::arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                             std::vector<ArrangedChild>& out) const {
    arrangeInSlot(arguments_.content_, context, geometry, {}, geometry.size, padding(),
                  arguments_.horizontal_, arguments_.vertical_, out);
}

int Button::onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const {
    const ButtonStyle& style = arguments_.style_;
    // Disabled outranks pressed, and pressed outranks hovered. The look must be stored before the
    // children are painted, since adjustChildStyle picks their foreground from it.
    look_ = !context.style.enabled ? Look::Disabled
            : pressed_             ? Look::Pressed
            : isHovered()          ? Look::Hovered
                                   : Look::Normal;
    // Indexed by Look, so the order must match that enum, as must the foregrounds in
    // adjustChildStyle.
    const Brush* brushes[] = {&style.normal, &style.hovered, &style.pressed, &style.disabled};
    Painter(context, geometry)
        .box(layer, {0, 0, geometry.size.x, geometry.size.y}, *brushes[static_cast<int>(look_)]);
    return paintChildren(context, geometry, layer + 1);
}

void Button::adjustChildStyle(InheritedStyle& style) const {
    const ButtonStyle& own = arguments_.style_;
    const UiColour foregrounds[] = {own.normalForeground, own.hoveredForeground, own.pressedForeground,
                                    own.disabledForeground};
    style.foreground = foregrounds[static_cast<int>(look_)];
}

void Button::click() {
    if (arguments_.onClicked_) {
        arguments_.onClicked_();
    }
}

Reply Button::onMouseButtonDown(const WidgetGeometry&, const PointerEvent& event) {
    if (event.button != Key::MouseLeft) {
        return Reply::unhandled();
    }
    pressed_ = true;
    playInterfaceSound(arguments_.style_.pressedSound);
    return Reply::handled().captureMouse();
}

Reply Button::onMouseButtonUp(const WidgetGeometry& geometry, const PointerEvent& event) {
    // A release counts just after a press that began on this button.
    if (event.button != Key::MouseLeft || !pressed_) {
        return Reply::unhandled();
    }
    // Cleared before the click, so the handler already sees the button as not pressed.
    pressed_ = false;
    if (geometry.windowRect().contains(event.position)) {
        click();
    }
    // The capture is given up even when the release fell outside and clicked nothing.
    return Reply::handled().releaseMouse();
}

void Button::onMouseEnter(const WidgetGeometry&, const PointerEvent&) {
    if (isEnabledSelf()) {
        playInterfaceSound(arguments_.style_.hoveredSound);
    }
}

// Ends the press without a click; a release arriving later is left unhandled.
void Button::onMouseCaptureLost() {
    pressed_ = false;
}

Reply Button::onKeyDown(const WidgetGeometry&, const KeyEvent& event) {
    if (event.key != Key::Enter && event.key != Key::Space) {
        return Reply::unhandled();
    }
    // A held key clicks once; its repeats stay here rather than reach the game's bindings.
    if (!event.repeat) {
        click();
    }
    return Reply::handled();
}

} // namespace tavro::platform
