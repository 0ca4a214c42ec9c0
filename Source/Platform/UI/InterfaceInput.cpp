/*
 * Translates window events into the host's pointer, key and character calls, chosen by the event's
 * kind, and passes back whether the host took them. Mouse buttons arrive as key events and are
 * turned into pointer presses and releases here.
 */
#include "Platform/UI/InterfaceInput.h"

#include "Platform/UI/Utf8Codepoints.h"

namespace tavro::platform {
namespace {

PointerEvent pointerEvent(const WidgetHost& host, const InputEvent& event, Modifiers held) {
    PointerEvent pointer;
    // An event without a position happens where the host last saw the pointer, which makes its
    // delta zero. With the host at (100, 50), an event at (104, 47) gives (4, -3).
    pointer.position =
        event.position ? UiVec2{static_cast<float>(event.position->x), static_cast<float>(event.position->y)}
                       : host.pointerPosition();
    pointer.delta = pointer.position - host.pointerPosition();
    pointer.modifiers = held;
    return pointer;
}

} // namespace

bool deliverToInterface(WidgetHost& host, const InputEvent& event, Modifiers held) {
    switch (event.kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp: {
        const bool down = event.kind == InputEventKind::KeyDown;
        if (isMouseButton(event.key)) {
            // Repeats of a held mouse button never reach the host, so one press is not counted
            // several times.
            if (event.repeat) {
                return false;
            }
            PointerEvent pointer = pointerEvent(host, event, held);
            pointer.button = event.key;
            return down ? host.pointerPressed(pointer) : host.pointerReleased(pointer);
        }
        const KeyEvent key{event.key, held, event.repeat};
        return down ? host.keyPressed(key) : host.keyReleased(key);
    }
    case InputEventKind::MouseMove:
        return host.pointerMoved(pointerEvent(host, event, held));
    case InputEventKind::MouseLeave:
        host.pointerLeftWindow();
        return false;
    case InputEventKind::Wheel: {
        PointerEvent pointer = pointerEvent(host, event, held);
        pointer.wheelDelta = static_cast<float>(event.wheelNotches);
        return host.wheelTurned(pointer);
    }
    case InputEventKind::Gesture: {
        PointerEvent pointer = pointerEvent(host, event, held);
        pointer.gesture = event.gesture;
        // Replaces the delta derived from the pointer's position with the gesture's own movement.
        pointer.delta = {static_cast<float>(event.gestureDelta.x), static_cast<float>(event.gestureDelta.y)};
        pointer.magnifyDelta = static_cast<float>(event.magnifyDelta);
        return host.touchGestured(pointer);
    }
    case InputEventKind::Text: {
        bool taken = false;
        for (char32_t character : decodeUtf8(event.text)) {
            // The call stands before the || so that each character is delivered even after one was
            // taken; the other way round, the rest would be skipped. One taken character is enough
            // to claim the event, and empty text claims nothing.
            taken = host.characterTyped({character, held}) || taken;
        }
        return taken;
    }
    case InputEventKind::Resize:
        host.setViewportSize({static_cast<float>(event.width), static_cast<float>(event.height)});
        return false;
    }
    return false;
}

} // namespace tavro::platform
