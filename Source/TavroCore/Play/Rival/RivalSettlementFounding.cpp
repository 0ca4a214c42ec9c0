#include "State/SimulationState.h"

#include <vector>

namespace tavro {

void SimulationState::foundRivalSettlements(EntityId polity) {
    // The hexes are taken first: each founding removes its settler party from the explorer list.
    std::vector<HexCoord> sites;
    for (const Explorer& explorer : explorers_) {
        if (explorer.ownerPolity == polity && explorer.band != 0 && !isSupplyCaravan(explorer.id)) {
            sites.push_back(explorer.location);
        }
    }
    for (const HexCoord site : sites) {
        applyFoundSettlement(polity, FoundSettlementPayload{site});
    }
}

} // namespace tavro
