#pragma once

#include "Play/Movement/RouteStepCost.h"
#include "World/HexCoord.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavro::bench {

// The two ends of the longest route across a world's largest stretch of passable land: its first tile
// in canonical order and the reachable tile farthest from it.
struct LandStretch {
    HexCoord start;
    HexCoord end;
};

struct LandFlood {
    std::uint64_t size = 0;
    HexCoord farthest;
};

// Floods one stretch of passable land from its tile, marking what it reaches, and finds the tile of the
// stretch farthest from where it began.
template <typename Passable>
LandFlood floodLand(const WorldMap& map, Passable passable, HexCoord from, std::vector<bool>& seen) {
    std::deque<HexCoord> open{from};
    seen[*map.tileIndex(from)] = true;
    LandFlood flood{0, from};
    while (!open.empty()) {
        const HexCoord at = open.front();
        open.pop_front();
        ++flood.size;
        if (hexDistance(from, at) > hexDistance(from, flood.farthest)) {
            flood.farthest = at;
        }
        for (const HexCoord n : hexNeighbours(at)) {
            const auto index = map.tileIndex(n);
            if (index && !seen[*index] && passable(n)) {
                seen[*index] = true;
                open.push_back(n);
            }
        }
    }
    return flood;
}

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
        const LandFlood flood = floodLand(map, passable, h, seen);
        if (flood.size > bestSize) {
            bestSize = flood.size;
            best = {h, flood.farthest};
        }
    });
    if (bestSize < 2) {
        throw std::logic_error("the benchmark world has no stretch of land to cross");
    }
    return best;
}

// The land tile reachable from the start that lies farthest from it.
inline HexCoord farthestLandFrom(const WorldMap& map, const WorldClimate& climate, GameplayRevision revision,
                                 HexCoord start) {
    const auto passable = [&](HexCoord h) {
        return isPassableTerrain(map, climate, h, MovementDomain::Land, revision);
    };
    std::vector<bool> seen(map.tileCount(), false);
    return floodLand(map, passable, start, seen).farthest;
}

// The last two neighbouring Land tiles in map order: far from a generated world's start.
inline std::pair<HexCoord, HexCoord> lastLandNeighbours(const WorldMap& map) {
    std::optional<std::pair<HexCoord, HexCoord>> pair;
    map.forEachTile([&](HexCoord h) {
        if (map.surfaceAt(h)->terrainClass != kTerrainLand) {
            return;
        }
        for (const HexCoord n : hexNeighbours(h)) {
            if (map.contains(n) && map.surfaceAt(n)->terrainClass == kTerrainLand) {
                pair = {h, n};
            }
        }
    });
    if (!pair) {
        throw std::logic_error("the benchmark world has no two Land neighbours");
    }
    return *pair;
}

} // namespace tavro::bench
