#pragma once

#include "Platform/UI/UiGeometry.h"

#include <cstdint>
#include <memory>

namespace tavro::platform {

class Widget;

// The keys the interface tells apart. The window backend maps its own key codes onto these.
enum class UiKey : std::uint16_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Enter,
    Escape,
    Space,
    Tab,
    Backspace,
    Delete,
    Insert,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Comma,
    Period,
    Slash,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Semicolon,
    Apostrophe,
    Backslash,
    Grave,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    LeftCommand,
    RightCommand,
    LeftMouseButton,
    RightMouseButton,
    MiddleMouseButton,
};

struct ModifierKeys {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool command = false;
    friend bool operator==(const ModifierKeys&, const ModifierKeys&) = default;
};

struct KeyEvent {
    UiKey key = UiKey::None;
    ModifierKeys modifiers;
    bool repeat = false;
};

// A typed character (after the keyboard layout), sent to the focused widget.
struct CharacterEvent {
    char32_t character = 0;
    ModifierKeys modifiers;
};

enum class PointerButton : std::uint8_t { None, Left, Right, Middle };

// The pointer in window pixels; `button` is the button that changed (None for moves and the wheel).
struct PointerEvent {
    UiVec2 position;
    UiVec2 delta;
    PointerButton button = PointerButton::None;
    float wheelDelta = 0;
    ModifierKeys modifiers;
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
