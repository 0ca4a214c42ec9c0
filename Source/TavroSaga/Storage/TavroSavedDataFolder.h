#pragma once

#include <string>

namespace tavro::saga {

// The game's own folder in the user's data folder, where saves and settings files live; empty when the
// user has no data folder, and then nothing is read or written there.
std::string TavroSavedDataFolder();

} // namespace tavro::saga
