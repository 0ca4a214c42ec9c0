/*
 * Checks how final standings are scored, compared and computed. The first two tests build
 * standings by hand to fix the formula per revision, the tie rule and the sole town holder, and
 * the last one derives them from a skirmish state.
 */
#include "Play/Match/FinalStandings.h"

#include "Support/MatchBlockFixture.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

TEST(FinalStandings, ScoresFollowTheRevision) {
    // Under revisions 3 and 23 the parts add up to 1000 + 10 + 12 + 20 = 1042, under 4 and 22 to
    // 100 + 50 + 24 + 60 = 234.
    const FinalStanding standing{1, 1000, 2, 120, 1, 0, 0};
    EXPECT_EQ(standing.score(3), 1042u);
    EXPECT_EQ(standing.score(4), 234u);
    EXPECT_EQ(standing.score(22), 234u);
    EXPECT_EQ(standing.score(23), 1042u);
    EXPECT_EQ(standing.scoreComponents(3), (ScoreComponents{1000, 10, 12, 20}));
    EXPECT_EQ(standing.scoreComponents(22), (ScoreComponents{100, 50, 24, 60}));
}

TEST(FinalStandings, TheScoreLeaderAndTheSoleTownHolder) {
    const std::vector<FinalStanding> tied{{1, 0, 0, 50, 1, 0, 0}, {2, 0, 0, 50, 1, 0, 0}};
    EXPECT_EQ(scoreLeader(tied, 22), 1u);
    // A tie goes to the lower id whatever the list order, and an empty list gives 0.
    const std::vector<FinalStanding> reversed{{2, 0, 0, 50, 1, 0, 0}, {1, 0, 0, 50, 1, 0, 0}};
    EXPECT_EQ(scoreLeader(reversed, 22), 1u);
    const std::vector<FinalStanding> ahead{{1, 0, 0, 50, 1, 0, 0}, {2, 0, 0, 55, 1, 0, 0}};
    EXPECT_EQ(scoreLeader(ahead, 22), 2u);
    EXPECT_EQ(scoreLeader({}, 22), 0u);
    EXPECT_FALSE(isSoleTownHolder(tied, tied[0]));
    const std::vector<FinalStanding> alone{{1, 0, 0, 0, 2, 0, 0}, {2, 0, 0, 0, 0, 0, 0}};
    EXPECT_TRUE(isSoleTownHolder(alone, alone[0]));
    EXPECT_FALSE(isSoleTownHolder(alone, alone[1]));
}

TEST(FinalStandings, AreComputedPerPolityFromTheState) {
    SimulationState state = skirmishState();
    state.matchRules().finalEra = 1;
    state.researchStates()[0].masteredArts = 0x1FFF | (1ull << 20);
    // These six turns must come back as the last value of polity 2's standing.
    state.wealthStreaks()[1].wealthTurns = 6;
    const std::vector<FinalStanding> standings = state.computeFinalStandings();
    ASSERT_EQ(standings.size(), 2u);
    EXPECT_EQ(standings[0], (FinalStanding{1, 150, 13, 600, 1, 12, 0}));
    EXPECT_EQ(standings[1], (FinalStanding{2, 150, 1, 40, 1, 1, 6}));
}

} // namespace
} // namespace tavro::test
