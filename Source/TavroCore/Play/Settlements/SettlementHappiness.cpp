#include "State/EntityLookups.h"
#include "State/SimulationState.h"

namespace tavro {

std::optional<SettlementHappinessPreview>
SimulationState::previewSettlementHappiness(EntityId settlement) const {
    const Settlement* found = findSettlement(settlements(), settlement);
    if (found == nullptr) {
        return std::nullopt;
    }
    // Pending: the drivers, the target and the step toward it (settlement happiness).
    SettlementHappinessPreview preview;
    preview.currentHappiness = found->happiness;
    preview.targetHappiness = found->happiness;
    preview.newHappiness = found->happiness;
    return preview;
}

} // namespace tavro
