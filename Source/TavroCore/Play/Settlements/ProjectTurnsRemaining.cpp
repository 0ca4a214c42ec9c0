#include "Rules/SettlementProjects.h"
#include "State/SimulationState.h"

namespace tavro {

// At the production the settlement makes now, with no difficulty scaling.
std::uint32_t SimulationState::projectTurnsRemaining(const Settlement& settlement) const {
    const std::uint32_t cost = projectProductionCost(settlement.project);
    if (settlement.projectProgress >= cost) {
        return 0;
    }
    const std::uint64_t production = settlementProduction(settlement);
    return static_cast<std::uint32_t>((cost - settlement.projectProgress + production - 1) / production);
}

} // namespace tavro
