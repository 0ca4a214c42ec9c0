#pragma once

#include "World/HexCoord.h"
#include "World/LandformClass.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>

namespace tavro {

enum class ResourceKind : std::uint8_t {
    None = 0,
    Rivergrain = 1,
    Sunstone = 2,
    Skyglass = 3,
};

// The yield of one tile; a tile that is not Land yields zeros.
struct TileYield {
    std::uint8_t resource = 0; // ResourceKind
    std::uint32_t landformFood = 0;
    std::uint32_t lowlandFood = 0;
    std::uint32_t freshwaterFood = 0;
    std::uint32_t resourceFood = 0;
    std::uint32_t farmFood = 0;
    std::uint32_t totalFood = 0;
    std::uint32_t gold = 0;
    std::uint32_t science = 0;

    friend bool operator==(const TileYield&, const TileYield&) = default;
};

inline constexpr std::uint32_t kFarmFood = 2;
inline constexpr std::uint32_t kLowlandFood = 1;
inline constexpr std::uint32_t kFreshwaterFood = 1;
inline constexpr std::uint32_t kResourceYield = 1; // the food, gold or science a resource adds

// Food the landform gives by itself: wet flatlands most, dry flatlands and mountains nothing.
std::uint32_t landformFood(LandformClass landform);

// What the tile gives whoever works it, before any research effect.
TileYield tileYieldOf(HexCoord hex, const SurfaceTile& surface, const ClimateTile& climate, bool farm,
                      bool researchLandscape);

} // namespace tavro
