/*
 * Translates between SDL's events and the world's input events. inputEventOf takes one SDL event
 * and answers a single world event or nothing, turning key codes into keys with keyOfSdlKeycode
 * and mouse buttons with buttonOf. sdlKeycodeOf goes the other way, from a key to an SDL code.
 * Multi-finger gestures go through touchGestureOf instead, because they depend on the event
 * before; the caller holds that state, and nothing is remembered here.
 */
#include "Platform/Backends/SdlInput.h"

#include <cmath>
#include <utility>

namespace tavro::platform {
namespace {

// The order matters to sdlKeycodeOf, which takes the first row that names a key: Key::Enter has
// two rows and goes back to SDLK_RETURN, not the keypad's. The keypad digits serve only the way
// in, since sdlKeycodeOf answers digits by range before it searches this table.
constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},
    {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},
    {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},
    {SDLK_F8, Key::F8},
    {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},
    {SDLK_F11, Key::F11},
    {SDLK_F12, Key::F12},
    {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_TAB, Key::Tab},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_INSERT, Key::Insert},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_PERIOD, Key::Period},
    {SDLK_COMMA, Key::Comma},
    {SDLK_MINUS, Key::Minus},
    {SDLK_EQUALS, Key::Equals},
    {SDLK_LEFTBRACKET, Key::LeftBracket},
    {SDLK_RIGHTBRACKET, Key::RightBracket},
    {SDLK_SLASH, Key::Slash},
    {SDLK_BACKSLASH, Key::Backslash},
    {SDLK_SEMICOLON, Key::Semicolon},
    {SDLK_QUOTE, Key::Apostrophe},
    {SDLK_BACKQUOTE, Key::Grave},
    {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftCtrl},
    {SDLK_RCTRL, Key::RightCtrl},
    {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},
    {SDLK_LGUI, Key::LeftCmd},
    {SDLK_RGUI, Key::RightCmd},
    {SDLK_KP_0, Key::Digit0},
    {SDLK_KP_1, Key::Digit1},
    {SDLK_KP_2, Key::Digit2},
    {SDLK_KP_3, Key::Digit3},
    {SDLK_KP_4, Key::Digit4},
    {SDLK_KP_5, Key::Digit5},
    {SDLK_KP_6, Key::Digit6},
    {SDLK_KP_7, Key::Digit7},
    {SDLK_KP_8, Key::Digit8},
    {SDLK_KP_9, Key::Digit9},
};

std::optional<Key> buttonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return Key::MouseLeft;
    case SDL_BUTTON_RIGHT:
        return Key::MouseRight;
    case SDL_BUTTON_MIDDLE:
        return Key::MouseMiddle;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<Key> keyOfSdlKeycode(SDL_Keycode keycode) {
    // Relies on both the SDL codes and the Key values running from A to Z without gaps: SDLK_c is
    // 2 past SDLK_a, so it becomes the value 2 past Key::A.
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    }
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keycode - SDLK_0));
    }
    for (const auto& [sdl, key] : kNamedKeys) {
        if (sdl == keycode) {
            return key;
        }
    }
    return std::nullopt;
}

std::optional<SDL_Keycode> sdlKeycodeOf(Key key) {
    const int index = static_cast<int>(key);
    if (index >= static_cast<int>(Key::A) && index <= static_cast<int>(Key::Z)) {
        return SDLK_a + (index - static_cast<int>(Key::A));
    }
    if (index >= static_cast<int>(Key::Digit0) && index <= static_cast<int>(Key::Digit9)) {
        return SDLK_0 + (index - static_cast<int>(Key::Digit0));
    }
    for (const auto& [sdl, named] : kNamedKeys) {
        if (named == key) {
            return sdl;
        }
    }
    return std::nullopt;
}

std::optional<InputEvent> touchGestureOf(const SDL_MultiGestureEvent& gesture,
                                         std::optional<Vector2>& lastCentre, int windowWidth,
                                         int windowHeight) {
    // The change of the fingers' spread, as a fraction of the surface, below which a move is no pinch.
    constexpr double kPinchThreshold = 0.002;
    // A pinch across the whole surface doubles the size twice over.
    constexpr double kMagnifyPerSpread = 2.0;
    const Vector2 centre{gesture.x, gesture.y};
    const std::optional<Vector2> previous = lastCentre;
    // Stored before the pinch is decided, so a scroll that follows a pinch is measured from the
    // latest centre and does not jump by the distance moved during the pinch.
    lastCentre = centre;
    if (std::abs(gesture.dDist) > kPinchThreshold) {
        // The sign is kept: a spread growing by 0.1 gives 0.2, one shrinking by 0.1 gives -0.2.
        return InputEvent::touchMagnify(gesture.dDist * kMagnifyPerSpread);
    }
    // The first event after the centre was cleared has nothing to be measured from and only sets
    // the start.
    if (!previous) {
        return std::nullopt;
    }
    // A centre moving from 0.50 to 0.55 on a window 800 wide scrolls by 40.
    return InputEvent::touchScroll(
        {(centre.x - previous->x) * windowWidth, (centre.y - previous->y) * windowHeight});
}

std::optional<InputEvent> inputEventOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        std::optional<Key> key = keyOfSdlKeycode(event.key.keysym.sym);
        if (!key) {
            return std::nullopt;
        }
        return event.type == SDL_KEYDOWN ? InputEvent::keyDown(*key, event.key.repeat != 0)
                                         : InputEvent::keyUp(*key);
    }
    case SDL_MOUSEMOTION:
        return InputEvent::mouseMove(
            {static_cast<double>(event.motion.x), static_cast<double>(event.motion.y)});
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        std::optional<Key> button = buttonOf(event.button.button);
        if (!button) {
            return std::nullopt;
        }
        const Vector2 at{static_cast<double>(event.button.x), static_cast<double>(event.button.y)};
        return event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::buttonDown(*button, at)
                                                 : InputEvent::buttonUp(*button, at);
    }
    case SDL_MOUSEWHEEL: {
        // preciseY carries fractions of a notch; the whole-number y is the fallback when it is
        // zero.
        const double notches = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : event.wheel.y;
        // A flipped wheel reports its values reversed, so the sign is turned back.
        return InputEvent::wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
    }
    case SDL_TEXTINPUT:
        return InputEvent::typed(event.text.text);
    case SDL_WINDOWEVENT:
        // SDL sends this for a change of size by the user or by the program. The numbers are
        // window coordinates; SdlWindow::takeEvents replaces them with the drawable's size.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            return InputEvent::resize(event.window.data1, event.window.data2);
        }
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            return InputEvent::mouseLeave();
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace tavro::platform
