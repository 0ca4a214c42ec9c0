#pragma once

#include "Rules/MatchRules.h"
#include "State/EntityRecords.h"
#include "World/WorldMap.h"

#include <optional>
#include <vector>

namespace tavro {

// The hex where the unit the settlement's project trains would appear, judged on the unit list given;
// none when it has no room or the project trains no unit.
std::optional<HexCoord> projectDeploymentHex(const WorldMap& map, const std::vector<Unit>& units,
                                             const Settlement& settlement, GameplayRevision revision,
                                             bool overLimit);

} // namespace tavro
