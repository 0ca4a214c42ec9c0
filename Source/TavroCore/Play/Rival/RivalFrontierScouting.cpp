/*
 * Moves a rival unit toward the edge of what its polity knows. Frontier tiles are tried from the
 * nearest outward, each with a planned route, and the unit goes as far along it as this turn's
 * movement pays for. True means a move was accepted; otherwise the unit has not moved.
 */
#include "Play/Movement/RouteFinding.h"
#include "Play/Rival/KnownFrontier.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tavro {

bool SimulationState::scoutRivalFrontier(EntityId rival, EntityId unitId, RouteContext* routes) {
    const Unit* unit = findUnit(units(), unitId);
    if (unit == nullptr || unit->currentMovement == 0) {
        return false;
    }
    const HexCoord origin = unit->location;
    const std::uint32_t budget = unit->currentMovement;
    const bool naval = unitKindMovementDomain(unit->kind) == static_cast<std::uint8_t>(MovementDomain::Naval);
    const KnownTileSet* known = findKnownTileSet(std::as_const(*this).polityKnowledge(), rival);
    if (known == nullptr) {
        return false;
    }
    std::vector<HexCoord> frontier = knownFrontier(worldMap(), *known, origin, naval);
    // The stable sort keeps map order among tiles at equal distance, so the choice is repeatable.
    std::ranges::stable_sort(frontier, {}, [origin](HexCoord tile) { return hexDistance(origin, tile); });
    for (const HexCoord tile : frontier) {
        const RouteResult plan = planUnitMove(rival, MoveUnitPayload{unitId, tile}, routes);
        HexCoord reach = origin;
        std::uint64_t spent = 0;
        for (const RouteStep& step : plan.path) {
            // With 3 movement and steps costing 1, 1 and 2, the third would bring the total to 4,
            // so the unit stops after the second.
            if (spent + step.cost > budget) {
                break;
            }
            spent += step.cost;
            reach = step.destination;
        }
        // An empty route or an unaffordable first step leaves reach at the origin, and the next
        // tile is tried.
        if (reach != origin && !applyMoveUnit(rival, MoveUnitPayload{unitId, reach}).rejection) {
            return true;
        }
    }
    return false;
}

} // namespace tavro
