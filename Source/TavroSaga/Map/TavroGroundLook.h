#pragma once

#include "Platform/World/LinearRgba.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tavro::saga {

// The ground texture sets, in the order their textures are loaded and handed to the land material.
enum class ETavroGroundSet : std::uint8_t { Grass = 0, Forest = 1, Rock = 2, Sand = 3, Snow = 4 };
inline constexpr std::array<std::string_view, 5> kGroundSetNames = {"Grass", "Forest", "Rock", "Sand",
                                                                    "Snow"};

// How a land tile's ground looks: a tint and the texture set under it.
struct FTavroGroundLook {
    platform::LinearRgba Tint;
    ETavroGroundSet GroundSet = ETavroGroundSet::Grass;
};

// The dunes wear this look.
inline constexpr std::uint8_t kDunesGroundLook = 2;

// Looks 1..9 have their own tint and set; any other index is the plain grassland look.
FTavroGroundLook GetGroundLook(std::uint8_t lookIndex);

} // namespace tavro::saga
