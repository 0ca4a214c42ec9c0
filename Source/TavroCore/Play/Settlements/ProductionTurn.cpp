#include "State/SimulationState.h"

namespace tavro {

void SimulationState::productionTurn() {
    // Pending: each settlement's project gains its production and completes (settlement projects and
    // production).
}

} // namespace tavro
