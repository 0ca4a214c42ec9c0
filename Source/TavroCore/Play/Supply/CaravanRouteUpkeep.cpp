#include "Rules/RuleFeatures.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

namespace tavro {

// A caravan whose source changed hands has no road home; one still carrying provisions out finishes its
// delivery first and goes idle then. One caught standing in its lost city goes idle at once: a stored
// delivery must start away from the source it can no longer return to.
void SimulationState::dropStaleCaravanRoutes() {
    if (!hasSupplyRoutes(gameplayRevision())) {
        return;
    }
    for (SupplyCaravan& caravan : supplyCaravans()) {
        if (caravan.phase == static_cast<std::uint8_t>(CaravanPhase::Idle)) {
            continue;
        }
        const Settlement* source = findSettlement(settlements(), caravan.sourceSettlement);
        const bool sourceHeld = source != nullptr && source->ownerPolity == caravan.ownerPolity;
        const Explorer* explorer = findExplorer(explorers(), caravan.caravan);
        const bool deliveringCargo =
            source != nullptr && explorer != nullptr && explorer->location != source->location &&
            caravan.phase == static_cast<std::uint8_t>(CaravanPhase::Outbound) && caravan.cargo != 0;
        if (!sourceHeld && !deliveringCargo) {
            caravan.sourceSettlement = 0;
            caravan.destination = HexCoord{0, 0};
            caravan.phase = static_cast<std::uint8_t>(CaravanPhase::Idle);
        }
    }
    removeIdleCamps();
}

} // namespace tavro
