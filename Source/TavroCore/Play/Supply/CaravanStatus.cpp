/*
 * Works out, without changing the state, what a caravan is doing, which road it follows and how
 * many turns its next stop is away. The answer is filled in stages and returned as soon as a stage
 * settles it, so the fields of later stages keep their defaults. Obstacles are tested in a fixed
 * order: lost source, missing road, full camp, empty treasury.
 */
#include "Play/Movement/RouteFinding.h"
#include "Rules/Supply.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {
namespace {

SupplyCaravanStatus withCondition(SupplyCaravanStatus status, SupplyCaravanCondition condition) {
    status.condition = static_cast<std::uint8_t>(condition);
    return status;
}

} // namespace

SupplyCaravanStatus SimulationState::describeSupplyCaravan(EntityId caravanId) const {
    SupplyCaravanStatus status;
    const auto record = std::find_if(supplyCaravans().begin(), supplyCaravans().end(),
                                     [&](const SupplyCaravan& c) { return c.caravan == caravanId; });
    if (record == supplyCaravans().end()) {
        return status;
    }
    status.caravan = *record;
    const SupplyCaravan& caravan = *record;
    const Explorer* explorer = findExplorer(explorers(), caravanId);
    if (explorer == nullptr || explorer->ownerPolity != caravan.ownerPolity) {
        return status;
    }
    status.explorerLocation = explorer->location;
    if (caravan.phase == static_cast<std::uint8_t>(CaravanPhase::Idle)) {
        return status;
    }
    for (const SupplyCamp& camp : supplyCamps()) {
        if (camp.ownerPolity == caravan.ownerPolity && camp.location == caravan.destination) {
            status.campStock = camp.stock;
        }
    }
    const bool returning = caravan.phase == static_cast<std::uint8_t>(CaravanPhase::Returning);
    const Settlement* source = findSettlement(settlements(), caravan.sourceSettlement);
    // A city now held by another polity counts as no source at all, the same as one that no longer
    // exists.
    if (source != nullptr && source->ownerPolity != caravan.ownerPolity) {
        source = nullptr;
    }
    // An outbound caravan with cargo can still finish its delivery, so losing the source stops
    // only a returning or an empty one.
    if (source == nullptr && (returning || caravan.cargo == 0)) {
        return withCondition(std::move(status), SupplyCaravanCondition::SourceLost);
    }
    const HexCoord target = source != nullptr && returning ? source->location : caravan.destination;
    const RouteResult road = caravanRoute(caravan.ownerPolity, caravanId, explorer->location, target);
    // A caravan already on its target needs no road, so the search result is ignored there.
    if (explorer->location != target && road.status != static_cast<std::uint8_t>(RouteStatus::Found)) {
        return withCondition(std::move(status), SupplyCaravanCondition::NoRoad);
    }
    status.condition = static_cast<std::uint8_t>(returning ? SupplyCaravanCondition::Returning
                                                           : SupplyCaravanCondition::Delivering);
    if (!returning && source != nullptr && explorer->location == source->location) {
        if (status.campStock >= kSupplyCampCapacity) {
            return withCondition(std::move(status), SupplyCaravanCondition::CampFull);
        }
        // Cargo already aboard can leave without new gold, so an empty treasury holds back only an
        // empty caravan.
        if (caravan.cargo == 0 && treasuryBalance(caravan.ownerPolity) == 0) {
            return withCondition(std::move(status), SupplyCaravanCondition::NeedsGold);
        }
        status.condition = static_cast<std::uint8_t>(SupplyCaravanCondition::Loading);
    }
    // Counting starts at 1, and a step that no longer fits opens a new turn. With an allowance of
    // 4 and steps of 2, 2 and 1, the first two use up turn one and the third makes it 2.
    status.turnsToNextStop = 1;
    std::uint32_t budget = kCaravanMovementPerTurn;
    for (const RouteStep& step : road.path) {
        if (step.cost > budget) {
            ++status.turnsToNextStop;
            budget = kCaravanMovementPerTurn;
        }
        // The cap keeps the unsigned budget from wrapping when one step costs more than a whole
        // turn's allowance.
        budget -= std::min(step.cost, budget);
        status.routeHexes.push_back(step.destination);
    }
    return status;
}

} // namespace tavro
