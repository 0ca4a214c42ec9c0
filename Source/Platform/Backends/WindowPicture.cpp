/*
 * Reads the back buffer's pixels into memory, turns the rows over, makes them opaque and hands
 * them on as a texture.
 */
#include "Platform/Backends/WindowPicture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace tavro::platform {

Texture readBackBufferPicture(int width, int height) {
    const auto wide = static_cast<std::size_t>(std::max(width, 0));
    // Negative sizes count as zero, and a picture without pixels skips the OpenGL calls.
    const auto high = static_cast<std::size_t>(std::max(height, 0));
    std::vector<std::uint8_t> rows(wide * high * 4);
    if (!rows.empty()) {
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    }
    // OpenGL's rows start at the bottom.
    const std::size_t stride = wide * 4;
    std::vector<std::uint8_t> fromTop(rows.size());
    for (std::size_t row = 0; row < high; ++row) {
        // With three rows, row 0 is copied from row 2. At zero height the loop does not run, so
        // high - 1 cannot wrap.
        std::memcpy(fromTop.data() + row * stride, rows.data() + (high - 1 - row) * stride, stride);
    }
    // The window shows every pixel opaque, whatever the buffer's alpha holds.
    for (std::size_t alpha = 3; alpha < fromTop.size(); alpha += 4) {
        fromTop[alpha] = 255;
    }
    return Texture("window", static_cast<std::uint32_t>(wide), static_cast<std::uint32_t>(high),
                   std::move(fromTop));
}

} // namespace tavro::platform
