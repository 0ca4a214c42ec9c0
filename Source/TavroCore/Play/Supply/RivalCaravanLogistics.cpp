/*
 * Gives a rival polity at most one supply order per call. It looks for a land unit that is cut
 * off, then for a city with a road to it, and either routes an idle caravan there or has the city
 * train one. Each missing condition ends the call without an order.
 */
#include "Play/Movement/RouteFinding.h"
#include "Play/Supply/SupplyAsks.h"
#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProjectKind.h"
#include "Rules/Supply.h"
#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {
namespace {

// The rival's first land unit that neither settlements nor camps reach.
const Unit* firstCutOffLandUnit(const SimulationState& state, EntityId polity) {
    SupplyAsks supply;
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity != polity ||
            unitKindMovementDomain(unit.kind) != static_cast<std::uint8_t>(MovementDomain::Land)) {
            continue;
        }
        if (state.supplyRecordOfOneUnit(unit.id, supply).status ==
            static_cast<std::uint8_t>(SupplyStatus::CutOff)) {
            return &unit;
        }
    }
    return nullptr;
}

} // namespace

void SimulationState::rivalCaravanLogistics(EntityId polity) {
    if (!hasSupplyRoutes(gameplayRevision()) || !hasMasteredArt(polity, kWeavingArt)) {
        return;
    }
    const Unit* unit = firstCutOffLandUnit(*this, polity);
    if (unit == nullptr) {
        return;
    }
    // The new camp is planned on the hex where the unit stands now.
    const HexCoord camp = unit->location;
    // Nearness is enough, the reach itself included, so a unit that moves a little does not draw a
    // second caravan. Idle caravans are left out because their destination is only a cleared
    // value.
    const bool campNearby =
        std::any_of(supplyCaravans().begin(), supplyCaravans().end(), [&](const SupplyCaravan& c) {
            return c.ownerPolity == polity && c.phase != static_cast<std::uint8_t>(CaravanPhase::Idle) &&
                   hexDistance(c.destination, camp) <= kRivalCaravanCampReach;
        });
    if (campNearby) {
        return;
    }
    // The first city in stored order with a road is taken, not the nearest. No caravan has been
    // picked yet, so the search is given id 0.
    const auto source = std::find_if(settlements().begin(), settlements().end(), [&](const Settlement& s) {
        return s.ownerPolity == polity && caravanRoute(polity, 0, s.location, camp).status ==
                                              static_cast<std::uint8_t>(RouteStatus::Found);
    });
    if (source == settlements().end()) {
        return;
    }
    // These values are copied out so that the orders below do not hold on to the settlement
    // record.
    const EntityId sourceId = source->id;
    const bool sourceIdle = source->project == 0;
    const auto idle =
        std::find_if(supplyCaravans().begin(), supplyCaravans().end(), [&](const SupplyCaravan& c) {
            return c.ownerPolity == polity && c.phase == static_cast<std::uint8_t>(CaravanPhase::Idle);
        });
    // An existing idle caravan is used before a new one is considered.
    if (idle != supplyCaravans().end()) {
        applyCommand(Command{polity, AssignSupplyRoutePayload{idle->caravan, sourceId, camp}});
        return;
    }
    const auto owned = std::count_if(supplyCaravans().begin(), supplyCaravans().end(),
                                     [&](const SupplyCaravan& c) { return c.ownerPolity == polity; });
    // No caravan is idle here, so those counted are all on routes. With one owned a second may be
    // ordered; with two, none. A city already working on a project keeps it.
    if (owned <= 1 && sourceIdle) {
        applyCommand(Command{polity, SetProjectPayload{sourceId, static_cast<std::uint8_t>(
                                                                     SettlementProject::SupplyCaravan)}});
    }
}

} // namespace tavro
