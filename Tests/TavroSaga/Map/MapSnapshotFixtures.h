/*
 * Builds snapshot tiles for tests by hand, turning plain decimals into the fixed-point fields on
 * the way. A test picks a hex, a height and a climate and gets the finished tile back by value.
 */
#pragma once

#include "Foundation/Fixed.h"
#include "Presentation/PresentationSnapshotV9.h"
#include "World/WorldMap.h"

#include <cmath>
#include <cstdint>

namespace tavro::saga::test {

using Snapshot = presentation_v9::PresentationSnapshot;
using Tile = presentation_v9::PresentationTile;

// Rounds to the nearest raw step instead of cutting off, so a decimal that a double holds slightly
// too low still lands on its step; 0.5 gives kOneRaw / 2.
inline Fixed fixed(double value) {
    return Fixed::fromRaw(
        static_cast<std::int64_t>(std::llround(value * static_cast<double>(Fixed::kOneRaw))));
}

// Climates that give each biome on land (temperature, rainfall).
struct Climate {
    double temperature;
    double rainfall;
};
inline constexpr Climate kGrassland{0.5, 0.5};
inline constexpr Climate kSteppe{0.5, 0.3};
inline constexpr Climate kDesert{0.5, 0.1};
inline constexpr Climate kWoods{0.5, 0.7};
inline constexpr Climate kJungle{0.8, 0.7};
inline constexpr Climate kSwamp{0.5, 0.9};
inline constexpr Climate kTundra{0.2, 0.5};
inline constexpr Climate kSnow{0.1, 0.5};

inline Tile landTile(HexCoord hex, double elevation, Climate climate, std::uint8_t knowledge = 2) {
    Tile tile;
    tile.hex = hex;
    tile.visibility = knowledge;
    tile.terrainClass = kTerrainLand;
    tile.elevation = fixed(elevation);
    tile.temperature = fixed(climate.temperature);
    tile.rainfall = fixed(climate.rainfall);
    return tile;
}

inline Tile seaTile(HexCoord hex, double elevation, std::uint8_t knowledge = 2) {
    Tile tile;
    tile.hex = hex;
    tile.visibility = knowledge;
    tile.terrainClass = kTerrainOcean;
    tile.elevation = fixed(elevation);
    tile.temperature = fixed(0.5);
    tile.rainfall = fixed(0.5);
    return tile;
}

// Sets the hex alone; visibility and the rest keep the defaults of the tile type.
inline Tile unknownTile(HexCoord hex) {
    Tile tile;
    tile.hex = hex;
    return tile;
}

} // namespace tavro::saga::test
