/*
 * Decides from a hex's surface and climate record whether a mover can enter it and what the step
 * costs. The gameplay revision picks the rule: elevation change before terrain movement, then
 * biome, landform and fresh water. terrainFactsOf answers from records already in hand, while
 * isPassableTerrain and routeStepCost look theirs up; a route search mixes both ways, so their
 * answers must stay in step.
 */
#include "Play/Movement/RouteStepCost.h"

#include "Rules/RuleFeatures.h"
#include "World/BiomeClass.h"

#include <algorithm>
#include <optional>

namespace tavro {

namespace {

bool isRoughCountry(BiomeClass biome) {
    return biome == BiomeClass::Woods || biome == BiomeClass::Jungle || biome == BiomeClass::Swamp ||
           biome == BiomeClass::SnowAndIce;
}

// The step cost with the tile's landform already looked up.
std::uint32_t stepCostWithLandform(const SurfaceTile& surface, const ClimateTile& climate,
                                   LandformClass landform) {
    // A rough tile with Hills and fresh water costs 1 + 1 + 1 + 1 = 4, exactly kMostStepCost, so
    // the cap would bind only if another surcharge were added.
    std::uint32_t cost = 1;
    cost += isRoughCountry(biomeClass(surface, climate)) ? 1 : 0;
    cost += landform == LandformClass::Hills ? 1 : 0;
    cost += climate.freshwaterClass == kFreshwaterFresh ? 1 : 0;
    return std::min(cost, kMostStepCost);
}

Fixed elevationOf(const WorldMap& map, HexCoord hex) {
    const std::optional<SurfaceTile> surface = map.surfaceAt(hex);
    return surface ? surface->elevation : Fixed();
}

} // namespace

bool isPassableTerrain(const WorldMap& map, const WorldClimate& climate, HexCoord hex, MovementDomain domain,
                       GameplayRevision revision) {
    const std::optional<SurfaceTile> surface = map.surfaceAt(hex);
    if (!surface) {
        return false;
    }
    if (domain == MovementDomain::Naval) {
        return surface->terrainClass == kTerrainOcean;
    }
    // A domain that is neither Naval nor Land is refused on every tile.
    if (domain != MovementDomain::Land || surface->terrainClass != kTerrainLand) {
        return false;
    }
    if (!hasTerrainMovement(revision)) {
        return true;
    }
    // Without a climate record a Land tile is impassable, as terrainFactsOf also has it for a null
    // climate.
    const std::optional<ClimateTile> tile = climate.climateAt(map, hex);
    return tile && landformClass(*surface, *tile) != LandformClass::Mountains;
}

std::uint32_t terrainStepCost(const SurfaceTile& surface, const ClimateTile& climate) {
    return stepCostWithLandform(surface, climate, landformClass(surface, climate));
}

TerrainFacts terrainFactsOf(const SurfaceTile& surface, const ClimateTile* climate) {
    TerrainFacts facts;
    facts.ocean = surface.terrainClass == kTerrainOcean;
    facts.land = surface.terrainClass == kTerrainLand;
    if (surface.terrainClass != kTerrainLand) {
        facts.stepCost = 1;
        return facts;
    }
    // One landform serves both facts; a tile without a climate record is costed as an empty record.
    const ClimateTile record = climate != nullptr ? *climate : ClimateTile{};
    const LandformClass landform = landformClass(surface, record);
    facts.passableOnLand = climate != nullptr && landform != LandformClass::Mountains;
    // The cost is capped at 4, so the narrowing cast loses nothing.
    facts.stepCost = static_cast<std::uint8_t>(stepCostWithLandform(surface, record, landform));
    return facts;
}

RouteStep routeStepCost(const WorldMap& map, const WorldClimate& climate, HexCoord origin,
                        HexCoord destination, MovementDomain domain, GameplayRevision revision,
                        std::uint32_t fullMovement) {
    if (domain == MovementDomain::Naval) {
        return RouteStep{destination, 1, Fixed(), false};
    }
    // Destination minus origin, so a descent is negative and never steep. It is taken before the
    // revision is looked at, because both rules report the change and both rely on its overflow
    // check.
    const Fixed change = Fixed::subtract(elevationOf(map, destination), elevationOf(map, origin));
    if (!hasTerrainMovement(revision)) {
        // A climb of exactly kSteepClimbRaw is already steep and costs 2; one raw unit less costs
        // 1.
        const bool steep = change.raw() >= kSteepClimbRaw;
        return RouteStep{destination, steep ? kSteepStepCost : 1, change, steep};
    }
    const SurfaceTile surface = map.surfaceAt(destination).value_or(SurfaceTile{});
    const ClimateTile tile = climate.climateAt(map, destination).value_or(ClimateTile{});
    const std::uint32_t cost = limitStepCost(terrainStepCost(surface, tile), revision, fullMovement);
    return RouteStep{destination, cost, change, false};
}

} // namespace tavro
