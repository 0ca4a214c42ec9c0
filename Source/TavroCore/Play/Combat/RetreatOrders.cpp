/*
 * Drops the retreat orders whose unit is gone or now belongs to a polity other than the order's
 * owner.
 */
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <vector>

namespace tavro {

void SimulationState::processRetreats() {
    std::erase_if(retreatOrders(), [this](const RetreatOrder& order) {
        const Unit* unit = findUnit(units(), order.unit);
        return unit == nullptr || unit->ownerPolity != order.owner;
    });
}

} // namespace tavro
