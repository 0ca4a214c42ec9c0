/*
 * Covers rules for records kept with a match: the short history of diplomatic decisions, the final
 * standings with their score and leader, and the research costs and era limits. Histories and
 * standings are mostly built by hand, so a single field can be varied at a time; one test computes
 * standings from a whole state. Many rules depend on the gameplay revision, and the cases sit on
 * both sides of each switch.
 */
#include "Play/Match/FinalStandings.h"
#include "Rules/ResearchPacing.h"
#include "State/DiplomaticMemory.h"

#include "Support/MatchBlockFixture.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

// Builds a decision that is well formed as far as its arguments allow: the evidence is marked
// assessed and carries the decision's own turn, so a test can break one condition at a time.
DiplomaticDecision decisionAt(std::uint64_t sequence, std::uint64_t turn, std::uint8_t action,
                              std::uint8_t reason) {
    DiplomaticDecision d{sequence, turn, action, reason, false, {}};
    d.evidence.assessed = true;
    d.evidence.turn = turn;
    return d;
}

TEST(DiplomaticHistory, AppendRefusesMalformedAndRepeatedDecisions) {
    DiplomaticHistory history;
    DiplomaticDecision unassessed = decisionAt(1, 3, 0, 5);
    unassessed.evidence.assessed = false;
    DiplomaticDecision otherTurn = decisionAt(1, 3, 0, 5);
    otherTurn.evidence.turn = 2;
    // One fault each: sequence 0, evidence not assessed, evidence from another turn, action 10,
    // reason 0 and reason 18.
    for (const DiplomaticDecision& bad :
         {decisionAt(0, 3, 0, 5), unassessed, otherTurn, decisionAt(1, 3, 10, 5), decisionAt(1, 3, 0, 0),
          decisionAt(1, 3, 0, 18)}) {
        EXPECT_FALSE(history.append(bad));
    }
    EXPECT_EQ(history.count, 0);
    ASSERT_TRUE(history.append(decisionAt(4, 3, 0, 5)));
    // Refused in turn for a sequence already used, a turn earlier than the latest entry, and the
    // same action and reason as that entry. A refusal leaves nothing behind, so sequence 5 can
    // still be used afterwards.
    EXPECT_FALSE(history.append(decisionAt(4, 3, 2, 1)));
    EXPECT_FALSE(history.append(decisionAt(5, 2, 2, 1)));
    EXPECT_FALSE(history.append(decisionAt(5, 4, 0, 5)));
    EXPECT_TRUE(history.append(decisionAt(5, 4, 0, 6)));
    EXPECT_TRUE(history.append(decisionAt(6, 4, 2, 1)));
    // Repeats the action and reason of the entry before it and is still accepted, so the refusal
    // of repeats above does not hold for each pair of action and reason.
    EXPECT_TRUE(history.append(decisionAt(7, 4, 2, 1)));
    EXPECT_EQ(history.count, 4);
    EXPECT_TRUE(history.append(decisionAt(8, 5, 1, 11)));
    ASSERT_EQ(history.count, 4);
    // The history holds four entries. The fifth accepted one pushes out the oldest, sequence 4,
    // and the rest move down, leaving 5, 6, 7, 8 in order.
    EXPECT_EQ(history.decisions[0].sequence, 5u);
    EXPECT_EQ(history.decisions[3].sequence, 8u);
}

TEST(DiplomaticHistory, ConfirmingTurnsAnOrderIntoTheRulesDecision) {
    DiplomaticHistory history;
    const DiplomaticDecision order = decisionAt(3, 9, 2, 1);
    DiplomaticAssessment otherEvidence = order.evidence;
    otherEvidence.frontierContact = true;
    // The second argument packs the action into the low byte and the new reason into the next, so
    // 2 | (7 << 8) is 1794. With an empty history there is nothing to confirm.
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 2 | (7 << 8), order.evidence));
    ASSERT_TRUE(history.append(order));
    // Sequence, action and evidence must all match the stored order, and the new reason may be
    // neither 1 nor 18. None of these failed calls may alter the entry.
    EXPECT_FALSE(history.confirmAutomaticDecision(4, 2 | (7 << 8), order.evidence));
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 3 | (7 << 8), order.evidence));
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 2 | (7 << 8), otherEvidence));
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 2 | (1 << 8), order.evidence));
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 2 | (18 << 8), order.evidence));
    EXPECT_EQ(history.decisions[0], order);
    ASSERT_TRUE(history.confirmAutomaticDecision(3, 2 | (7 << 8), order.evidence));
    EXPECT_EQ(history.decisions[0].reason, 7);
    EXPECT_TRUE(history.decisions[0].automatic);
    // Confirming works once: the entry now has reason 7 and is marked automatic, so the same call
    // no longer finds an open order.
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 2 | (7 << 8), order.evidence));
}

TEST(FinalStandings, ScoresFollowTheRevision) {
    const FinalStanding standing{1, 1000, 2, 120, 1, 0, 0};
    EXPECT_EQ(standing.score(3), 1042u);
    // Revisions 4 and 22 share one formula, while 3 and 23 on either side give the other result. A
    // plain "4 or later" test would therefore break the last check.
    EXPECT_EQ(standing.score(4), 234u);
    EXPECT_EQ(standing.score(22), 234u);
    EXPECT_EQ(standing.score(23), 1042u);
}

TEST(FinalStandings, TheScoreLeaderAndTheSoleTownHolder) {
    const std::vector<FinalStanding> tied{{1, 0, 0, 50, 1, 0, 0}, {2, 0, 0, 50, 1, 0, 0}};
    // A tie goes to the lower polity id whatever the order of the list, which the reversed copy
    // proves. An empty list gives 0.
    EXPECT_EQ(scoreLeader(tied, 22), 1u);
    const std::vector<FinalStanding> reversed{{2, 0, 0, 50, 1, 0, 0}, {1, 0, 0, 50, 1, 0, 0}};
    EXPECT_EQ(scoreLeader(reversed, 22), 1u);
    const std::vector<FinalStanding> ahead{{1, 0, 0, 50, 1, 0, 0}, {2, 0, 0, 55, 1, 0, 0}};
    EXPECT_EQ(scoreLeader(ahead, 22), 2u);
    EXPECT_EQ(scoreLeader({}, 22), 0u);
    EXPECT_FALSE(isSoleTownHolder(tied, tied[0]));
    // The fifth field counts towns. Holding one is not enough if another polity has one too, and a
    // polity without towns never qualifies.
    const std::vector<FinalStanding> alone{{1, 0, 0, 0, 2, 0, 0}, {2, 0, 0, 0, 0, 0, 0}};
    EXPECT_TRUE(isSoleTownHolder(alone, alone[0]));
    EXPECT_FALSE(isSoleTownHolder(alone, alone[1]));
}

TEST(FinalStandings, AreComputedPerPolityFromTheState) {
    SimulationState state = testing::skirmishState();
    state.matchRules().finalEra = 1;
    state.researchStates()[0].masteredArts = 0x1FFF | (1ull << 20);
    // Written at index 1, this must come back as the last field of the second standing only; the
    // first keeps 0.
    state.wealthStreaks()[1].wealthTurns = 6;
    const std::vector<FinalStanding> standings = state.computeFinalStandings();
    ASSERT_EQ(standings.size(), 2u);
    EXPECT_EQ(standings[0], (FinalStanding{1, 150, 13, 600, 1, 12, 0}));
    EXPECT_EQ(standings[1], (FinalStanding{2, 150, 1, 40, 1, 1, 6}));
}

TEST(ResearchPacing, PacedCostsByTierAndPacing) {
    struct Cost {
        std::uint32_t art;
        std::uint8_t pacing;
        std::uint32_t cost;
    };
    // Pacing 0 and 9 lie outside the 1 to 4 that rule validation accepts, yet both yield a cost of
    // 35 for art 13 and do not fail. Art 38 costs 0 and is refused by artWithinFinalEra in the
    // next test.
    const Cost costs[] = {{1, 2, 0},    {2, 4, 40},   {4, 1, 10},   {5, 3, 38},  {11, 2, 25},
                          {12, 1, 18},  {14, 3, 60},  {22, 4, 80},  {15, 2, 50}, {23, 1, 25},
                          {24, 3, 105}, {26, 4, 190}, {33, 3, 143}, {34, 1, 38}, {37, 4, 150},
                          {35, 3, 203}, {36, 2, 135}, {38, 2, 0},   {13, 0, 35}, {13, 9, 35}};
    for (const Cost& c : costs) {
        // The pacing is cast because a std::uint8_t would be streamed as a character.
        EXPECT_EQ(paceArtCost(c.art, c.pacing), c.cost) << c.art << " at pacing " << int(c.pacing);
    }
}

TEST(ResearchPacing, FinalEraLimitsArtsFromRevisionSixteen) {
    // The last two values are the final era and the revision. The highest allowed art is 13 for
    // era one, 25 for era two and 37 for era three.
    const MatchRules eraOne{1, 0, 2, 1, 1, 21};
    EXPECT_TRUE(artWithinFinalEra(13, eraOne));
    EXPECT_FALSE(artWithinFinalEra(14, eraOne));
    EXPECT_TRUE(artWithinFinalEra(25, MatchRules{1, 0, 2, 1, 2, 16}));
    EXPECT_FALSE(artWithinFinalEra(26, MatchRules{1, 0, 2, 1, 2, 16}));
    EXPECT_TRUE(artWithinFinalEra(37, MatchRules{1, 0, 2, 1, 3, 22}));
    // Revision 15 comes before the era limit, so art 14 passes with final era one; art 38 is
    // refused even then.
    EXPECT_TRUE(artWithinFinalEra(14, MatchRules{1, 0, 2, 1, 1, 15}));
    EXPECT_FALSE(artWithinFinalEra(38, MatchRules{1, 0, 2, 1, 1, 15}));
}

} // namespace
} // namespace tavro
