/*
 * Lists the tiles a settlement may farm next by checking the land around it against the farms and
 * settlements already placed. FarmCandidateIndex packs those hexes into sorted vectors and answers
 * by binary search; it is a snapshot, so it has to be built again once farms or settlements
 * change. The overload taking a plain settlement list builds an index for that one call.
 */
#include "Play/Settlements/FarmCandidates.h"

#include "Rules/SettlementLimits.h"

#include <algorithm>

namespace tavro {

FarmCandidateIndex::FarmCandidateIndex(const std::vector<Settlement>& settlements) {
    for (const Settlement& s : settlements) {
        for (const HexCoord farm : s.farms) {
            farms_.push_back(farm.packed());
        }
        settlementTiles_.emplace_back(s.location.packed(), s.id);
    }
    std::sort(farms_.begin(), farms_.end());
    std::sort(settlementTiles_.begin(), settlementTiles_.end());
}

bool FarmCandidateIndex::isFarm(HexCoord h) const {
    return std::binary_search(farms_.begin(), farms_.end(), h.packed());
}

bool FarmCandidateIndex::nearOtherSettlement(HexCoord h, EntityId self) const {
    const auto settledBySomeoneElse = [&](HexCoord tile) {
        // Entries are sorted by hex, then id, so searching with id 0 lands on the first entry of
        // the hex. The loop steps past self in case another settlement shares the tile.
        auto it = std::lower_bound(settlementTiles_.begin(), settlementTiles_.end(),
                                   std::pair{tile.packed(), EntityId{0}});
        for (; it != settlementTiles_.end() && it->first == tile.packed(); ++it) {
            if (it->second != self) {
                return true;
            }
        }
        return false;
    };
    if (settledBySomeoneElse(h)) {
        return true;
    }
    const auto around = hexNeighbours(h);
    return std::any_of(around.begin(), around.end(), settledBySomeoneElse);
}

std::vector<HexCoord> farmCandidateTiles(const WorldMap& map, const FarmCandidateIndex& claims,
                                         const Settlement& settlement, bool secondRing) {
    const std::size_t limit = secondRing ? kMostFarmsWithFarmReach : kMostFarmsInFirstRing;
    std::vector<HexCoord> tiles;
    if (settlement.farms.size() >= limit) {
        return tiles;
    }
    const auto consider = [&](HexCoord h) {
        const auto surface = map.surfaceAt(h);
        // The distance to other settlements matters only with the second ring, but it then applies
        // to first-ring tiles as well.
        if (surface && surface->terrainClass == kTerrainLand && !claims.isFarm(h) &&
            !(secondRing && claims.nearOtherSettlement(h, settlement.id))) {
            tiles.push_back(h);
        }
    };
    for (const HexCoord n : hexNeighbours(settlement.location)) {
        consider(n);
        if (!secondRing) {
            continue;
        }
        for (const HexCoord m : hexNeighbours(n)) {
            // The neighbours of a neighbour include the settlement's own hex and other first-ring
            // hexes, which this test leaves out.
            if (hexDistance(m, settlement.location) == kFarthestFarmWithFarmReach) {
                consider(m);
            }
        }
    }
    std::sort(tiles.begin(), tiles.end(), farmOrderBefore);
    // A second-ring tile that touches two first-ring tiles is reached through both and pushed
    // twice; sorting has put the copies side by side.
    tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
    return tiles;
}

std::vector<HexCoord> farmCandidateTiles(const WorldMap& map, const std::vector<Settlement>& settlements,
                                         const Settlement& settlement, bool secondRing) {
    return farmCandidateTiles(map, FarmCandidateIndex(settlements), settlement, secondRing);
}

} // namespace tavro
