#pragma once

#include "Platform/World/Vectors.h"
#include "World/HexCoord.h"

#include <cstdint>

namespace tavro::saga {

// One tile of the yield overlay: where its badge stands and what it shows.
struct FTavroYieldOverlayTile {
    HexCoord Hex;
    platform::Vector3 Centre;
    std::uint32_t Food = 0;
    std::uint32_t Gold = 0;
    std::uint32_t Science = 0;
    float Brightness = 1.0f;
    platform::Vector3 BannerAnchor;
    std::uint8_t bHasAnchor = 0;
};

} // namespace tavro::saga
