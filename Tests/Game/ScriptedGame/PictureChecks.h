#pragma once

#include "Platform/Scene/Texture.h"

#include <string>
#include <vector>

namespace tavro::game::scripted {

// What must be in one of the run's pictures, by its name, at known points of the window; the failures
// found, none when every check held.
std::vector<std::string> checkScriptedPicture(const std::string& name, const platform::Texture& picture);

} // namespace tavro::game::scripted
