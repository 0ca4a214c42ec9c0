#pragma once

#include "Platform/World/InputEvent.h"

#include <SDL.h>

#include <optional>

namespace tavro::platform {

// The world's key for an SDL key code; nothing for a key the game has no name for.
std::optional<Key> keyOfSdlKeycode(SDL_Keycode keycode);
// The world's input event for an SDL event (keys, mouse buttons, pointer, wheel, typed text, a change of
// the window's size); nothing for every other event.
std::optional<InputEvent> inputEventOf(const SDL_Event& event);

} // namespace tavro::platform
