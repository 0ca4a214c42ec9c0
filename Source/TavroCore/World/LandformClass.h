#pragma once

#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>

namespace tavro {

enum class LandformClass : std::uint8_t {
    NotLand = 0,
    WetFlatlands = 1,
    ModerateFlatlands = 2,
    DryFlatlands = 3,
    Hills = 4,
    Mountains = 5,
};

// Relief first, then rainfall for the flatlands; values are taken as stored, not clamped.
LandformClass landformClass(const SurfaceTile& surface, const ClimateTile& climate);

} // namespace tavro
