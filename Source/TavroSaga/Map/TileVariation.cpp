#include "TavroSaga/Map/TileVariation.h"

#include "World/BiomeClass.h"

#include <algorithm>

namespace tavro::saga {
namespace {

Fixed clampUnit(Fixed value) {
    return Fixed::fromRaw(std::clamp<std::int64_t>(value.raw(), 0, Fixed::kOneRaw));
}

} // namespace

std::uint8_t ClassifyTileBiome(const presentation_v9::PresentationTile& tile) {
    if (tile.visibility == presentation_v6::kTileUnknown) {
        return 0;
    }
    const SurfaceTile surface{clampUnit(tile.elevation), tile.terrainClass};
    ClimateTile climate;
    climate.temperature = clampUnit(tile.temperature);
    climate.rainfall = clampUnit(tile.rainfall);
    climate.accumulatedRunoff = 0;
    climate.drainageDirection = kDrainageTerminal;
    climate.freshwaterClass = tile.freshwaterClass;
    return static_cast<std::uint8_t>(biomeClass(surface, climate));
}

bool IsTileScatterSite(HexCoord hex, std::uint8_t biome) {
    // Pending: the per-tile variation thins snow and tundra scenery by a tile hash.
    (void)hex;
    (void)biome;
    return true;
}

bool AreScatterBiomesCompatible(std::uint8_t a, std::uint8_t b) {
    // Pending: the per-tile variation pairs woods with jungle and swamp with swamp.
    (void)a;
    (void)b;
    return false;
}

platform::Transform MakeTileScatterTransform(HexCoord hex, std::uint8_t biome, int likeNeighbours,
                                             const platform::Vector3& basePosition, double size) {
    // Pending: the per-tile variation turns, shifts and scales the piece by a tile hash.
    (void)hex;
    (void)biome;
    (void)likeNeighbours;
    (void)size;
    return platform::Transform::at(basePosition);
}

platform::Transform MakeEdgeScatterTransform(HexCoord a, HexCoord b, const platform::Vector3& position,
                                             double size) {
    // Pending: the per-tile variation turns and scales the side piece by a hash of the two tiles.
    (void)a;
    (void)b;
    (void)size;
    return platform::Transform::at(position);
}

} // namespace tavro::saga
