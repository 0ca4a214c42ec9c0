#pragma once

#include "Platform/World/InputEvent.h"

#include <cstdint>

namespace tavro::platform {

// Puts the SDL event behind a world input event on SDL's queue for the window with this id, as the
// system would deliver it: keys (by their SDL key codes), typed text, pointer motion, mouse buttons at a
// point and wheel notches. The window then takes it with its other events. False for an event SDL has no
// form for here (a resize, a gesture, a key without an SDL code) or when the queue refuses it.
bool postSdlInput(std::uint32_t windowId, const InputEvent& event);

} // namespace tavro::platform
