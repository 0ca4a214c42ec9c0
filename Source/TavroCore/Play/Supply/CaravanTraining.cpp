/*
 * Limits how many caravans a polity may own and adds a newly trained one. A caravan is stored as
 * two records under one id: the explorer holds its place, the caravan record its cargo and route.
 * Spawning does not test the limit again.
 */
#include "Rules/RuleFeatures.h"
#include "Rules/Supply.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <stdexcept>

namespace tavro {

bool SimulationState::canTrainSupplyCaravan(EntityId polity) const {
    // Without supply routes in the rules, this limit does not apply.
    if (!hasSupplyRoutes(gameplayRevision())) {
        return true;
    }
    const auto owned = std::count_if(supplyCaravans().begin(), supplyCaravans().end(),
                                     [polity](const SupplyCaravan& c) { return c.ownerPolity == polity; });
    // The count includes idle and routed caravans alike, and a polity exactly at the limit gets no
    // more.
    return static_cast<std::size_t>(owned) < kMostCaravansPerPolity;
}

// The caravan is an explorer of its own that never moves by itself; it starts idle at the settlement.
void SimulationState::spawnSupplyCaravan(EntityId settlementId) {
    const Settlement* settlement = findSettlement(settlements(), settlementId);
    if (settlement == nullptr) {
        throw std::logic_error("completed supply caravan lost its settlement");
    }
    // The owner is read at completion, so the caravan belongs to whoever holds the settlement now.
    const EntityId owner = settlement->ownerPolity;
    const HexCoord location = settlement->location;
    const EntityId id = allocateEntityId();
    explorers().push_back(
        Explorer{.id = id, .ownerPolity = owner, .location = location, .currentMovement = 0, .band = 0});
    // Idle goes with a zero source and destination, the same state a cleared route leaves behind.
    supplyCaravans().push_back(SupplyCaravan{.caravan = id,
                                             .ownerPolity = owner,
                                             .sourceSettlement = 0,
                                             .destination = HexCoord{0, 0},
                                             .cargo = 0,
                                             .phase = static_cast<std::uint8_t>(CaravanPhase::Idle)});
    appendDomainEvent(SupplyCaravanEvent{.polity = owner,
                                         .caravan = id,
                                         .hex = location,
                                         .action = static_cast<std::uint8_t>(CaravanAction::Trained),
                                         .amount = 0});
}

} // namespace tavro
