#include "Presentation/PresentationSnapshotV8.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/GuardedBuild.h"
#include "Presentation/RetainedBuildFailure.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <stdexcept>

namespace tavro::presentation_v8 {
namespace {

bool byQThenR(HexCoord a, HexCoord b) {
    return a.q != b.q ? a.q < b.q : a.r < b.r;
}

// Farms the polity may see: its own, and any other whose hex it sees now; each hex once.
std::vector<HexCoord> visibleFarms(const SimulationState& state, EntityId polity, const PolitySight& sight) {
    std::vector<HexCoord> farms;
    for (const Settlement& settlement : state.settlements()) {
        for (const HexCoord& farm : settlement.farms) {
            if (settlement.ownerPolity == polity || sight.isVisible(farm)) {
                farms.push_back(farm);
            }
        }
    }
    std::sort(farms.begin(), farms.end(), byQThenR);
    farms.erase(std::unique(farms.begin(), farms.end()), farms.end());
    return farms;
}

PresentationTile withYield(const SimulationState& state, EntityId polity,
                           const presentation_v7::PresentationTile& known,
                           const std::vector<HexCoord>& farms) {
    PresentationTile tile{known};
    if (known.visibility == presentation_v6::kTileUnknown) {
        return tile;
    }
    const bool farm = std::binary_search(farms.begin(), farms.end(), known.hex, byQThenR);
    const TileYield yield = state.tileYield(known.hex, farm, polity).value();
    tile.food = yield.totalFood;
    tile.gold = yield.gold;
    tile.science = yield.science;
    tile.resource = yield.resource;
    tile.farm = farm ? 1 : 0;
    return tile;
}

PresentationSettlement withFood(const SimulationState& state,
                                const presentation_v7::PresentationSettlement& below) {
    PresentationSettlement settlement{below};
    if (below.owned == 0) {
        return settlement;
    }
    const SettlementFoodPreview food = state.previewSettlementFood(below.id).value();
    settlement.foodIncome = food.foodProduced;
    settlement.consumption = food.foodStep.consumption;
    settlement.netFood = food.foodStep.netFood;
    settlement.storedFood = food.foodStep.storedBefore;
    settlement.storageCapacity = food.foodStep.storageCapacity;
    settlement.growthExpected = food.turnsToGrowth ? 1 : 0;
    settlement.turnsToGrowth = food.turnsToGrowth.value_or(0);
    settlement.starvationExpected = food.turnsToStarvation ? 1 : 0;
    settlement.turnsToStarvation = food.turnsToStarvation.value_or(0);
    return settlement;
}

PresentationSnapshot buildStep(const SimulationState& state, EntityId polity, const PolitySight& sight,
                               std::vector<PresentationTile>& tileStorage) {
    presentation_detail::failIfArmed(presentation_detail::BuildKind::Snapshot, 8);
    // The tiles below are made one at a time into this generation's records, not gathered first.
    presentation_v7::PresentationSnapshot below;
    if (presentation_v7::buildPresentationSnapshot(state, polity, sight, below,
                                                   presentation_v6::TileRecords::Left) !=
        PresentationBuildStatus::Built) {
        throw presentation_detail::RetainedSnapshotBuildFailure();
    }
    PresentationSnapshot snapshot;
    snapshot.tiles = std::move(tileStorage);
    snapshot.tiles.clear();
    const std::vector<HexCoord> farms = visibleFarms(state, polity, sight);
    const presentation_v6::PresentedTiles presented(state, polity, sight);
    snapshot.tiles.reserve(static_cast<std::size_t>(presented.count()));
    presented.forEach([&](const presentation_v7::PresentationTile& tile) {
        snapshot.tiles.push_back(withYield(state, polity, tile, farms));
    });
    snapshot.settlements.reserve(below.settlements.size());
    for (const presentation_v7::PresentationSettlement& settlement : below.settlements) {
        snapshot.settlements.push_back(withFood(state, settlement));
    }
    snapshot.units = std::move(below.units);
    presentation_detail::carryScalarsAndLists(snapshot, below);
    return snapshot;
}

} // namespace

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  const PolitySight& sight, PresentationSnapshot& out,
                                                  std::vector<PresentationTile> tileStorage) {
    return presentation_detail::guardedBuild(out,
                                             [&] { return buildStep(state, polity, sight, tileStorage); });
}

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  PresentationSnapshot& out) {
    return presentation_detail::withPolitySight(state, polity, [&](const PolitySight& sight) {
        return buildPresentationSnapshot(state, polity, sight, out);
    });
}

} // namespace tavro::presentation_v8
