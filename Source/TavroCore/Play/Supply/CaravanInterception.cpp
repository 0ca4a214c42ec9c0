#include "State/SimulationState.h"

namespace tavro {

void SimulationState::interceptCaravans(EntityId /*mover*/, HexCoord /*hex*/) {
    // Pending: supply caravans of polities at war with the mover on the hex are intercepted (supply
    // caravans).
}

} // namespace tavro
