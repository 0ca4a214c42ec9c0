/*
 * Plays three turns of a skirmish with 1 + 2 * 4 = 9 settlements, checking before the first and
 * after each that the state decodes and encodes back to the same bytes.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

TEST(TownsTurn, ASkirmishWithManyTownsEndsItsTurnIntoAStateThatReadsBack) {
    SimulationState state = skirmishWithTowns(14, 4);
    ASSERT_EQ(state.settlements().size(), 1 + 2 * 4u);
    expectDecodesToSameBytes(state);
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_FALSE(state.applyCommand(Command{state.playerPolity(), EndTurnPayload{}}).rejection);
        expectDecodesToSameBytes(state);
    }
}

} // namespace
} // namespace tavro::test
