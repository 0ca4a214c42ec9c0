/*
 * Names the landform and biome of presented tiles and tells whether a tile is a mountain.
 * ClassifyTileLandform works from elevation, terrain class and rainfall without looking at
 * visibility, so IsMountainTile and GetLandformName rule out unknown tiles before calling it.
 */
#include "TavroSaga/Map/TileClassification.h"

#include "World/LandformClass.h"

#include <algorithm>
#include <array>

namespace tavro::saga {
namespace {

// Water below this raw elevation (-0.45) is deep.
constexpr std::int64_t kDeepWaterRaw = -1932735283;

bool isKnown(const presentation_v9::PresentationTile& tile) {
    return tile.visibility != presentation_v6::kTileUnknown;
}

} // namespace

std::uint8_t ClassifyTileLandform(const presentation_v9::PresentationTile& tile) {
    const SurfaceTile surface{tile.elevation, tile.terrainClass};
    ClimateTile climate;
    climate.rainfall = tile.rainfall;
    // Only rainfall comes from the tile; drainage is fixed as terminal and the other climate
    // fields keep their defaults.
    climate.drainageDirection = kDrainageTerminal;
    return static_cast<std::uint8_t>(landformClass(surface, climate));
}

bool IsMountainTile(const presentation_v9::PresentationTile& tile) {
    return isKnown(tile) && tile.terrainClass == kTerrainLand &&
           ClassifyTileLandform(tile) == static_cast<std::uint8_t>(LandformClass::Mountains);
}

std::string GetBiomeName(std::uint8_t biome) {
    static const std::array<const char*, 10> kNames = {
        "Unexplored", "Ocean",  "Grassland", "Dry steppe",    "Desert",
        "Woods",      "Jungle", "Swamp",     "Frozen tundra", "Snow and ice"};
    // Bytes from 10 up read as "Unexplored", the same as 0, instead of indexing past the table.
    return biome < kNames.size() ? kNames[biome] : kNames[0];
}

std::string GetLandformName(const presentation_v9::PresentationTile& tile) {
    if (!isKnown(tile)) {
        return "Unexplored";
    }
    if (tile.terrainClass == kTerrainOcean) {
        // Raw values carry 32 fraction bits, so -0.5 is -2147483648 and deep, while -0.4 is
        // shallow.
        return tile.elevation.raw() < kDeepWaterRaw ? "Deep water" : "Coastal shallows";
    }
    switch (static_cast<LandformClass>(ClassifyTileLandform(tile))) {
    case LandformClass::Mountains:
        return "Mountains";
    case LandformClass::Hills:
        return "Hills";
    case LandformClass::WetFlatlands:
    case LandformClass::ModerateFlatlands:
    case LandformClass::DryFlatlands:
        return "Flatlands";
    default:
        return "Unknown landform";
    }
}

} // namespace tavro::saga
