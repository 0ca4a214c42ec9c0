#pragma once

#include "Platform/World/InputKeys.h"
#include "Platform/World/Vectors.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavro::platform {

enum class InputEventKind : unsigned char {
    KeyDown,
    KeyUp,
    MouseMove,
    // The pointer left the window: there is no mouse position until it comes back.
    MouseLeave,
    Wheel,
    Text,
    Resize,
    // Several fingers on a touch surface, at the pointer's place.
    Gesture,
};

// A scroll moves by a delta in window pixels; a magnify zooms by a fraction (0.1 is ten per cent larger).
enum class TouchGesture : std::uint8_t { None, Scroll, Magnify };

// One event from a backend (the headless one in tests, the window's in play). Mouse buttons are keys;
// where a backend knows the pointer's place with a button or the wheel, it gives it.
struct InputEvent {
    InputEventKind kind = InputEventKind::KeyDown;
    Key key = Key::None;
    // A key down that the system repeats while the key is held.
    bool repeat = false;
    std::optional<Vector2> position;
    // Wheel notches, away from the player positive.
    double wheelNotches = 0.0;
    int width = 0;
    int height = 0;
    // Typed text, UTF-8.
    std::string text;
    TouchGesture gesture = TouchGesture::None;
    Vector2 gestureDelta;
    double magnifyDelta = 0.0;

    static InputEvent keyDown(Key key, bool repeat = false) {
        InputEvent event;
        event.key = key;
        event.repeat = repeat;
        return event;
    }
    static InputEvent keyUp(Key key) {
        InputEvent event;
        event.kind = InputEventKind::KeyUp;
        event.key = key;
        return event;
    }
    static InputEvent buttonDown(Key button, Vector2 at) {
        InputEvent event = keyDown(button);
        event.position = at;
        return event;
    }
    static InputEvent buttonUp(Key button, Vector2 at) {
        InputEvent event = keyUp(button);
        event.position = at;
        return event;
    }
    static InputEvent mouseMove(Vector2 to) {
        InputEvent event;
        event.kind = InputEventKind::MouseMove;
        event.position = to;
        return event;
    }
    static InputEvent mouseLeave() {
        InputEvent event;
        event.kind = InputEventKind::MouseLeave;
        return event;
    }
    static InputEvent wheel(double notches) {
        InputEvent event;
        event.kind = InputEventKind::Wheel;
        event.key = Key::MouseWheel;
        event.wheelNotches = notches;
        return event;
    }
    static InputEvent touchScroll(Vector2 delta) {
        InputEvent event;
        event.kind = InputEventKind::Gesture;
        event.gesture = TouchGesture::Scroll;
        event.gestureDelta = delta;
        return event;
    }
    static InputEvent touchMagnify(double delta) {
        InputEvent event;
        event.kind = InputEventKind::Gesture;
        event.gesture = TouchGesture::Magnify;
        event.magnifyDelta = delta;
        return event;
    }
    static InputEvent typed(std::string utf8) {
        InputEvent event;
        event.kind = InputEventKind::Text;
        event.text = std::move(utf8);
        return event;
    }
    static InputEvent resize(int width, int height) {
        InputEvent event;
        event.kind = InputEventKind::Resize;
        event.width = width;
        event.height = height;
        return event;
    }
};

} // namespace tavro::platform
