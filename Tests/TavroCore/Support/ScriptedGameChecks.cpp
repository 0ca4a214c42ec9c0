/*
 * Round-trips a state through its canonical bytes and reports a mismatch or an unreadable state as
 * a test failure.
 */
#include "Support/ScriptedGameChecks.h"

#include "Foundation/SerializationError.h"

#include <gtest/gtest.h>

namespace tavro::test {

void expectDecodesToSameBytes(const SimulationState& state) {
    const std::vector<std::uint8_t> bytes = state.writeCanonical();
    try {
        const SimulationState decoded = SimulationState::readCanonical(bytes);
        EXPECT_EQ(decoded.writeCanonical(), bytes) << "the decoded state writes different bytes";
    } catch (const SerializationError& e) {
        // Recorded as a non-fatal failure, so the scripted game goes on to its next step.
        ADD_FAILURE() << "the state does not read back: " << e.what();
    }
}

} // namespace tavro::test
