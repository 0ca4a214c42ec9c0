#include "Play/Rival/RivalTurns.h"

#include "State/SimulationState.h"

namespace tavro {

void rivalMilitaryTurn(SimulationState&) {
    // Pending: the rival's units rest, garrison, assault, attack and advance (rival military turn).
}

} // namespace tavro
