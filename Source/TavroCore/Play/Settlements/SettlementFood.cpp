#include "State/EntityLookups.h"
#include "State/SimulationState.h"

namespace tavro {

std::optional<SettlementFoodPreview> SimulationState::previewSettlementFood(EntityId settlement) const {
    const Settlement* found = findSettlement(settlements(), settlement);
    if (found == nullptr) {
        return std::nullopt;
    }
    // Pending: the worked tiles, the food produced and the food step (settlement food and growth).
    SettlementFoodPreview preview;
    preview.settlement = settlement;
    preview.foodStep.populationBefore = found->population;
    preview.foodStep.populationAfter = found->population;
    preview.foodStep.storedBefore = found->storedFood;
    preview.foodStep.storedAfter = found->storedFood;
    return preview;
}

void SimulationState::settlementFoodTurn() {
    // Pending: the explorers' and units' movement and budgets for the new turn (settlement food and growth).
    caravanTurn();
    applySupplyEffects();
    // Pending: each settlement's food, growth and defense cap with its food event (settlement food and
    // growth).
}

} // namespace tavro
