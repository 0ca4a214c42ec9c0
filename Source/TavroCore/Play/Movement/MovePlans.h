#pragma once

#include "Play/Movement/RouteFinding.h"
#include "Rules/CommandRejection.h"
#include "Rules/MatchRules.h"
#include "State/EntityRecords.h"

#include <string_view>
#include <vector>

namespace tavro {

// A plan refused before any search: no path, no cost.
RouteResult refusedMovePlan(RouteStatus status, EntityId issuer, EntityId mover, HexCoord start,
                            HexCoord destination, std::uint32_t movementLeft);

// The unit's move plan from its route: a destination without a formation slot for it is reported in
// preference to a route that costs too much.
RouteResult finishUnitMovePlan(RouteResult route, const Unit& unit, const std::vector<Unit>& units,
                               GameplayRevision revision);

// The rejection of a plan that failed; the mover word is "unit" or "explorer".
CommandRejection moveRejection(const RouteResult& plan, std::string_view moverWord);

} // namespace tavro
