/*
 * Calls the diplomatic decision rule with hand-built evidence and checks the action and reason
 * packed into its result. Each table row starts from a war or peace baseline, lets a callback
 * change the evidence that matters, and adds the difficulty, the victory set and whether an envoy
 * is allowed. No simulation state is built, so the rule sees nothing but this input. Neighbouring
 * rows often differ by a single value, which pins the threshold between two answers.
 */
#include "Play/Diplomacy/DiplomaticDecisionRule.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro::test {
namespace {

// Difficulties and victory sets are both plain bytes that share the values 1 and 2, so a row with
// the two swapped still compiles and tests something else.
constexpr std::uint8_t kEasy = 1;
constexpr std::uint8_t kStandard = 2;
constexpr std::uint8_t kHard = 3;
constexpr std::uint8_t kChill = 4;
constexpr std::uint8_t kConquest = 1;
constexpr std::uint8_t kScoreOnly = 2;

// The evidence callback runs after the baseline is built and may override it. The last two values
// of a row are the raw action and reason codes, in that order.
struct Case {
    const char* name;
    bool atWar;
    std::uint8_t difficulty;
    std::uint8_t victorySet;
    bool envoyAllowed;
    std::function<void(DiplomaticAssessment&)> evidence;
    std::uint8_t action;
    std::uint8_t reason;
};

// A war in its first turn, too short for the rows where duration matters; those raise warTurns to
// 2 or 8 themselves.
DiplomaticAssessment atWar() {
    DiplomaticAssessment a;
    a.assessed = true;
    a.atWar = true;
    a.turn = 40;
    a.warTurns = 1;
    return a;
}

DiplomaticAssessment atPeace() {
    DiplomaticAssessment a;
    a.assessed = true;
    a.turn = 40;
    return a;
}

// A frontier where the rival's forces threaten the other side's cities.
void frontier(DiplomaticAssessment& a, std::uint64_t own, std::uint64_t other) {
    // Rows that need exposure without a threat must reset ownSettlementsThreatened to 0 after this
    // call, since it is set to 1 here.
    a.frontierContact = true;
    a.ownFrontierStrength = own;
    a.otherFrontierStrength = other;
    a.ownSettlementsThreatened = 1;
}

void expectDecisions(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        DiplomaticAssessment evidence = c.atWar ? atWar() : atPeace();
        c.evidence(evidence);
        // One value carries both codes. Checking them apart fails a row that reaches the right
        // action for the wrong reason.
        const std::uint16_t decision = decideDiplomaticResponse(
            DiplomaticDecisionInput{evidence, c.difficulty, c.victorySet, c.envoyAllowed});
        EXPECT_EQ(diplomaticDecisionAction(decision), c.action) << c.name;
        EXPECT_EQ(diplomaticDecisionReason(decision), c.reason) << c.name;
    }
}

// A hard conqueror with an envoy allowed would propose an accord on an assessed peace, action 6
// and reason 5. The empty assessment keeps the whole packed value at 0.
TEST(DiplomaticDecisionRule, WithoutAnAssessmentNothingIsDecided) {
    EXPECT_EQ(
        decideDiplomaticResponse(DiplomaticDecisionInput{DiplomaticAssessment{}, kHard, kConquest, true}), 0);
}

// Every branch of the rule: the war side's peace motives in their order and the answers to offers,
// the peace side's accord, recent peace, threat, superiority, envoy and waiting conditions.
TEST(DiplomaticDecisionRule, EveryBranch) {
    // In war rows action 1 carries on, 3 offers peace, 4 accepts and 5 declines. In peace rows 0
    // does nothing, 2 goes to war, 6 proposes an accord, 7 accepts one and 8 declines one.
    expectDecisions({
        {"chill accepts an offer", true, kChill, kConquest, false, [](auto& a) { a.peaceOfferDirection = 2; },
         4, 2},
        {"chill awaits its own offer", true, kChill, kConquest, false,
         [](auto& a) { a.peaceOfferDirection = 1; }, 1, 12},
        {"chill offers", true, kChill, kConquest, false, [](auto&) {}, 3, 2},
        {"chill waits after a refusal", true, kChill, kConquest, false,
         [](auto& a) { a.peaceRetryTurnsLeft = 2; }, 1, 13},
        {"declines with an opening", true, kStandard, kConquest, false,
         [](auto& a) {
             // Equal strength and one exposed city give reason 9; the next row has the same offer
             // without that opening and declines with 11.
             a.peaceOfferDirection = 2;
             a.frontierContact = true;
             a.ownFrontierStrength = 10;
             a.otherFrontierStrength = 10;
             a.otherSettlementsExposed = 1;
         },
         5, 9},
        {"declines to fight on", true, kStandard, kConquest, false,
         [](auto& a) { a.peaceOfferDirection = 2; }, 5, 11},
        {"more cities lost", true, kHard, kConquest, false,
         [](auto& a) {
             a.warTurns = 2;
             a.ownCitiesLost = 2;
             a.otherCitiesLost = 1;
         },
         3, 8},
        {"threatened and weaker", true, kHard, kConquest, false, [](auto& a) { frontier(a, 5, 5); }, 3, 7},
        {"easy tires of war", true, kEasy, kConquest, false, [](auto& a) { a.warTurns = 2; }, 3, 17},
        {"development first without conquest", true, kHard, kScoreOnly, false,
         [](auto& a) { a.warTurns = 8; }, 3, 6},
        {"no frontier for long", true, kStandard, kConquest, false, [](auto& a) { a.warTurns = 8; }, 3, 5},
        {"hard fights on without a frontier", true, kHard, kConquest, false, [](auto& a) { a.warTurns = 8; },
         1, 5},
        {"fights on at the frontier", true, kHard, kConquest, false,
         [](auto& a) {
             a.frontierContact = true;
             a.ownFrontierStrength = 9;
             a.otherFrontierStrength = 3;
         },
         1, 11},
        {"easy is outmatched at the frontier", true, kEasy, kConquest, false,
         [](auto& a) {
             // 5 against 6 is enough for an easy side to offer peace in the war's first turn, with
             // the same reason 17 as tiring after two turns.
             a.frontierContact = true;
             a.ownFrontierStrength = 5;
             a.otherFrontierStrength = 6;
         },
         3, 17},
        {"accepts an offer when it has lost more", true, kStandard, kConquest, false,
         [](auto& a) {
             a.peaceOfferDirection = 2;
             a.warTurns = 2;
             a.ownCitiesLost = 1;
         },
         4, 8},
        {"accord", false, kHard, kConquest, true, [](auto& a) { a.accordTurnsRemaining = 3; }, 0, 3},
        {"standard 10 against 8 is superior", false, kStandard, kConquest, false,
         [](auto& a) { frontier(a, 10, 8); }, 2, 7},
        {"standard 10 against 9 is not", false, kStandard, kConquest, false,
         [](auto& a) { frontier(a, 10, 9); }, 0, 10},
        {"hard 10 against 10 is superior", false, kHard, kConquest, false,
         [](auto& a) { frontier(a, 10, 10); }, 2, 7},
        {"exposed cities", false, kHard, kConquest, false,
         [](auto& a) {
             frontier(a, 10, 10);
             a.otherSettlementsExposed = 1;
         },
         2, 9},
        {"easy before turn 80", false, kEasy, kConquest, false,
         [](auto& a) {
             // 20 against 10 meets the two-to-one demand exactly, so only the turn decides: 79
             // waits, and 80 in the next row attacks.
             frontier(a, 20, 10);
             a.turn = 79;
         },
         0, 10},
        {"easy from turn 80", false, kEasy, kConquest, false,
         [](auto& a) {
             frontier(a, 20, 10);
             a.turn = 80;
         },
         2, 7},
        {"easy after a recent peace", false, kEasy, kConquest, false,
         [](auto& a) {
             // Strength and turn would allow an attack, so only the peace of 39 turns ago holds it
             // back. A hard side is bound after 1 turn but free again after 2, as later rows show.
             frontier(a, 20, 10);
             a.turn = 80;
             a.peaceAcceptedBefore = true;
             a.turnsSincePeace = 39;
         },
         0, 4},
        {"chill never goes to war", false, kChill, kConquest, false, [](auto& a) { frontier(a, 20, 1); }, 0,
         2},
        {"declines an accord it would break", false, kHard, kConquest, false,
         [](auto& a) {
             // Without the envoy this frontier would make a hard conqueror declare war, so it
             // refuses the accord. The score-only row after it accepts on the same strengths.
             frontier(a, 10, 10);
             a.envoyOfferDirection = 2;
             a.proposalTurnsLeft = 3;
         },
         8, 9},
        {"accepts an accord", false, kHard, kScoreOnly, false,
         [](auto& a) {
             frontier(a, 10, 10);
             a.envoyOfferDirection = 2;
         },
         7, 14},
        {"awaits its own proposal", false, kHard, kConquest, true, [](auto& a) { a.envoyOfferDirection = 1; },
         0, 12},
        {"proposes an accord", false, kHard, kConquest, true, [](auto&) {}, 6, 5},
        {"proposes nothing while waiting", false, kHard, kConquest, true,
         [](auto& a) { a.envoyRetryTurnsLeft = 1; }, 0, 5},
        {"no envoy on a guarded conquest frontier", false, kStandard, kConquest, true,
         [](auto& a) { frontier(a, 10, 9); }, 0, 10},
        {"envoy on an easy frontier", false, kEasy, kConquest, true, [](auto& a) { frontier(a, 10, 9); }, 6,
         10},
        {"development first", false, kStandard, kScoreOnly, true, [](auto&) {}, 6, 6},
        {"easy from turn 80 without two to one", false, kEasy, kConquest, false,
         [](auto& a) {
             // One point short of two to one, so reaching turn 80 is not enough by itself.
             frontier(a, 19, 10);
             a.turn = 80;
         },
         0, 10},
        {"a peace of last turn holds", false, kHard, kConquest, false,
         [](auto& a) {
             frontier(a, 10, 10);
             a.peaceAcceptedBefore = true;
             a.turnsSincePeace = 1;
         },
         0, 4},
        {"a peace of two turns ago does not", false, kHard, kConquest, false,
         [](auto& a) {
             frontier(a, 10, 10);
             a.peaceAcceptedBefore = true;
             a.turnsSincePeace = 2;
         },
         2, 7},
        {"exposed cities are a threat to a conqueror with capturing forces", false, kHard, kConquest, false,
         [](auto& a) {
             // The threat set by frontier is taken back. What remains is an exposed city, which
             // leads to war only because ownCapturingStrength is 10; the next row leaves that out
             // and waits.
             frontier(a, 10, 10);
             a.ownSettlementsThreatened = 0;
             a.otherSettlementsExposed = 1;
             a.ownCapturingStrength = 10;
         },
         2, 9},
        {"exposed cities are no threat without capturing forces", false, kHard, kConquest, false,
         [](auto& a) {
             frontier(a, 10, 10);
             a.ownSettlementsThreatened = 0;
             a.otherSettlementsExposed = 1;
         },
         0, 10},
    });
}

} // namespace
} // namespace tavro::test
