#pragma once

#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"

#include <cstdint>
#include <vector>

namespace tavro::test {

inline constexpr EntityId kPlayer = 1;
inline constexpr EntityId kRival = 2;
inline constexpr EntityId kCapital = 3;   // the player's town at (0, 0)
inline constexpr EntityId kRivalTown = 4; // the rival's town at (4, -2)

// The two-polity skirmish at war on a radius-12 map, Land within 10 of the centre and Ocean beyond, with
// no units: each test places the formations it looks at.
SimulationState supplyBoard(GameplayRevision revision);

// Appends a unit with the next entity id and returns its id.
EntityId placeUnit(SimulationState& state, EntityId owner, UnitKind kind, HexCoord at,
                   std::uint8_t posture = kPostureNone, std::int32_t health = 100);
// Replaces the polity's knowledge with exactly these tiles.
void knowOnly(SimulationState& state, EntityId polity, const std::vector<HexCoord>& tiles);
// The hexes (from.q .. to.q, r) of a straight row.
std::vector<HexCoord> row(std::int32_t r, std::int32_t fromQ, std::int32_t toQ);
void masterArt(SimulationState& state, EntityId polity, std::uint8_t art);

// Records spelled out whole, for caravans a test sets down by hand.
SupplyCaravan idleCaravan(EntityId id, EntityId owner);
Explorer caravanExplorer(EntityId id, EntityId owner, HexCoord at);

} // namespace tavro::test
