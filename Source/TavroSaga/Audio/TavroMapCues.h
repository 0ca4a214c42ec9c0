#pragma once

#include "Platform/World/Vectors.h"

#include <string_view>

namespace tavro::platform {
class Actor;
}

namespace tavro::saga {

// Plays a cue once at a place on the map with the map's attenuation; nothing without a world context or
// without such a cue.
void PlayMapCue(const platform::Actor* worldContext, std::string_view cueName,
                const platform::Vector3& location, float volume);

} // namespace tavro::saga
