#pragma once

#include "Platform/UI/UiGeometry.h"
#include "Platform/World/InputEvent.h"
#include "Platform/World/InputKeys.h"
#include "Platform/World/KeyChord.h"

#include <cstdint>
#include <memory>

namespace tavro::platform {

class Widget;

// Keys are the world's keys (mouse buttons among them) and modifiers the world's modifier sets, so that
// the window's events reach the interface and the game's bindings alike.
struct KeyEvent {
    Key key = Key::None;
    Modifiers modifiers;
    bool repeat = false;
};

// A typed character (after the keyboard layout), sent to the focused widget.
struct CharacterEvent {
    char32_t character = 0;
    Modifiers modifiers;
};

// The pointer in window pixels; `button` is the mouse button that changed (None for moves and the
// wheel); the wheel turns in notches, away from the player positive.
struct PointerEvent {
    UiVec2 position;
    UiVec2 delta;
    Key button = Key::None;
    float wheelDelta = 0;
    Modifiers modifiers;
    // A touch gesture: a scroll moves by `delta`, a magnify zooms by `magnifyDelta` about `position`.
    TouchGesture gesture = TouchGesture::None;
    float magnifyDelta = 0;
};

// A handler's answer: whether it handled the event, and what it asks of the router. Capturing sends
// every pointer event to the widget that answered until it releases the pointer or loses it.
class Reply {
public:
    static Reply handled() { return Reply(true); }
    static Reply unhandled() { return Reply(false); }

    Reply& captureMouse() {
        capture_ = true;
        return *this;
    }
    Reply& releaseMouse() {
        release_ = true;
        return *this;
    }
    Reply& setFocus(std::shared_ptr<Widget> widget) {
        focus_ = std::move(widget);
        return *this;
    }

    bool isHandled() const { return handled_; }
    bool capturesMouse() const { return capture_; }
    bool releasesMouse() const { return release_; }
    const std::shared_ptr<Widget>& focusRequest() const { return focus_; }

private:
    explicit Reply(bool handled) : handled_(handled) {}
    bool handled_ = false;
    bool capture_ = false;
    bool release_ = false;
    std::shared_ptr<Widget> focus_;
};

// Why a widget lost the keyboard focus or the pointer capture.
enum class FocusChange : std::uint8_t { Navigation, Pointer, Explicit, WidgetGone, WindowDeactivated };

} // namespace tavro::platform
