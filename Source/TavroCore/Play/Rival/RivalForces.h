#pragma once

#include "Foundation/EntityId.h"
#include "State/EntityRecords.h"

#include <cstdint>
#include <vector>

namespace tavro {

class SimulationState;

// The polity's military count: its units whose kind captures cities.
std::uint32_t rivalMilitaryCount(const std::vector<Unit>& units, EntityId polity);

// What the rival counts of its own units when it plans the turn; taken once, not updated by its orders.
struct RivalCensus {
    std::uint32_t militaryCount = 0; // city-capturing units
    std::uint32_t navalCount = 0;
    bool archer = false;
    bool spearline = false;
    bool swordband = false;
    bool javelinHunters = false;
    bool slingers = false;
    bool compositeBowmen = false;
    bool catapult = false;
    bool warGalley = false;
};

RivalCensus takeRivalCensus(const SimulationState& state, EntityId polity);

enum class ForceKinds : std::uint8_t { All, CityCapturing };

// The summed effective strength of the owner's units of those kinds; with a viewer, only of the units on
// hexes the viewer sees.
std::uint64_t forceStrength(const SimulationState& state, EntityId owner, ForceKinds kinds,
                            EntityId viewer = 0);

// Whether the polity sees a unit, or else a settlement, of any other polity.
bool seesForeignPresence(const SimulationState& state, EntityId polity);

} // namespace tavro
