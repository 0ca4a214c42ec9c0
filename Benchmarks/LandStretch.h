#pragma once

#include "Play/Movement/RouteStepCost.h"
#include "World/HexCoord.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

namespace tavro::bench {

// The two ends of the longest route across a world's largest stretch of passable land: its first tile
// in canonical order and the reachable tile farthest from it.
struct LandStretch {
    HexCoord start;
    HexCoord end;
};

inline LandStretch largestLandStretch(const WorldMap& map, const WorldClimate& climate,
                                      GameplayRevision revision) {
    const auto passable = [&](HexCoord h) {
        return isPassableTerrain(map, climate, h, MovementDomain::Land, revision);
    };
    std::vector<bool> seen(map.tileCount(), false);
    LandStretch best;
    std::uint64_t bestSize = 0;
    map.forEachTile([&](HexCoord h) {
        if (seen[*map.tileIndex(h)] || !passable(h)) {
            return;
        }
        // One stretch of land, flooded from its first tile.
        std::deque<HexCoord> open{h};
        seen[*map.tileIndex(h)] = true;
        std::uint64_t size = 0;
        HexCoord farthest = h;
        while (!open.empty()) {
            const HexCoord at = open.front();
            open.pop_front();
            ++size;
            if (hexDistance(h, at) > hexDistance(h, farthest)) {
                farthest = at;
            }
            for (const HexCoord n : hexNeighbours(at)) {
                const auto index = map.tileIndex(n);
                if (index && !seen[*index] && passable(n)) {
                    seen[*index] = true;
                    open.push_back(n);
                }
            }
        }
        if (size > bestSize) {
            bestSize = size;
            best = {h, farthest};
        }
    });
    if (bestSize < 2) {
        throw std::logic_error("the benchmark world has no stretch of land to cross");
    }
    return best;
}

} // namespace tavro::bench
