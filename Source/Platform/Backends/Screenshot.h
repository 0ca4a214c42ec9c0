#pragma once

#include "Platform/Base/Failure.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/Scene/Texture.h"

#include <string>

namespace tavro::platform {

// Writes the picture as a PNG file, replacing an earlier one in a single step.
Status writeScreenshot(FileSystem& files, const std::string& path, const Texture& picture);

} // namespace tavro::platform
