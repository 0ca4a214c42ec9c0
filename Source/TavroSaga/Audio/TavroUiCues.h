#pragma once

#include <string_view>

namespace tavro::platform {
class Actor;
}

namespace tavro::saga {

// Plays an interface or event cue once, not placed; nothing without a world context or for a name outside
// the catalog.
void PlayUiCue(const platform::Actor* WorldContext, std::string_view CueName, float VolumeMultiplier);

} // namespace tavro::saga
