#pragma once

#include "Rules/MatchRules.h"
#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"

#include <cstdint>

namespace tavro::test {

// The running skirmish of midGameCampaign with its units taken away: polity 1 (the player, capital 3 at
// the origin) and polity 2 (city 4 at kRivalCityHex) at war, ids free up to 100.
inline constexpr EntityId kCombatPlayer = 1;
inline constexpr EntityId kCombatRival = 2;
inline constexpr EntityId kPlayerCapital = 3;
inline constexpr EntityId kRivalCity = 4;
inline constexpr HexCoord kPlayerCapitalHex{0, 0};
inline constexpr HexCoord kRivalCityHex{4, -2};
// A hex next to the rival's city, and one two hexes from it.
inline constexpr HexCoord kBesiegerHex{3, -1};
inline constexpr HexCoord kBombardHex{2, -1};

SimulationState combatCampaign(GameplayRevision revision);

// A fresh formation of the kind (full health, movement, budgets and ammunition) put in id order.
Unit& placeUnit(SimulationState& state, EntityId id, EntityId owner, UnitKind kind, HexCoord at);
Unit& unitIn(SimulationState& state, EntityId id);

// Sets the settlement's population together with its founding group's size.
void setPopulation(SimulationState& state, EntityId settlement, std::uint32_t population);
Settlement& settlementIn(SimulationState& state, EntityId id);

} // namespace tavro::test
