#include "State/SimulationState.h"

namespace tavro {

void SimulationState::applySupplyEffects() {
    // Pending: supplied units heal and resupply, cut-off units wear down (unit supply and isolation).
}

} // namespace tavro
