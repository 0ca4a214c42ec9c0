/*
 * Exercises the two ways a diplomatic history changes: appending a decision, and confirming a
 * stored one as automatic. A shared builder makes well-formed decisions, and the refusal cases
 * then spoil one value at a time. Later appends are judged against what the earlier ones left
 * stored, so the order of the calls matters.
 */
#include "State/DiplomaticMemory.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// The evidence is marked assessed and given the decision's own turn because append refuses a
// decision without either.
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
    for (const DiplomaticDecision& bad :
         {decisionAt(0, 3, 0, 5), unassessed, otherTurn, decisionAt(1, 3, 10, 5), decisionAt(1, 3, 0, 0),
          decisionAt(1, 3, 0, 18)}) {
        EXPECT_FALSE(history.append(bad));
    }
    EXPECT_EQ(history.count, 0);
    ASSERT_TRUE(history.append(decisionAt(4, 3, 0, 5)));
    // With sequence 4 of turn 3 stored, these fail in turn for a repeated sequence, an earlier
    // turn, and action 0 with reason 5 again.
    EXPECT_FALSE(history.append(decisionAt(4, 3, 2, 1)));
    EXPECT_FALSE(history.append(decisionAt(5, 2, 2, 1)));
    EXPECT_FALSE(history.append(decisionAt(5, 4, 0, 5)));
    EXPECT_TRUE(history.append(decisionAt(5, 4, 0, 6)));
    EXPECT_TRUE(history.append(decisionAt(6, 4, 2, 1)));
    // Unlike action 0 above, action 2 may follow itself with the same reason.
    EXPECT_TRUE(history.append(decisionAt(7, 4, 2, 1)));
    EXPECT_EQ(history.count, 4);
    // A fifth entry pushes out the oldest, sequence 4, so 5 to 8 remain.
    EXPECT_TRUE(history.append(decisionAt(8, 5, 1, 11)));
    ASSERT_EQ(history.count, 4);
    EXPECT_EQ(history.decisions[0].sequence, 5u);
    EXPECT_EQ(history.decisions[3].sequence, 8u);
}

TEST(DiplomaticHistory, ConfirmingTurnsAnOrderIntoTheRulesDecision) {
    DiplomaticHistory history;
    const DiplomaticDecision order = decisionAt(3, 9, 2, 1);
    DiplomaticAssessment otherEvidence = order.evidence;
    otherEvidence.frontierContact = true;
    // The second argument packs the action in the low byte and the reason in the next, so 2 | (7
    // << 8) is 1794. The history is still empty here.
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 2 | (7 << 8), order.evidence));
    ASSERT_TRUE(history.append(order));
    EXPECT_FALSE(history.confirmAutomaticDecision(4, 2 | (7 << 8), order.evidence));
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 3 | (7 << 8), order.evidence));
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 2 | (7 << 8), otherEvidence));
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 2 | (1 << 8), order.evidence));
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 2 | (18 << 8), order.evidence));
    EXPECT_EQ(history.decisions[0], order);
    ASSERT_TRUE(history.confirmAutomaticDecision(3, 2 | (7 << 8), order.evidence));
    EXPECT_EQ(history.decisions[0].reason, 7);
    EXPECT_TRUE(history.decisions[0].automatic);
    EXPECT_FALSE(history.confirmAutomaticDecision(3, 2 | (7 << 8), order.evidence));
}

} // namespace
} // namespace tavro::test
