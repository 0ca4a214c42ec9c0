#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavro::platform {

// Keys of the keyboard, the mouse buttons (pressed and released like keys) and the mouse wheel, which is
// an axis: its value in a frame is the turn of that frame, in notches (away from the player positive).
// clang-format off
enum class Key : std::uint16_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Up, Down, Left, Right,
    Period, Comma, Minus, Equals, LeftBracket, RightBracket, Slash, Backslash, Semicolon, Apostrophe, Grave,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt, LeftCmd, RightCmd,
    MouseLeft, MouseRight, MouseMiddle,
    MouseWheel,
    Count,
};
// clang-format on

// Stable names ("A", "Digit1", "Space", "LeftBracket", "MouseLeft", ...): the names a key map file uses.
std::string_view keyName(Key key);
// ASCII case-insensitive; nothing for an unknown name or "None".
std::optional<Key> keyFromName(std::string_view name);
bool isMouseButton(Key key);
bool isModifierKey(Key key);

} // namespace tavro::platform
