/*
 * Decides by exact era and gameplay revision whether a campaign can be played, and wraps one
 * constant sentence as a string or a status, so both refusals read alike.
 */
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include "Session/SaveStatusTexts.h"

namespace tavro::saga {

bool IsSupportedCampaignRules(const tavro::MatchRules& Rules) {
    return Rules.startingEra == 1 && Rules.finalEra == 1 &&
           (Rules.gameplayRevision == 21 || Rules.gameplayRevision == 22);
}

std::string MakeEditionRefusalMessage() {
    return std::string(kEditionRefusalSentence);
}

tavro::SessionStatus MakeEditionRefusalStatus() {
    return tavro::SessionStatus::make(tavro::kSaveOtherFormat, kEditionRefusalSentence);
}

} // namespace tavro::saga
