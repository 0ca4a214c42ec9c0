#include "TavroSaga/Session/TavroMatchRuleChecks.h"

namespace tavro::saga {

bool IsSupportedCampaignRules(const tavro::MatchRules& Rules) {
    return Rules.startingEra == 1 && Rules.finalEra == 1 &&
           (Rules.gameplayRevision == 21 || Rules.gameplayRevision == 22);
}

std::string MakeEditionRefusalMessage() {
    return std::string(kEditionRefusalSentence);
}

} // namespace tavro::saga
