/*
 * Tells whether a unit that has a training row is unavailable under the default campaign rules.
 */
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"

#include "Rules/MatchRulesValidation.h"
#include "Rules/SettlementProjects.h"

namespace tavro::saga {

bool IsUnitOutsideDefaultRules(const tavro::UnitDefinition& Unit) {
    if (Unit.present == 0) {
        return false;
    }
    for (const tavro::UnitProjectRow& Row : tavro::UnitProjectTable) {
        // The first row of the unit's kind decides; later rows of the same kind are not read.
        if (Row.unitKind == Unit.unitKind) {
            return !tavro::isUnitTypeAvailable(Row.project, kDefaultCampaignRules);
        }
    }
    return false;
}

} // namespace tavro::saga
