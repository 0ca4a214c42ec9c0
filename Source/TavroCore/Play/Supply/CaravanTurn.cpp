#include "State/SimulationState.h"

namespace tavro {

void SimulationState::caravanTurn() {
    // Pending: caravans travel, load and deliver provisions (supply caravans and forward camps).
}

} // namespace tavro
