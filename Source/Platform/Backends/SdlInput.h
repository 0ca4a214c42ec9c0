#pragma once

#include "Platform/World/InputEvent.h"

#include <SDL.h>

#include <optional>

namespace tavro::platform {

// The world's key for an SDL key code; nothing for a key the game has no name for.
std::optional<Key> keyOfSdlKeycode(SDL_Keycode keycode);
// The SDL key code of one of the world's keys, the way back; nothing for a key SDL has no code for here.
std::optional<SDL_Keycode> sdlKeycodeOf(Key key);
// The world's input event for an SDL event (keys, mouse buttons, pointer, wheel, typed text, a change of
// the window's size); nothing for every other event.
std::optional<InputEvent> inputEventOf(const SDL_Event& event);

// The touch gesture of a multi-finger event: a pinch magnifies, else the fingers' centre moving since the
// last event scrolls by that distance on a window of the given size. `lastCentre` carries the centre (on
// the touch surface, 0..1) from event to event; a finger going down or up clears it.
std::optional<InputEvent> touchGestureOf(const SDL_MultiGestureEvent& gesture,
                                         std::optional<Vector2>& lastCentre, int windowWidth,
                                         int windowHeight);

} // namespace tavro::platform
