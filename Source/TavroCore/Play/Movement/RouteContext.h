#pragma once

#include "Play/Movement/RouteScratch.h"
#include "Play/Movement/RouteStepCost.h"
#include "World/HexCoord.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <vector>

namespace tavro {

// What a caller running many searches over one unchanged world keeps between them: each tile's terrain
// facts, looked up once on first use, and the search's working arrays. The cache is never invalidated,
// so a context must not outlive a change to the surface or the climate it was made for.
class RouteContext {
public:
    RouteContext(const WorldMap& map, const WorldClimate& climate) : map_(&map), climate_(&climate) {}

    const WorldMap& map() const { return *map_; }
    const WorldClimate& climate() const { return *climate_; }

    // The facts of an on-map tile, computed on the first ask.
    TerrainFacts terrainAt(std::uint64_t index, HexCoord hex);
    std::uint64_t computedTileCount() const { return computedTiles_; }

    RouteScratch& scratch() { return scratch_; }

private:
    const WorldMap* map_;
    const WorldClimate* climate_;
    // Each tile's facts packed in two bytes, so that a context for one search costs a cleared array:
    // the step cost in the low byte (0 for a tile not yet asked), the three flags above it.
    std::vector<std::uint16_t> terrain_;
    std::uint64_t computedTiles_ = 0;
    RouteScratch scratch_;
};

} // namespace tavro
