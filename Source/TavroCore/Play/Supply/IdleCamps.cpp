#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {

// A camp lives while it holds stock or a routed caravan of its owner is bound for it.
void SimulationState::removeIdleCamps() {
    const std::vector<SupplyCaravan>& caravans = supplyCaravans();
    std::erase_if(supplyCamps(), [&](const SupplyCamp& camp) {
        return camp.stock == 0 && std::none_of(caravans.begin(), caravans.end(), [&](const SupplyCaravan& c) {
                   return c.ownerPolity == camp.ownerPolity && c.destination == camp.location &&
                          c.phase != static_cast<std::uint8_t>(CaravanPhase::Idle);
               });
    });
}

} // namespace tavro
