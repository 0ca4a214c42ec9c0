#pragma once

#include "Rules/MatchRules.h"
#include "TavroSaga/Atlas/TavroAtlasEntry.h"

namespace tavro::saga {

// The rules a new campaign starts under unless the player chooses others: Conquest and Score over 150
// turns, Swift research, Era One only, the latest gameplay revision.
inline constexpr tavro::MatchRules kDefaultCampaignRules{3, 150, 1, 1, 1, 22};

// This build plays only Era One campaigns of the two newest gameplay revisions.
bool IsSupportedCampaignRules(const tavro::MatchRules& Rules);

// For an Atlas unit entry: its unit type exists and cannot be fielded under the default rules.
bool IsUnitOutsideDefaultRules(const FTavroAtlasEntry& Entry);

} // namespace tavro::saga
