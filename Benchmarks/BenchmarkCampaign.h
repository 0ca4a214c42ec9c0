#pragma once

#include "Commands/Command.h"
#include "Rules/CommandOutcome.h"
#include "Rules/MatchRules.h"
#include "World/HexCoord.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tavro::bench {

// The rules the benchmark campaigns are played under, and the player who issues their commands.
inline constexpr MatchRules kCampaignRules{3, 150, 1, 1, 1, 22};
inline constexpr EntityId kPlayer = 1;

// A benchmark's set-up command that the rules refuse is a broken benchmark.
inline void requireAccepted(const CommandOutcome& outcome) {
    if (outcome.rejection) {
        throw std::runtime_error(outcome.rejection->message);
    }
}

inline bool isLand(const WorldMap& map, HexCoord h) {
    const std::optional<SurfaceTile> surface = map.surfaceAt(h);
    return surface && surface->terrainClass == kTerrainLand;
}

// Every Land tile at exactly that distance from the centre, in map order.
inline std::vector<HexCoord> landAtDistance(const WorldMap& map, HexCoord centre, std::uint32_t distance) {
    std::vector<HexCoord> found;
    map.forEachTile([&](HexCoord h) {
        if (hexDistance(h, centre) == distance && isLand(map, h)) {
            found.push_back(h);
        }
    });
    return found;
}

} // namespace tavro::bench
