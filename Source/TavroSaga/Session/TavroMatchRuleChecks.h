#pragma once

#include "Rules/MatchRules.h"
#include "Rules/UnitCatalog.h"

namespace tavro::saga {

// The rules a new campaign starts under unless the player chooses others: Conquest and Score over 150
// turns, Swift research, Era One only, the latest gameplay revision.
inline constexpr tavro::MatchRules kDefaultCampaignRules{3, 150, 1, 1, 1, 22};

// This build plays only Era One campaigns of the two newest gameplay revisions.
bool IsSupportedCampaignRules(const tavro::MatchRules& Rules);

// A unit of this build that a city can train, but not under the default rules: the Atlas labels it as
// outside this build. False for a unit that is not present or has no training row.
bool IsUnitOutsideDefaultRules(const tavro::UnitDefinition& Unit);
// The same rule under the name the Atlas screens call it by; true still means outside the default rules.
inline bool IsUnitAvailableInDefaultRules(const tavro::UnitDefinition& Unit) {
    return IsUnitOutsideDefaultRules(Unit);
}

} // namespace tavro::saga
