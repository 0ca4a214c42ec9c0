#pragma once

#include "Platform/Backends/PixelImage.h"
#include "Platform/Base/Failure.h"

#include <string>

namespace tavro::platform {

// Writes the picture as an 8-bit RGBA PNG, replacing the file; a failure names the path.
Status writePngFile(const std::string& path, const PixelImage& image);
// Reads an 8-bit RGBA PNG such as writePngFile makes (screenshot checks read their pictures back).
Outcome<PixelImage> readPngFile(const std::string& path);

} // namespace tavro::platform
