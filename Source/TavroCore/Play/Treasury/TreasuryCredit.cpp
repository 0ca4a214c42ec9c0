#include "State/SimulationState.h"

namespace tavro {

void SimulationState::creditTreasuries() {
    // Pending: trade, Market and local commerce gold credited with their event and ledger lines (treasury
    // and ledger).
}

} // namespace tavro
