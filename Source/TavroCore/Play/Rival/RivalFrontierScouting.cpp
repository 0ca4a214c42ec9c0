#include "Play/Movement/RouteFinding.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <vector>

namespace tavro {

bool SimulationState::scoutRivalFrontier(EntityId rival, EntityId unitId) {
    const Unit* unit = findUnit(units(), unitId);
    if (unit == nullptr || unit->currentMovement == 0) {
        return false;
    }
    const HexCoord origin = unit->location;
    const std::uint32_t budget = unit->currentMovement;
    const bool naval = unitKindMovementDomain(unit->kind) == static_cast<std::uint8_t>(MovementDomain::Naval);
    const WorldMap& map = worldMap();
    // Known tiles of the unit's own element that border the unknown.
    std::vector<HexCoord> frontier;
    map.forEachTile([&](HexCoord tile) {
        if (tile == origin || !isHexDiscovered(rival, tile)) {
            return;
        }
        const std::optional<SurfaceTile> surface = map.surfaceAt(tile);
        if (!surface || (surface->terrainClass == kTerrainOcean) != naval) {
            return;
        }
        const std::array<HexCoord, 6> around = hexNeighbours(tile);
        if (std::ranges::any_of(around,
                                [&](HexCoord n) { return map.contains(n) && !isHexDiscovered(rival, n); })) {
            frontier.push_back(tile);
        }
    });
    std::ranges::stable_sort(frontier, {}, [origin](HexCoord tile) { return hexDistance(origin, tile); });
    for (const HexCoord tile : frontier) {
        const RouteResult plan = planUnitMove(rival, MoveUnitPayload{unitId, tile});
        HexCoord reach = origin;
        std::uint64_t spent = 0;
        for (const RouteStep& step : plan.path) {
            if (spent + step.cost > budget) {
                break;
            }
            spent += step.cost;
            reach = step.destination;
        }
        if (reach != origin && !applyMoveUnit(rival, MoveUnitPayload{unitId, reach}).rejection) {
            return true;
        }
    }
    return false;
}

} // namespace tavro
