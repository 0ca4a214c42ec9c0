#pragma once

#include "Platform/UI/WidgetHost.h"
#include "Platform/World/InputEvent.h"

namespace tavro::platform {

// Gives one window event to the interface first, with the modifiers held at that moment. Answers whether
// the interface took it; when it did not, the game's key bindings (and the map) get it. A resize is the
// interface's and everyone else's too, so it answers false.
bool deliverToInterface(WidgetHost& host, const InputEvent& event, Modifiers held);

} // namespace tavro::platform
