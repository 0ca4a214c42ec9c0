#pragma once

#include "Rules/MatchRules.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityRecords.h"
#include "World/WorldMap.h"

#include <optional>
#include <vector>

namespace tavro {

// The hex where the unit the settlement's project trains would appear, judged on the unit list given;
// none when it has no room or the project trains no unit. With overLimit a land unit may take the one
// place beyond its slot's limit on the settlement's own hex.
std::optional<HexCoord> projectDeploymentHex(const WorldMap& map, const std::vector<Unit>& units,
                                             const Settlement& settlement, GameplayRevision revision,
                                             bool overLimit);

// A ship's berth: the first Ocean neighbour, by tile order, free of foreign units and with room for it.
std::optional<HexCoord> navalDeploymentHex(const WorldMap& map, const std::vector<Unit>& units,
                                           const Settlement& settlement, const UnitProjectRow& row,
                                           GameplayRevision revision);

} // namespace tavro
