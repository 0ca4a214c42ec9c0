#include "Play/Combat/RetreatOrderList.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

namespace tavro {

void SimulationState::checkRetreatTrigger(EntityId unitId, std::int32_t healthBefore) {
    const Unit* unit = findUnit(units(), unitId);
    RetreatOrder* order = findRetreatOrder(retreatOrders(), unitId);
    if (unit == nullptr || order == nullptr ||
        order->status != static_cast<std::uint8_t>(RetreatStatus::Planned)) {
        return;
    }
    // Only a blow that hurt the formation down to its threshold fires the order.
    if (unit->health >= healthBefore || std::int64_t{unit->health} > std::int64_t{order->threshold}) {
        return;
    }
    order->status = static_cast<std::uint8_t>(RetreatStatus::Blocked);
    // A formation pushed off its origin has nowhere planned to fall back from: the order stays blocked.
    if (unit->location != order->origin) {
        return;
    }
    RetreatOrder retreated = *order;
    retreated.status = static_cast<std::uint8_t>(RetreatStatus::Retreated);
    // An accepted move removes the unit's orders; the carried-out order goes back in its place.
    const CommandOutcome moved =
        applyMoveUnit(retreated.owner, MoveUnitPayload{.unit = unitId, .destination = retreated.destination});
    if (!moved.rejection) {
        putRetreatOrder(retreatOrders(), retreated);
    }
}

} // namespace tavro
