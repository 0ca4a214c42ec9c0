#pragma once

#include "TavroSaga/Research/TavroDefaultCampaignRules.h"

#include "Rules/MatchRules.h"
#include "Rules/UnitCatalog.h"

#include <string>

namespace tavro::saga {

// This build plays only Era One campaigns of the two newest gameplay revisions.
bool IsSupportedCampaignRules(const tavro::MatchRules& Rules);
// Why a campaign outside those rules is refused, at its start, in the save list and on loading.
std::string MakeEditionRefusalMessage();

// The same rule as IsUnitOutsideDefaultRules under the name the Atlas screens call it by; true still means
// outside the default rules.
inline bool IsUnitAvailableInDefaultRules(const tavro::UnitDefinition& Unit) {
    return IsUnitOutsideDefaultRules(Unit);
}

} // namespace tavro::saga
