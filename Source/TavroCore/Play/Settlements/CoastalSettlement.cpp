/*
 * Looks for Ocean among the six neighbours of the settlement's hex; its own tile is not examined,
 * and a neighbour without a surface tile does not count.
 */
#include "Play/Settlements/CoastalSettlement.h"

#include <algorithm>

namespace tavro {

bool isCoastalHex(const WorldMap& map, const Settlement& settlement) {
    const auto around = hexNeighbours(settlement.location);
    return std::any_of(around.begin(), around.end(), [&](HexCoord h) {
        const auto surface = map.surfaceAt(h);
        return surface && surface->terrainClass == kTerrainOcean;
    });
}

} // namespace tavro
