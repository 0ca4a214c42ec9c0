#include "Rules/ExplorerMovement.h"
#include "State/EntityIds.h"
#include "State/SimulationState.h"

namespace tavro {

// Losing a Wayfaring settlement lowers the limit at once; movement above it would make the state unreadable.
void SimulationState::limitExplorerMovementToWayfaring(EntityId polity) {
    const std::uint64_t limit = explorerMovementLimit(countWayfaringSettlements(settlements(), polity));
    for (Explorer& explorer : explorers()) {
        if (explorer.ownerPolity == polity && explorer.currentMovement > limit) {
            explorer.currentMovement = limit;
        }
    }
}

} // namespace tavro
