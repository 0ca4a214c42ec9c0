#include "State/SimulationState.h"

namespace tavro {

void SimulationState::evaluateVictory(bool) {
    // Pending: conquest, score, mastery and wealth decide a running skirmish (victory and final standings).
}

} // namespace tavro
