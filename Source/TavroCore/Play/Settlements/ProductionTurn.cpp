#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProduction.h"
#include "Rules/SettlementProjects.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {

void SimulationState::productionTurn() {
    const GameplayRevision revision = gameplayRevision();
    // The list is read again each time: a completion may change what follows.
    for (std::size_t i = 0; i < settlements_.size(); ++i) {
        if (settlements_[i].project == 0) {
            continue;
        }
        const EntityId id = settlements_[i].id;
        // Under the older revisions a Farm without a tile used to fail at completion; it stops the same way.
        if (stopFarmWithoutTiles(id)) {
            continue;
        }
        const std::uint32_t production =
            pacedProduction(settlements_[i], settlementProduction(settlements_[i]));
        const std::uint32_t cost = projectProductionCost(settlements_[i].project);
        const std::uint64_t sum = std::uint64_t{settlements_[i].projectProgress} + production;
        settlements_[i].projectProgress = static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, cost));
        if (sum < cost) {
            continue;
        }
        if (!completeSettlementProject(id, production)) {
            // Blocked: the project waits for a free place and retries next turn.
            settlements_[i].projectProgress = parksProjectsAtCost(revision) ? cost : cost - 1;
        } else if (keepsProductionReserve(revision)) {
            Settlement& settlement = settlements_[i];
            settlement.productionReserve = static_cast<std::uint32_t>(std::min<std::uint64_t>(
                std::uint64_t{settlement.productionReserve} + (sum - cost), kMaxProductionReserve));
        }
    }
}

} // namespace tavro
