/*
 * Maps keys to names and back through one table indexed by the enum's value, and tells mouse
 * buttons and modifiers from other keys. The table's order must match Key's, so a key added there
 * needs its name at the same index here. The size comes from Key::Count, so too few names still
 * compile and leave empty entries at the end.
 */
#include "Platform/World/InputKeys.h"

#include "Platform/Base/Utf8Text.h"

#include <array>

namespace tavro::platform {
namespace {

// clang-format off
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Enter", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "Up", "Down", "Left", "Right",
    "Period", "Comma", "Minus", "Equals", "LeftBracket", "RightBracket", "Slash", "Backslash", "Semicolon",
    "Apostrophe", "Grave",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "LeftCmd", "RightCmd",
    "MouseLeft", "MouseRight", "MouseMiddle",
    "MouseWheel",
};
// clang-format on

} // namespace

// A value beyond the table reads as "None".
std::string_view keyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyNames.size() ? kKeyNames[index] : kKeyNames[0];
}

std::optional<Key> keyFromName(std::string_view name) {
    // Starts at 1, so the name "None" gives nothing, just as an unknown name does.
    for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
        if (equalsIgnoringAsciiCase(kKeyNames[i], name)) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

bool isMouseButton(Key key) {
    return key == Key::MouseLeft || key == Key::MouseRight || key == Key::MouseMiddle;
}

// Relies on the modifiers standing together in the enum; a key inserted between these two would
// count as one.
bool isModifierKey(Key key) {
    return key >= Key::LeftShift && key <= Key::RightCmd;
}

} // namespace tavro::platform
