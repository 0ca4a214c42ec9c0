/*
 * Checks the one-line progress text built from a match summary, as seen by the polity whose number
 * is passed in.
 */
#include "TavroSaga/Menus/TavroMatchProgress.h"

#include <gtest/gtest.h>

namespace tavro::saga::test {
namespace {

// Polity 7 is the usual viewer and 9 the rival; only the victory set and the rival's towns vary.
tavro::MatchSummary Standings(std::uint8_t Victories, std::uint32_t RivalTowns) {
    tavro::MatchSummary Summary;
    Summary.rules = {Victories, 150, 1, 1, 1, 22};
    // Polity, population, arts, treasury, towns, final-era arts, wealth turns.
    Summary.currentStandings = {{7, 120, 3, 260, 2, 3, 4}, {9, 80, 1, 40, RivalTowns, 1, 0}};
    return Summary;
}

TEST(MatchProgress, EachConditionInForceHasItsPartInOrder) {
    // Set 15 is 1 + 2 + 4 + 8, all four conditions. Conquest has the lowest bit but is printed
    // last.
    EXPECT_EQ(FormatMatchProgress(Standings(15, 2), 7),
              "SCORE 259 vs 161   ·   MASTERY 3/12 vs 1/12   ·   WEALTH 260/500 · HOLD 4/10   ·   "
              "CONQUEST · 2 rival cities");
    EXPECT_EQ(FormatMatchProgress(Standings(1, 1), 7), "CONQUEST · 1 rival city");
    EXPECT_EQ(FormatMatchProgress(Standings(1, 0), 7), "CONQUEST · 0 rival cities");
    EXPECT_EQ(FormatMatchProgress(Standings(8, 1), 9), "WEALTH 40/500 · HOLD 0/10");
}

TEST(MatchProgress, TheLastOtherStandingIsTheRivals) {
    tavro::MatchSummary Summary = Standings(1, 2);
    // With rivals 9 and 11 present, the later entry's 5 towns are shown, not the 2 of the first.
    Summary.currentStandings.push_back({11, 0, 0, 0, 5, 0, 0});
    EXPECT_EQ(FormatMatchProgress(Summary, 7), "CONQUEST · 5 rival cities");
}

TEST(MatchProgress, AMissingSideGivesNoLine) {
    // Polity 3 has no standing here.
    EXPECT_EQ(FormatMatchProgress(Standings(15, 1), 3), "");
    tavro::MatchSummary Alone = Standings(15, 1);
    Alone.currentStandings.pop_back();
    EXPECT_EQ(FormatMatchProgress(Alone, 7), "");
    EXPECT_EQ(FormatMatchProgress(tavro::MatchSummary{}, 0), "");
}

} // namespace
} // namespace tavro::saga::test
