#pragma once

#include "Rules/AssaultSlots.h"
#include "Rules/MatchRules.h"
#include "State/EntityRecords.h"

#include <cstdint>
#include <vector>

namespace tavro {

// Whether one more unit of the kind fits on the hex for the owner. The excluded unit (0 for none) is
// the one being moved or checked and never counts against itself. Before organized warfare any number
// of units share a hex.
bool hasFormationRoom(const std::vector<Unit>& units, EntityId owner, HexCoord hex, std::uint8_t kind,
                      GameplayRevision revision, EntityId excludedUnit);

} // namespace tavro
