#include "State/SimulationState.h"

namespace tavro {

void SimulationState::diplomacyUpkeep() {
    // Pending: the envoy proposals that expire at the turn's end (envoys, accords and explicit responses).
}

} // namespace tavro
