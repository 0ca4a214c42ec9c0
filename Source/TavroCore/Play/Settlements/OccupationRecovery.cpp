#include "State/SimulationState.h"

namespace tavro {

void SimulationState::recoverOccupations() {
    // Pending: garrisoned occupations count down and end (occupation and recovery).
}

} // namespace tavro
