#include "TavroSaga/Session/TavroMatchRuleChecks.h"

namespace tavro::saga {

bool IsSupportedCampaignRules(const tavro::MatchRules& Rules) {
    return Rules.startingEra == 1 && Rules.finalEra == 1 &&
           (Rules.gameplayRevision == 21 || Rules.gameplayRevision == 22);
}

std::string MakeEditionRefusalMessage() {
    return "This build accepts only Era One campaigns under the current rules. Your current campaign is "
           "unchanged.";
}

} // namespace tavro::saga
