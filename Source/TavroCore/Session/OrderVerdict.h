#pragma once

#include "Commands/Command.h"
#include "Session/SessionRecords.h"
#include "State/SimulationState.h"

namespace tavro {

// The verdict of a full validation of the command for its own issuer. A founding refused for a settlement
// within reach that the player cannot see says so without naming it.
CommandVerdict orderVerdict(const SimulationState& state, EntityId player, const Command& command);

} // namespace tavro
