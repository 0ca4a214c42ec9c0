/*
 * Answers whether a settlement still has a tile where another farm could go, using sorted copies
 * of the farm and settlement positions. The constructor fills and sorts both lists, and the
 * queries then search them in logarithmic time. The index is a snapshot, so it must be rebuilt if
 * the settlements change.
 */
#include "Codec/FarmClaimIndex.h"

#include "Codec/StateVersions.h"

#include <algorithm>

namespace tavro {

FarmClaimIndex::FarmClaimIndex(const std::vector<Settlement>& settlements) {
    for (const Settlement& s : settlements) {
        for (const HexCoord farm : s.farms) {
            farms_.push_back(farm.packed());
        }
        settlementTiles_.emplace_back(s.location.packed(), s.id);
    }
    std::sort(farms_.begin(), farms_.end());
    // Pairs sort by tile and then by id, which puts settlements on the same tile side by side for
    // the scan in nearOtherSettlement.
    std::sort(settlementTiles_.begin(), settlementTiles_.end());
}

bool FarmClaimIndex::isFarm(HexCoord h) const {
    return std::binary_search(farms_.begin(), farms_.end(), h.packed());
}

bool FarmClaimIndex::nearOtherSettlement(HexCoord h, EntityId self) const {
    const auto settledBySomeoneElse = [&](HexCoord tile) {
        // Id 0 makes the search land on the first entry for this tile. The loop goes on past self
        // because another settlement may be listed on the same tile.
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

bool FarmClaimIndex::hasCandidate(const WorldMap& map, const Settlement& s, bool farmReach) const {
    const std::size_t limit = farmReach ? kMostFarmsWithFarmReach : kMostFarmsInFirstRing;
    // A settlement already at its farm limit has no next farm, so free tiles no longer matter.
    if (s.farms.size() >= limit) {
        return false;
    }
    const auto eligible = [&](HexCoord h) {
        const auto surface = map.surfaceAt(h);
        return surface && surface->terrainClass == kTerrainLand && !isFarm(h) &&
               !(farmReach && nearOtherSettlement(h, s.id));
    };
    for (const HexCoord n : hexNeighbours(s.location)) {
        if (eligible(n)) {
            return true;
        }
        if (!farmReach) {
            continue;
        }
        for (const HexCoord m : hexNeighbours(n)) {
            // Neighbours of a first-ring tile lie 0, 1 or 2 steps from the settlement; the
            // distance test drops the centre and the first ring. Some outer tiles come up twice,
            // which is harmless for a yes or no answer.
            if (hexDistance(m, s.location) == kFarthestFarmWithFarmReach && eligible(m)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace tavro
