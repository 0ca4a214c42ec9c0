#pragma once

#include "Rules/MatchRules.h"
#include "State/EntityRecords.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <optional>
#include <vector>

namespace tavro {

// Where the settlement's settlers would go, judged on the lists given: the end of turn's expansion
// passes the state's lists, its preflight passes copies on which earlier expansions already stand.
std::optional<HexCoord> expansionDestination(const WorldMap& map, const WorldClimate& climate,
                                             const std::vector<Settlement>& settlements,
                                             const std::vector<PopulationGroup>& populationGroups,
                                             const Settlement& expanding, GameplayRevision revision,
                                             std::uint8_t civilization);

} // namespace tavro
