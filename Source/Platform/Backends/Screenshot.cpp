/*
 * Encodes the picture as PNG in memory first, so a failed encoding returns its failure before the
 * file at the path is touched.
 */
#include "Platform/Backends/Screenshot.h"

#include "Platform/Base/FileOperations.h"

namespace tavro::platform {

Status writeScreenshot(FileSystem& files, const std::string& path, const Texture& picture) {
    Outcome<std::vector<std::uint8_t>> encoded = encodePng(picture);
    if (!encoded) {
        return encoded.failure();
    }
    return replaceFileAtomically(files, path, encoded.value(), ReplaceMode::Overwrite);
}

} // namespace tavro::platform
