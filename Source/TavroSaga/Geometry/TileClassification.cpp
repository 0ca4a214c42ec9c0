/*
 * Turns a presented tile into the core's landform byte and into display names. The mountain test
 * and the land names both go through ClassifyTileLandform, so they agree on one tile. Unknown
 * tiles are sorted out first, and sea is named by depth without asking for a landform.
 */
#include "TavroSaga/Geometry/TileClassification.h"

#include "TavroSaga/Geometry/PresentedTileKinds.h"

#include "World/LandformClass.h"

#include <algorithm>
#include <array>

namespace tavro::saga {
namespace {

// Water below this raw elevation (-0.45) is deep.
constexpr std::int64_t kDeepWaterRaw = -1932735283;
// A tile not explored has neither a biome nor a landform to name.
constexpr const char* kUnexploredName = "Unexplored";

} // namespace

std::uint8_t ClassifyTileLandform(const presentation_v9::PresentationTile& tile) {
    const SurfaceTile surface{tile.elevation, tile.terrainClass};
    // Only rainfall and drainage are set here; the elevation goes in unclamped, unlike in
    // ClassifyTileBiome.
    ClimateTile climate;
    climate.rainfall = tile.rainfall;
    climate.drainageDirection = kDrainageTerminal;
    return static_cast<std::uint8_t>(landformClass(surface, climate));
}

bool IsMountainTile(const presentation_v9::PresentationTile& tile) {
    return IsKnownTile(tile) && IsLandTile(tile) &&
           ClassifyTileLandform(tile) == static_cast<std::uint8_t>(LandformClass::Mountains);
}

std::string GetBiomeName(std::uint8_t biome) {
    static const std::array<const char*, 10> kNames = {
        kUnexploredName, "Ocean",  "Grassland", "Dry steppe",    "Desert",
        "Woods",         "Jungle", "Swamp",     "Frozen tundra", "Snow and ice"};
    // The byte is the index into the table: 9 gives "Snow and ice", while 10 or more falls back to
    // "Unexplored".
    return biome < kNames.size() ? kNames[biome] : kNames[0];
}

std::string GetLandformName(const presentation_v9::PresentationTile& tile) {
    if (!IsKnownTile(tile)) {
        return kUnexploredName;
    }
    if (IsOceanTile(tile)) {
        // The comparison is strict: an elevation of -0.5 is deep, while -0.3 or the limit itself
        // is shallow.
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
