/*
 * Checks that the player may carry on once after winning a skirmish, and that the same rejection
 * answers every other case tried here. Both tests start from a conquered skirmish and ask the
 * validate and apply calls in turn, which must agree.
 */
#include "Support/MatchBlockFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro::test {
namespace {

const CommandRejection kUnavailable{37, "Keep Going is available once, after the player wins a skirmish"};

TEST(KeepGoing, TheWinningPlayerContinuesOnceWithoutAnEvent) {
    SimulationState state = conqueredSkirmishState();
    // Continuing sets a flag but must leave the match block's bytes, and so the recorded result,
    // as they were.
    const std::vector<std::uint8_t> before = matchBlockBytes(state);
    EXPECT_EQ(state.validateContinueMatch(1), std::nullopt);
    EXPECT_EQ(state.applyContinueMatch(1), std::nullopt);
    EXPECT_TRUE(state.continuationActive());
    EXPECT_TRUE(state.domainEvents().empty());
    EXPECT_EQ(matchBlockBytes(state), before);
    EXPECT_EQ(state.validateContinueMatch(1), kUnavailable);
    EXPECT_EQ(state.applyContinueMatch(1), kUnavailable);
}

TEST(KeepGoing, IsRefusedUnlessThePlayerWonASkirmish) {
    struct Case {
        const char* name;
        std::function<void(SimulationState&)> change;
        EntityId issuer;
    };
    // A case breaks one condition of a state that polity 1 could continue. A rival that has won is
    // refused too, so winning is not enough without being the player.
    const Case cases[] = {
        {"the match runs", [](SimulationState& s) { s = skirmishState(); }, 1},
        {"after a defeat",
         [](SimulationState& s) {
             s.matchOutcome() = kMatchPlayerLost;
             s.winnerPolity() = 2;
         },
         1},
        {"the rival asks after its win",
         [](SimulationState& s) {
             s.matchOutcome() = kMatchPlayerLost;
             s.winnerPolity() = 2;
         },
         2},
        {"not a skirmish", [](SimulationState& s) { s.skirmish() = false; }, 1},
        {"the loser asks", [](SimulationState&) {}, 2},
        {"already continued", [](SimulationState& s) { s.continuationActive() = true; }, 1},
    };
    for (const Case& c : cases) {
        SimulationState state = conqueredSkirmishState();
        c.change(state);
        // Copied after the change, because the last case starts with the flag already set.
        const SimulationState before = state;
        EXPECT_EQ(state.validateContinueMatch(c.issuer), kUnavailable) << c.name;
        EXPECT_EQ(state.applyContinueMatch(c.issuer), kUnavailable) << c.name;
        EXPECT_EQ(state.continuationActive(), before.continuationActive()) << c.name;
    }
}

} // namespace
} // namespace tavro::test
