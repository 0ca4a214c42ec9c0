/*
 * Checks, word for word, the text that FormatFinalRecord gives for a finished match. Each row of
 * one table builds a summary from a victory condition, a rules revision, a winner and a set of
 * standings. The text names the winner, gives both totals and lists three numbered reasons, with
 * the winner's figure first in each comparison. Without standings for both the winner and a rival
 * it becomes a single line saying the record is unavailable.
 */
#include "TavroSaga/Menus/TavroFinalRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

const FTavroCivilizationIdentity Greece{1, 1};
const FTavroCivilizationIdentity Persia{2, 2};

// Polity, population, arts, treasury, towns, final-era arts, wealth turns.
const std::vector<tavro::FinalStanding> EqualScores{{1, 100, 2, 50, 1, 12, 0}, {2, 200, 2, 0, 1, 5, 0}};
// Balanced totals are 50 + 100 + 120 + 180 = 450 against 10 + 25 + 20 + 60 = 115. The older
// formula counts people in full, arts 5 each, gold a tenth and cities 20 each: 500 + 20 + 60 + 60
// = 640 against 135.
const std::vector<tavro::FinalStanding> RivalAhead{{1, 100, 1, 100, 1, 0, 0}, {2, 500, 4, 600, 3, 12, 10}};

tavro::MatchSummary Finished(std::uint8_t Condition, tavro::GameplayRevision Revision, tavro::EntityId Winner,
                             std::vector<tavro::FinalStanding> Standings) {
    tavro::MatchSummary Summary;
    // The revision picks the score formula: the rows expect the balanced one for 4 and 22, and the
    // older one for 3 and 23.
    Summary.rules = {15, 150, 1, 1, 1, Revision};
    Summary.winningCondition = Condition;
    Summary.winner = Winner;
    Summary.endedTurn = 88;
    Summary.finalStandings = std::move(Standings);
    return Summary;
}

TEST(FinalRecord, NamesTheWinnerTheVictoryAndTheThreeLinesThatTellMost) {
    // Reasons are ordered by the size of the score gap: cities 120, gold 100, arts 75. People,
    // with a gap of 40, fall off the end.
    const std::string PersiaAheadLines = "1. Cities held: 3 vs 1 — 180 vs 60 score from city control.\n"
                                         "2. Gold retained: 600 vs 100 — 120 vs 20 score from savings.\n"
                                         "3. Arts mastered: 4 vs 1 — 100 vs 25 score from knowledge.\n";
    struct FCase {
        const char* Name;
        tavro::MatchSummary Summary;
        std::string Expected;
    };
    // The gap counts whichever side leads: in the equal score row people and gold are both 10
    // apart, though the winner trails on people. Mastery, wealth and conquest put their own reason
    // first, which leaves room for the two widest gaps. Condition 16 has no name of its own, so it
    // reads as Campaign and keeps the plain three lines.
    const std::vector<FCase> Cases{
        // Equal weights keep people, arts, gold, cities.
        {"equal score", Finished(2, 22, 1, EqualScores),
         "Greece won by Score on turn 88.\nFinal score: 130 to 130.\n\n"
         "1. Equal score: the lower starting seat wins, as agreed at setup.\n"
         "2. People sustained: 100 vs 200 — 10 vs 20 score.\n"
         "3. Gold retained: 50 vs 0 — 10 vs 0 score from savings.\n"},
        {"unequal score, the rival wins", Finished(2, 22, 2, RivalAhead),
         "Persia won by Score on turn 88.\nFinal score: 450 to 115.\n\n" + PersiaAheadLines},
        {"revision 4 is balanced", Finished(2, 4, 2, RivalAhead),
         "Persia won by Score on turn 88.\nFinal score: 450 to 115.\n\n" + PersiaAheadLines},
        {"revision 3 is the older formula", Finished(2, 3, 2, RivalAhead),
         "Persia won by Score on turn 88.\nFinal score: 640 to 135.\n\n"
         "1. People sustained: 500 vs 100 — 500 vs 100 score.\n"
         "2. Gold retained: 600 vs 100 — 60 vs 10 score from savings.\n"
         "3. Cities held: 3 vs 1 — 60 vs 20 score from city control.\n"},
        {"revision 23 is the older formula", Finished(2, 23, 2, RivalAhead),
         "Persia won by Score on turn 88.\nFinal score: 640 to 135.\n\n"
         "1. People sustained: 500 vs 100 — 500 vs 100 score.\n"
         "2. Gold retained: 600 vs 100 — 60 vs 10 score from savings.\n"
         "3. Cities held: 3 vs 1 — 60 vs 20 score from city control.\n"},
        {"an unknown victory", Finished(16, 22, 2, RivalAhead),
         "Persia won by Campaign on turn 88.\nFinal score: 450 to 115.\n\n" + PersiaAheadLines},
        {"mastery", Finished(4, 22, 2, RivalAhead),
         "Persia won by Mastery on turn 88.\nFinal score: 450 to 115.\n\n1. Era 1 completed: 12/12 arts vs "
         "0/12.\n"
         "2. Cities held: 3 vs 1 — 180 vs 60 score from city control.\n"
         "3. Gold retained: 600 vs 100 — 120 vs 20 score from savings.\n"},
        {"wealth", Finished(8, 22, 2, RivalAhead),
         "Persia won by Wealth on turn 88.\nFinal score: 450 to 115.\n\n"
         "1. A lasting reserve: 600 gold, held above 500 for 10 consecutive turns.\n"
         "2. Cities held: 3 vs 1 — 180 vs 60 score from city control.\n"
         "3. Gold retained: 600 vs 100 — 120 vs 20 score from savings.\n"},
        {"conquest", Finished(1, 22, 2, RivalAhead),
         "Persia won by Conquest on turn 88.\nFinal score: 450 to 115.\n\n"
         "1. The last rival city fell: 3 cities remain under the winner's control.\n"
         "2. Cities held: 3 vs 1 — 180 vs 60 score from city control.\n"
         "3. Gold retained: 600 vs 100 — 120 vs 20 score from savings.\n"},
        {"no winner's standing", Finished(2, 22, 5, RivalAhead), "The final record is unavailable."},
        {"the winner alone", Finished(2, 22, 2, {RivalAhead[1]}), "The final record is unavailable."},
    };
    for (const FCase& Case : Cases) {
        // The identities go in the same order for each row, so the winner's name has to come from
        // the summary and not from the argument order.
        EXPECT_EQ(FormatFinalRecord(Case.Summary, Greece, Persia), Case.Expected) << Case.Name;
    }
}

} // namespace
} // namespace tavro::saga::test
