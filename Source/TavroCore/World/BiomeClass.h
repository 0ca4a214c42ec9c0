/*
 * Gives the biome codes and the function that derives a tile's biome from its surface and climate
 * records.
 */
#pragma once

#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>

namespace tavro {

enum class BiomeClass : std::uint8_t {
    None = 0, // neither Ocean nor Land
    Ocean = 1,
    Grassland = 2,
    DrySteppe = 3,
    Desert = 4,
    Woods = 5,
    Jungle = 6,
    Swamp = 7,
    FrozenTundra = 8,
    SnowAndIce = 9,
};

BiomeClass biomeClass(const SurfaceTile& surface, const ClimateTile& climate);

} // namespace tavro
