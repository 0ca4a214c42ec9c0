#include "State/SimulationState.h"

namespace tavro {

std::uint64_t SimulationState::settlementLocalCommerce(const Settlement&) const {
    // Pending: one gold for the town and the gold of its hex, neighbours and far farms (treasury and ledger).
    return 0;
}

// An occupied settlement trades nothing for its new owner.
std::uint64_t SimulationState::localCommerceIncome(EntityId polity) const {
    std::uint64_t total = 0;
    for (const Settlement& settlement : settlements()) {
        if (settlement.ownerPolity == polity && !occupationOf(settlement.id)) {
            total += settlementLocalCommerce(settlement);
        }
    }
    return total;
}

} // namespace tavro
