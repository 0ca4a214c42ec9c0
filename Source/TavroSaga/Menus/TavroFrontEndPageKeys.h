#pragma once

#include "TavroSaga/Menus/TavroFrontEndHost.h"

#include "Platform/World/InputKeys.h"

namespace tavro::saga {

// The keys of the title menu, the game menu, and the setup and rules pages (which share theirs: Enter
// begins on the one and goes back on the other), each over the host's face; true when the key was used.
// The title menu's civilization keys open the setup and choose there.
bool HandleTitleMenuKey(platform::Key Pressed, ITavroFrontEndHost& Host);
bool HandleGameMenuKey(platform::Key Pressed, ITavroFrontEndHost& Host);
bool HandleSetupPageKey(platform::Key Pressed, ITavroFrontEndHost& Host);

} // namespace tavro::saga
