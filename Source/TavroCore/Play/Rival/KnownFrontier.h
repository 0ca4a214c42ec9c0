#pragma once

#include "World/HexCoord.h"
#include "World/KnownTileSet.h"
#include "World/WorldMap.h"

#include <vector>

namespace tavro {

// The known tiles of one element (ocean for a fleet, the rest for an army) that border an unknown tile
// of the map, the origin left out, in map order. Read from the knowledge bits row by row, with each
// tile's neighbours found by index.
std::vector<HexCoord> knownFrontier(const WorldMap& map, const KnownTileSet& known, HexCoord origin,
                                    bool naval);

// The same, asked hex by hex: kept as the plain form the fast one is checked against.
std::vector<HexCoord> knownFrontierByHex(const WorldMap& map, const KnownTileSet& known, HexCoord origin,
                                         bool naval);

} // namespace tavro
