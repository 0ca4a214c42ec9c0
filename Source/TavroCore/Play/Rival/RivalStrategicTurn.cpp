#include "Play/Rival/RivalTurns.h"

#include "State/SimulationState.h"

namespace tavro {

void rivalStrategicTurn(SimulationState&) {
    // Pending: contacts, research, diplomacy, trade and settlement orders of the rival (rival strategic
    // turn).
}

} // namespace tavro
