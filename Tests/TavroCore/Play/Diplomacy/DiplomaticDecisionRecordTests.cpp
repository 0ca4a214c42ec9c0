/*
 * Checks how diplomatic decisions are recorded, kept and read back. Evidence from an assessment
 * goes with an action and a reason into the decider's side of the pair's memory, under a sequence
 * number shared by the whole state. Some tests show which records are refused and that a refusal
 * leaves no trace; others show the limit of four and which side reads which history. The last one
 * alters a stored decision or the campaign around it and expects the reader to reject the state.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"
#include "Support/StateFixtures.h"

#include "Play/Diplomacy/DiplomaticDecisionRule.h"
#include "Rules/MatchDifficulty.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = 1;
constexpr EntityId kRival = 2;
// The actions are written as plain numbers, so renumbering them in the rules makes these tests
// fail.
constexpr std::uint8_t kContinuedWar = 1;
constexpr std::uint8_t kDeclaredWar = 2;
constexpr std::uint8_t kOfferedPeace = 3;

// The mid game on turn 20, at war, with the rival's warband one hex from the player's.
SimulationState frontierAtWar() {
    SimulationState state = midGameCampaign(22);
    Unit& rivalWarband = state.units().back();
    rivalWarband.location = {2, 0};
    rivalWarband.health = 100;
    findKnownTileSet(std::span(state.polityKnowledge()), kRival)->revealRadius(state.worldMap(), {2, 0}, 2);
    // The difficulty is part of what the rule decides from: the last test gets its expected
    // decision under Hard and breaks it by switching to Chill.
    state.matchDifficulty() = static_cast<std::uint8_t>(MatchDifficulty::Hard);
    return state;
}

// The two polities must have met, or there is no assessment to dereference.
DiplomaticAssessment rivalEvidence(const SimulationState& state) {
    return *state.assessDiplomacy(kRival, kPlayer);
}

// The rival has the higher id, so its decisions lie in the high history. Call this only after a
// first record, because until then the pair has no memory to look up.
const DiplomaticHistory& rivalHistory(const SimulationState& state) {
    return state.findDiplomaticMemory(kPlayer, kRival)->highHistory;
}

TEST(DiplomaticDecisionRecord, NothingIsRecordedWithoutExplainedDiplomacy) {
    SimulationState state = midGameCampaign(9);
    // The evidence is marked as assessed and bears the current turn, so the refusal can't be put
    // down to stale or empty evidence. The next sequence stays at 1, which means none was spent.
    DiplomaticAssessment evidence;
    evidence.assessed = true;
    evidence.turn = state.turnCounter();
    EXPECT_FALSE(state.recordDiplomaticDecision(kRival, kPlayer, kDeclaredWar, evidence, 1, false));
    EXPECT_TRUE(state.diplomaticMemory().empty());
    EXPECT_EQ(state.nextDiplomaticDecisionSequence(), 1u);
}

TEST(DiplomaticDecisionRecord, TheDecidersSideKeepsItsLastFourDistinctCourses) {
    SimulationState state = frontierAtWar();
    const DiplomaticAssessment evidence = rivalEvidence(state);
    const auto record = [&](std::uint8_t action, std::uint8_t reason) {
        return state.recordDiplomaticDecision(kRival, kPlayer, action, evidence, reason, true);
    };
    // Sequences go 1 for war with reason 11, none for its repeat, 2 for war with reason 5, then 3
    // and 4 for the two peace offers. The history is now full with 1 to 4.
    ASSERT_TRUE(record(kContinuedWar, 11));
    EXPECT_FALSE(record(kContinuedWar, 11)) << "the same course for the same reason";
    EXPECT_EQ(state.nextDiplomaticDecisionSequence(), 2u);
    EXPECT_TRUE(record(kContinuedWar, 5));
    EXPECT_TRUE(record(kOfferedPeace, 7));
    EXPECT_TRUE(record(kOfferedPeace, 7)) << "only a steady course is not repeated";
    EXPECT_EQ(rivalHistory(state).count, 4);
    EXPECT_EQ(rivalHistory(state).decisions[0].sequence, 1u);
    // War for reason 11 is accepted again although sequence 1 still holds it, because the latest
    // entry is a peace offer. It becomes sequence 5 and pushes out the oldest, leaving 2 to 5 in
    // order.
    EXPECT_TRUE(record(kContinuedWar, 11));

    const DiplomaticHistory& history = rivalHistory(state);
    ASSERT_EQ(history.count, 4);
    EXPECT_EQ(history.decisions[0].sequence, 2u);
    EXPECT_EQ(history.decisions[3], (DiplomaticDecision{5, 20, kContinuedWar, 11, true, evidence}));
    EXPECT_EQ(state.nextDiplomaticDecisionSequence(), 6u);
    EXPECT_EQ(state.findDiplomaticMemory(kPlayer, kRival)->lowHistory.count, 0);
}

TEST(DiplomaticDecisionRecord, ARefusedFirstDecisionLeavesNoMemoryBehind) {
    SimulationState state = frontierAtWar();
    DiplomaticAssessment unassessed = rivalEvidence(state);
    unassessed.assessed = false;
    DiplomaticAssessment lastTurn = rivalEvidence(state);
    lastTurn.turn = 19;
    // The refusals cover evidence never assessed, evidence from turn 19 on turn 20, reason 0, a
    // polity deciding about itself and an unknown polity. They share one state, so anything a
    // refused call left behind would also show in the rows after it.
    const std::vector<std::function<bool()>> refused{
        [&] { return state.recordDiplomaticDecision(kRival, kPlayer, kContinuedWar, unassessed, 11, true); },
        [&] { return state.recordDiplomaticDecision(kRival, kPlayer, kContinuedWar, lastTurn, 11, true); },
        [&] {
            return state.recordDiplomaticDecision(kRival, kPlayer, kContinuedWar, rivalEvidence(state), 0,
                                                  true);
        },
        [&] {
            return state.recordDiplomaticDecision(kRival, kRival, kContinuedWar, rivalEvidence(state), 11,
                                                  true);
        },
        [&] {
            return state.recordDiplomaticDecision(kRival, 99, kContinuedWar, rivalEvidence(state), 11, true);
        },
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_FALSE(refused[i]()) << i;
        EXPECT_TRUE(state.diplomaticMemory().empty()) << i;
        EXPECT_EQ(state.nextDiplomaticDecisionSequence(), 1u) << i;
    }
    expectDecodesToSameBytes(state);
}

TEST(DiplomaticDecisionRecord, AnExhaustedSequenceIsAFailure) {
    SimulationState state = frontierAtWar();
    // At the maximum there is no next number to move on to, so the call throws where other
    // refusals return false. The try block is there to check the message as well as the type.
    state.nextDiplomaticDecisionSequence() = std::numeric_limits<std::uint64_t>::max();
    try {
        state.recordDiplomaticDecision(kRival, kPlayer, kContinuedWar, rivalEvidence(state), 11, true);
        FAIL() << "recorded past the last sequence";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "diplomatic decision sequence exhausted");
    }
}

TEST(DiplomaticDecisionRecord, EachSideReadsItsOwnHistory) {
    SimulationState state = frontierAtWar();
    EXPECT_FALSE(state.diplomaticMemoryOf(0, kRival));
    EXPECT_FALSE(state.diplomaticMemoryOf(kRival, kRival));
    EXPECT_FALSE(state.diplomaticMemoryOf(kRival, 99));
    // A pair that has met but recorded nothing reads as an empty history, and reading it creates
    // no memory: the lookup below still finds none.
    ASSERT_TRUE(state.diplomaticMemoryOf(kRival, kPlayer));
    EXPECT_EQ(*state.diplomaticMemoryOf(kRival, kPlayer), DiplomaticHistory{});
    EXPECT_EQ(state.findDiplomaticMemory(kRival, kPlayer), nullptr);

    ASSERT_TRUE(
        state.recordDiplomaticDecision(kRival, kPlayer, kContinuedWar, rivalEvidence(state), 11, true));
    // Both orders of the ids lead to the same memory object, while the reader picks the history of
    // the polity named first. So the rival has one decision and the player none.
    EXPECT_EQ(state.findDiplomaticMemory(kRival, kPlayer), state.findDiplomaticMemory(kPlayer, kRival));
    EXPECT_EQ(*state.diplomaticMemoryOf(kRival, kPlayer), rivalHistory(state));
    EXPECT_EQ(state.diplomaticMemoryOf(kRival, kPlayer)->count, 1);
    EXPECT_EQ(state.diplomaticMemoryOf(kPlayer, kRival)->count, 0);

    // The memory is still stored, but without contact it can't be read.
    state.polityContacts().clear();
    EXPECT_FALSE(state.diplomaticMemoryOf(kRival, kPlayer));
}

// The rival's decision must follow from its evidence under the campaign's rules again when it is read.
TEST(DiplomaticDecisionRecord, TamperedAutomaticEvidenceIsRefusedWhenRead) {
    SimulationState recorded = frontierAtWar();
    const DiplomaticAssessment evidence = rivalEvidence(recorded);
    const std::uint16_t decision = decideDiplomaticResponse(
        {evidence, recorded.matchDifficulty(), recorded.matchRules().victorySet, false});
    ASSERT_EQ(diplomaticDecisionAction(decision), kContinuedWar);
    ASSERT_EQ(diplomaticDecisionReason(decision), 11);
    ASSERT_TRUE(recorded.recordDiplomaticDecision(kRival, kPlayer, kContinuedWar, evidence, 11, true));
    // The untouched state must read back first; otherwise the refusals below could have another
    // cause than the tampering.
    expectDecodesToSameBytes(recorded);

    const std::vector<std::pair<const char*, std::function<void(SimulationState&)>>> tampered{
        {"a gentler campaign",
         [](SimulationState& s) {
             s.matchDifficulty() = static_cast<std::uint8_t>(MatchDifficulty::Chill);
             for (Settlement& settlement : s.settlements()) {
                 settlement.defense = 10; // within the gentler campaign's limit
             }
         }},
        {"cities it never lost",
         [](SimulationState& s) {
             // The evidence now claims two lost cities that the pair's memory doesn't show.
             s.diplomaticMemory().front().highHistory.decisions[0].evidence.ownCitiesLost = 2;
         }},
        {"a reason of its own",
         [](SimulationState& s) { s.diplomaticMemory().front().highHistory.decisions[0].reason = 5; }},
        {"a direct order's mark",
         [](SimulationState& s) { s.diplomaticMemory().front().highHistory.decisions[0].automatic = false; }},
    };
    for (const auto& [name, tamper] : tampered) {
        // Each row alters its own copy, so the changes never add up.
        SimulationState state = recorded;
        tamper(state);
        EXPECT_EQ(readError(state.writeCanonical()), "invalid diplomatic decision evidence or chronology")
            << name;
    }
}

} // namespace
} // namespace tavro::test
