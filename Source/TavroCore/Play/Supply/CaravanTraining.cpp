#include "Rules/RuleFeatures.h"
#include "Rules/Supply.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {

bool SimulationState::canTrainSupplyCaravan(EntityId polity) const {
    if (!hasSupplyRoutes(gameplayRevision())) {
        return true;
    }
    const auto owned = std::count_if(supplyCaravans().begin(), supplyCaravans().end(),
                                     [polity](const SupplyCaravan& c) { return c.ownerPolity == polity; });
    return static_cast<std::size_t>(owned) < kMostCaravansPerPolity;
}

void SimulationState::spawnSupplyCaravan(EntityId) {
    // Pending: a completed Supply Caravan project creates the caravan and its event (supply caravans).
}

} // namespace tavro
