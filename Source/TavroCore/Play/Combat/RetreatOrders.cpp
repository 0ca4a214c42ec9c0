#include "State/SimulationState.h"

namespace tavro {

void SimulationState::processRetreats() {
    // Pending: orders of destroyed or captured formations are dropped (tactical retreat).
}

} // namespace tavro
