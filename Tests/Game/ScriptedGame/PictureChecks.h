#pragma once

#include "Platform/Scene/Texture.h"
#include "Platform/World/Vectors.h"

#include <optional>
#include <string>
#include <vector>

namespace tavro::game::scripted {

// What must be in one of the run's pictures, by its name, at known points of the 1280 x 720 window (at the
// interface's scale of 2/3): the theme's panel and button colours, text where the interface writes it, and
// on the map the selection's marker at the hex it stands on (when given). The failures found, none when every
// check held.
std::vector<std::string> checkScriptedPicture(const std::string& name, const platform::Texture& picture,
                                              std::optional<platform::Vector2> marker);

} // namespace tavro::game::scripted
