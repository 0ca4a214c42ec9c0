#pragma once

#include "World/HexCoord.h"
#include "World/KnownTileSet.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace tavro::test {

// Tiles of a hand-made route world.
enum class Ground {
    Plain,           // grassland flatland: 1 to enter
    Woods,           // woodland flatland: 2
    Hills,           // bare hills: 2
    WoodedRiverHill, // woods, hills and a river: 4
    River,           // grassland with a river: 2
    Mountain,
    Ocean,
};

struct RouteWorld {
    WorldMap map;
    WorldClimate climate;

    // Every tile not named is of the rest's ground; elevations override the ground's own.
    RouteWorld(std::int32_t radius, const std::map<HexCoord, Ground>& ground,
               const std::map<HexCoord, Fixed>& elevations = {}, Ground rest = Ground::Plain);

    // Every tile known to the owner, less the hexes listed.
    KnownTileSet knownExcept(EntityId owner, const std::vector<HexCoord>& unknown = {}) const;
};

} // namespace tavro::test
