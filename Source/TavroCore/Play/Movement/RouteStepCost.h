#pragma once

#include "Rules/MatchRules.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "World/HexCoord.h"
#include "World/LandformClass.h"
#include "World/RouteStep.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <cstdint>

namespace tavro {

// The most a step can cost: rough country, hills and a river crossing on top of the base step.
inline constexpr std::uint32_t kMostStepCost = 4;
// Before terrain movement a climb of a quarter or more is steep and costs double.
inline constexpr std::int64_t kSteepClimbRaw = Fixed::kOneRaw / 4;
inline constexpr std::uint32_t kSteepStepCost = 2;

// Whether a mover of the domain may enter the hex by its terrain alone.
bool isPassableTerrain(const WorldMap& map, const WorldClimate& climate, HexCoord hex, MovementDomain domain,
                       GameplayRevision revision);

// The terrain cost of entering a Land tile under terrain movement, before the limit to a turn's movement.
std::uint32_t terrainStepCost(const SurfaceTile& surface, const ClimateTile& climate);

// What a search needs of a tile under terrain movement, from its surface and climate record.
struct TerrainFacts {
    std::uint8_t stepCost = 0; // 1..4 on Land before the limit to a turn's movement, 1 elsewhere
    bool passableOnLand = false;
    bool ocean = false;
    bool land = false;
};
TerrainFacts terrainFactsOf(const SurfaceTile& surface, const ClimateTile* climate);

// The climate record of a canonical tile index; null beyond the climate's tiles.
inline const ClimateTile* climateRecord(const WorldClimate& climate, std::uint64_t index) {
    return index < climate.tiles().size() ? &climate.tiles()[index] : nullptr;
}

// Slow formations came with combined arms: from then on no tile costs more than a whole turn's movement.
// Inline: a search asks it for nearly every step it weighs.
inline std::uint32_t limitStepCost(std::uint32_t cost, GameplayRevision revision,
                                   std::uint32_t fullMovement) {
    return hasCombinedArms(revision) ? std::min(cost, fullMovement) : cost;
}

// The step from a tile to an adjacent one. The elevation change is a checked subtraction, so a crafted
// world whose elevations are too far apart throws std::overflow_error rather than wrapping.
RouteStep routeStepCost(const WorldMap& map, const WorldClimate& climate, HexCoord origin,
                        HexCoord destination, MovementDomain domain, GameplayRevision revision,
                        std::uint32_t fullMovement);

} // namespace tavro
