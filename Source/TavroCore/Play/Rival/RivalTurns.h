#pragma once

namespace tavro {

class SimulationState;

// The rival's two turns within the end of turn; each polity other than the match player acts through
// the same validate-and-apply steps as the player.
void rivalStrategicTurn(SimulationState& state);
void rivalMilitaryTurn(SimulationState& state);

} // namespace tavro
