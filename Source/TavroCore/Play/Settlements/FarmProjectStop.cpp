#include "Play/Settlements/FarmCandidates.h"
#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProduction.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {

// The Farm's progress goes to the reserve, as a cancelled project's does.
bool SimulationState::stopFarmWithoutTiles(EntityId settlementId) {
    Settlement* settlement = findSettlement(settlements_, settlementId);
    constexpr auto kFarm = static_cast<std::uint8_t>(SettlementProject::Farm);
    if (settlement == nullptr || settlement->project != kFarm ||
        !farmCandidateTiles(worldMap_, settlements_, *settlement,
                            artEffectActive(settlement->ownerPolity, kBoundaryStonesArt))
             .empty()) {
        return false;
    }
    if (keepsProductionReserve(gameplayRevision())) {
        settlement->productionReserve = static_cast<std::uint32_t>(std::min<std::uint64_t>(
            std::uint64_t{settlement->productionReserve} + settlement->projectProgress,
            kMaxProductionReserve));
    }
    settlement->project = 0;
    settlement->projectProgress = 0;
    appendDomainEvent(ProjectBegunEvent{.settlement = settlementId, .project = 0, .previousProject = kFarm});
    return true;
}

// Under the farm-stop rules a Farm left without a tile waits for its own production step; before them
// the reader wants a tile for every Farm project, so such a Farm stops at once.
void SimulationState::stopFarmsLeftWithoutTiles() {
    if (hasFarmProjectStops(gameplayRevision())) {
        return;
    }
    for (std::size_t i = 0; i < settlements_.size(); ++i) {
        stopFarmWithoutTiles(settlements_[i].id);
    }
}

} // namespace tavro
