/*
 * Builds small maps tile by tile for route tests: a ground kind is turned into a surface and a
 * climate, which the constructor spreads over the map and the climate layer. Knowledge sets are
 * then made from the finished map, so their bits follow its tile indices.
 */
#include "Support/RouteWorld.h"

namespace tavro::test {

namespace {

struct GroundTile {
    SurfaceTile surface;
    ClimateTile climate;
};

GroundTile groundTile(Ground ground) {
    const Fixed mild = Fixed::fromRatio(1, 2);
    const Fixed low = Fixed::fromRatio(1, 10);
    const Fixed wet = Fixed::fromRatio(7, 10);
    const Fixed hill = Fixed::fromRatio(3, 5);
    switch (ground) {
    case Ground::Plain:
        return {{low, kTerrainLand}, {mild, mild, 0, kDrainageTerminal, kFreshwaterNone}};
    case Ground::Woods:
        return {{Fixed::fromRatio(2, 5), kTerrainLand}, {mild, wet, 0, kDrainageTerminal, kFreshwaterNone}};
    case Ground::Hills:
        return {{hill, kTerrainLand}, {mild, mild, 0, kDrainageTerminal, kFreshwaterNone}};
    case Ground::WoodedRiverHill:
        return {{hill, kTerrainLand}, {mild, wet, 4096, kDrainageTerminal, kFreshwaterFresh}};
    case Ground::River:
        return {{low, kTerrainLand}, {mild, mild, 4096, kDrainageTerminal, kFreshwaterFresh}};
    case Ground::Mountain:
        return {{Fixed::fromRatio(4, 5), kTerrainLand}, {mild, mild, 0, kDrainageTerminal, kFreshwaterNone}};
    case Ground::Ocean:
        return {{Fixed::fromRatio(-1, 5), kTerrainOcean},
                {mild, Fixed::fromInteger(1), 0, kDrainageTerminal, 0}};
    }
    return {};
}

} // namespace

RouteWorld::RouteWorld(std::int32_t radius, const std::map<HexCoord, Ground>& ground,
                       const std::map<HexCoord, Fixed>& elevations, Ground rest)
    : map(radius) {
    std::vector<ClimateTile> tiles;
    map.forEachTile([&](HexCoord h) {
        const auto named = ground.find(h);
        GroundTile tile = groundTile(named == ground.end() ? rest : named->second);
        // An override changes the height alone; the terrain class and climate of the ground stay,
        // so a raised plain keeps a plain's rainfall.
        if (const auto raised = elevations.find(h); raised != elevations.end()) {
            tile.surface.elevation = raised->second;
        }
        map.setSurface(h, tile.surface);
        // Climate tiles carry no hex, so they are gathered in the order the map visits its tiles,
        // one per tile.
        tiles.push_back(tile.climate);
    });
    climate = WorldClimate(std::move(tiles));
}

KnownTileSet RouteWorld::knownExcept(EntityId owner, const std::vector<HexCoord>& unknown) const {
    KnownTileSet known(owner, map);
    known.revealRadius(map, {0, 0}, map.radius());
    for (const HexCoord h : unknown) {
        // Known tiles are one bit each in 64-bit words: index 70 clears bit 6 of word 1. A listed
        // hex must lie on the map, because its index is used directly.
        const std::uint64_t index = *map.tileIndex(h);
        known.words[index / 64] &= ~(std::uint64_t{1} << (index % 64));
    }
    return known;
}

} // namespace tavro::test
