#include "Play/Settlements/ProjectDeployment.h"

#include "Rules/SettlementProduction.h"
#include "State/SimulationState.h"

namespace tavro {

std::optional<HexCoord> projectDeploymentHex(const WorldMap&, const std::vector<Unit>&, const Settlement&,
                                             GameplayRevision, bool) {
    // Pending: the settlement's hex or its first open berth (settlement projects and production).
    return std::nullopt;
}

// The rival's settlements in a skirmish keep to the slot limit.
bool SimulationState::deploysOverLimit(const Settlement& settlement) const {
    return hasOverLimitDeployment(gameplayRevision()) &&
           (!skirmish() || settlement.ownerPolity == playerPolity());
}

} // namespace tavro
