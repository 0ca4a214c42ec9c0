#pragma once

#include "State/SimulationState.h"

namespace tavro::test {

// Every state a rule leaves behind must read back with all of the reader's checks and write the same
// bytes again; scripted games call this after each step.
void expectDecodesToSameBytes(const SimulationState& state);

} // namespace tavro::test
