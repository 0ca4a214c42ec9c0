#include "State/SimulationState.h"

namespace tavro {

void SimulationState::dropStaleCaravanRoutes() {
    // Pending: caravans whose source settlement changed hands lose their routes (supply caravans).
}

} // namespace tavro
