#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tavro::platform {

// An RGBA picture of 8 bits a channel, rows from the top down, as screenshots are stored.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::array<std::uint8_t, 4> pixel(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
};

} // namespace tavro::platform
