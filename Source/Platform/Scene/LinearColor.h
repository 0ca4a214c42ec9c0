#pragma once

#include <cstdint>

namespace tavro::platform {

// A colour in linear light, as materials, vertices and lights take it.
struct LinearColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
    friend bool operator==(const LinearColor&, const LinearColor&) = default;
};

inline constexpr LinearColor kWhite{1, 1, 1, 1};

// An 8-bit sRGB colour, as text is coloured.
struct ByteColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    friend bool operator==(const ByteColor&, const ByteColor&) = default;
};

} // namespace tavro::platform
