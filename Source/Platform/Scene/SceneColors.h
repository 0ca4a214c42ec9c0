#pragma once

#include "Platform/World/LinearRgba.h"

#include <cstdint>

namespace tavro::platform {

inline constexpr LinearRgba kWhite{1, 1, 1, 1};

// An 8-bit sRGB colour, as text is coloured.
struct ByteColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    friend bool operator==(const ByteColor&, const ByteColor&) = default;
};

} // namespace tavro::platform
