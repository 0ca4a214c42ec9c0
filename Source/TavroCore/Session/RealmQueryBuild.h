#pragma once

#include "Session/CaravanOverviewRecords.h"
#include "Session/SettlementQueryRecords.h"
#include "Session/UnitQueryRecords.h"
#include "State/SimulationState.h"

#include <vector>

namespace tavro {

// A city's occupation as the city screen shows it.
SettlementOccupation settlementOccupationOf(const SimulationState& state, const Settlement& settlement);

// The state of each of the player's formations, in unit order.
std::vector<UnitDetails> unitDetailsOf(const SimulationState& state, EntityId player);

// What resting would give each of the player's units at the next upkeep, in unit order.
std::vector<RestForecast> restForecastsOf(const SimulationState& state, EntityId player);

// The player's caravans and camps, and every caravan the player may see.
CaravanOverview caravanOverviewOf(const SimulationState& state, EntityId player);

} // namespace tavro
