#pragma once

#include "TavroSaga/Research/TavroDefaultCampaignRules.h"

#include "Rules/MatchRules.h"
#include "Rules/UnitCatalog.h"
#include "Session/SessionRecords.h"

#include <string>
#include <string_view>

namespace tavro::saga {

// This build plays only Era One campaigns of the two newest gameplay revisions.
bool IsSupportedCampaignRules(const tavro::MatchRules& Rules);

// Why a campaign outside those rules is neither created nor opened.
inline constexpr std::string_view kEditionRefusalSentence =
    "This build accepts only Era One campaigns under the current rules. Your current campaign is unchanged.";
std::string MakeEditionRefusalMessage();
// The same sentence as a status of another format: its bytes, its length and zeros after it.
tavro::SessionStatus MakeEditionRefusalStatus();

// The same rule as IsUnitOutsideDefaultRules under the name the Atlas screens call it by; true still means
// outside the default rules.
inline bool IsUnitAvailableInDefaultRules(const tavro::UnitDefinition& Unit) {
    return IsUnitOutsideDefaultRules(Unit);
}

} // namespace tavro::saga
