#pragma once

#include "Rules/MatchRules.h"
#include "Rules/UnitCatalog.h"

namespace tavro::saga {

// The rules a new campaign starts under unless the player chooses others: Conquest and Score over 150
// turns, Swift research, Era One only, the latest gameplay revision.
inline constexpr tavro::MatchRules kDefaultCampaignRules{3, 150, 1, 1, 1, 22};

// A unit of this build that a city can train, but not under the default rules: the Atlas labels it as
// outside this build. False for a unit that is not present or has no training row.
bool IsUnitOutsideDefaultRules(const tavro::UnitDefinition& Unit);

} // namespace tavro::saga
