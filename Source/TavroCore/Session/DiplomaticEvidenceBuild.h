#pragma once

#include "Session/DiplomacyQueryRecords.h"
#include "State/SimulationState.h"

#include <optional>

namespace tavro {

// The polity's evidence toward the player; none when the rules give no assessment of it.
std::optional<DiplomaticEvidence> diplomaticEvidenceOf(const SimulationState& state, EntityId player,
                                                       EntityId polity);

} // namespace tavro
