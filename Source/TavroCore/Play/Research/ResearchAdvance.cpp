#include "State/SimulationState.h"

namespace tavro {

void SimulationState::researchAdvanceTurn() {
    // Pending: each polity's current art gains its science and may be mastered (research).
}

} // namespace tavro
