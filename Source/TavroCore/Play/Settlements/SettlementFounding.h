#pragma once

#include "Rules/MatchRules.h"
#include "State/EntityRecords.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <vector>

namespace tavro {

// The first group in list order standing on the hex that belongs to no settlement; null when none does.
const PopulationGroup* findUnsettledPopulationGroup(const std::vector<PopulationGroup>& groups, HexCoord hex);

// Only Land carries a settlement, and from living-world gameplay on no mountain does.
bool canFoundOnTerrain(GameplayRevision revision, std::uint8_t civilization, const SurfaceTile& surface,
                       const ClimateTile& climate);

} // namespace tavro
