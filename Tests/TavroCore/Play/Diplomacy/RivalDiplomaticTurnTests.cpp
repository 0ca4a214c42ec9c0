/*
 * Checks the diplomatic turn that a rival polity takes toward the player. The main test runs a
 * table of cases from one frontier position: a setup alters it, the rival takes its turn, and the
 * newest entry in its history must match the expected action, reason and evidence, along with the
 * effect on the game. The other tests cover a repeated course, decisions that cannot be carried
 * out, and which polities decide during the strategic turn.
 */
#include "Support/DiplomacyStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Play/Rival/RivalTurns.h"
#include "Rules/MatchDifficulty.h"
#include "State/DiplomacyRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace tavro::test {
namespace {

// The player has the lower id, so the low fields of the shared diplomatic memory are the player's
// and the high ones the rival's.
constexpr EntityId kPlayer = 1;
constexpr EntityId kRival = 2;
constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

// The peaceful mid game on turn 20 under Hard, with the rival's warband at full health beside the
// player's capital and warband: a threat to the capital, and as strong as what it faces.
SimulationState frontier() {
    SimulationState state = peacefulPair(kExplainedDiplomacy);
    Unit& rivalWarband = state.units().back();
    rivalWarband.location = {1, -1};
    rivalWarband.health = 100;
    // Writing a unit's location reveals no tiles, so the rival's knowledge around the new hex is
    // added by hand.
    findKnownTileSet(std::span(state.polityKnowledge()), kRival)->revealRadius(state.worldMap(), {1, -1}, 2);
    state.matchDifficulty() = static_cast<std::uint8_t>(MatchDifficulty::Hard);
    return state;
}

void difficultyIs(SimulationState& state, MatchDifficulty difficulty) {
    state.matchDifficulty() = static_cast<std::uint8_t>(difficulty);
    for (Settlement& settlement : state.settlements()) {
        settlement.defense = 10; // within every difficulty's limit
    }
}

// The rival's warband back behind its town, out of everyone's reach.
void outOfReach(SimulationState& state) {
    state.units().back().location = {4, -1};
}

// The memory is one record for the pair, whichever side proposes. Turn 19 is the turn before the
// current one, so the proposal is already waiting when the rival decides.
void proposalFrom(SimulationState& state, EntityId proposer) {
    DiplomaticMemory& memory = state.ensureDiplomaticMemory(kPlayer, kRival);
    memory.envoyProposer = proposer;
    memory.envoyProposalTurn = 19;
}

// Needs at least one relation in the list, so an effect may use it only after a case that leaves
// one.
const DiplomaticRelation& relationOf(const SimulationState& state) {
    return state.diplomaticRelations().front();
}

// The setup changes a fresh frontier state, the two numbers are the decision expected from it, and
// the effect checks the state afterwards.
struct Case {
    const char* name;
    std::function<void(SimulationState&)> setup;
    std::uint8_t action;
    std::uint8_t reason;
    std::function<void(const SimulationState&)> effect;
};

// The rule's decision is carried out by its own command and kept as the rival's, with the rule's reason
// and the evidence assessed before anything changed.
TEST(RivalDiplomaticTurn, EachDecisionIsCarriedOutAndKeptWithItsEvidence) {
    // The action codes as the cases show them: 0 keeps waiting, 1 continues a war, 2 declares one,
    // 3 offers peace, 4 accepts and 5 declines it, 6 proposes an accord, 7 accepts and 8 declines
    // it.
    const std::vector<Case> cases{
        {"declares war on an exposed capital", [](SimulationState&) {}, 2, 9,
         [](const SimulationState& s) {
             EXPECT_TRUE(s.areAtWar(kPlayer, kRival));
             EXPECT_EQ(relationOf(s).declaringPolity, kRival);
             // The declaration announces itself, with no separate decision event beside it.
             ASSERT_EQ(s.domainEvents().size(), 1u);
             EXPECT_EQ(std::get<WarDeclaredEvent>(s.domainEvents().front()),
                       (WarDeclaredEvent{12, kRival, kPlayer, 20}));
         }},
        {"fights on at the frontier",
         [](SimulationState& s) { s.diplomaticRelations() = {atWar(15, kRival)}; }, 1, 11,
         [](const SimulationState& s) {
             // Fighting on changes no relation, so this decision gets an event of its own, whose
             // last field is the action, 1.
             ASSERT_EQ(s.domainEvents().size(), 1u);
             EXPECT_EQ(std::get<DiplomaticDecisionEvent>(s.domainEvents().front()),
                       (DiplomaticDecisionEvent{12, kRival, kPlayer, 20, 1}));
         }},
        {"offers peace on Chill",
         [](SimulationState& s) {
             s.diplomaticRelations() = {atWar(15, kRival)};
             // The war is the same as in the case before. The difficulty alone turns fighting on
             // into an offer of peace.
             difficultyIs(s, MatchDifficulty::Chill);
         },
         3, 2, [](const SimulationState& s) { EXPECT_EQ(s.pendingPeaceOfferFrom(kPlayer, kRival), kRival); }},
        {"accepts the player's offer on Chill",
         [](SimulationState& s) {
             s.diplomaticRelations() = {withPeaceOfferFrom(kPlayer)};
             difficultyIs(s, MatchDifficulty::Chill);
         },
         4, 2,
         [](const SimulationState& s) {
             EXPECT_FALSE(s.areAtWar(kPlayer, kRival));
             EXPECT_EQ(relationOf(s).peaceAcceptingPolity, kRival);
         }},
        {"declines the player's offer with an opening",
         [](SimulationState& s) { s.diplomaticRelations() = {withPeaceOfferFrom(kPlayer)}; }, 5, 9,
         [](const SimulationState& s) {
             EXPECT_FALSE(s.hasPendingPeaceOffer(kPlayer, kRival));
             // The refusal bars the player, the lower id, from a new offer until turn 22, which is
             // 2 turns after the current 20.
             EXPECT_EQ(s.findDiplomaticMemory(kPlayer, kRival)->lowPeaceRetryTurn, 22u);
         }},
        {"proposes an accord out of reach", outOfReach, 6, 5,
         [](const SimulationState& s) {
             // A proposal only waits in the memory. The accord begins when the other side accepts
             // it.
             EXPECT_EQ(s.findDiplomaticMemory(kPlayer, kRival)->envoyProposer, kRival);
         }},
        {"accepts the player's accord out of reach",
         [](SimulationState& s) {
             // Distance decides this case: with the same proposal and the warband left at the
             // frontier, the next case declines.
             outOfReach(s);
             proposalFrom(s, kPlayer);
         },
         7, 14, [](const SimulationState& s) { EXPECT_EQ(s.accordTurnsRemaining(kPlayer, kRival), 10u); }},
        {"declines the player's accord when it wants war",
         [](SimulationState& s) { proposalFrom(s, kPlayer); }, 8, 9,
         [](const SimulationState& s) {
             EXPECT_FALSE(s.hasAccordInForce(kPlayer, kRival));
             // A declined envoy waits longer than a declined peace: 20 + 10 = 30.
             EXPECT_EQ(s.findDiplomaticMemory(kPlayer, kRival)->lowEnvoyRetryTurn, 30u);
         }},
        {"awaits the answer to its own envoy",
         [](SimulationState& s) {
             outOfReach(s);
             // Its own proposal is still open, so the rival waits (0) where it would otherwise
             // propose (6).
             proposalFrom(s, kRival);
         },
         0, 12,
         [](const SimulationState& s) {
             ASSERT_EQ(s.domainEvents().size(), 1u);
             EXPECT_EQ(std::get<DiplomaticDecisionEvent>(s.domainEvents().front()).action, 0);
         }},
    };
    for (const Case& c : cases) {
        SimulationState state = frontier();
        c.setup(state);
        // Taken before the turn, because the decision may change the very war or proposal it was
        // based on. The dereference relies on the two having met under explained diplomacy.
        const DiplomaticAssessment evidence = *state.assessDiplomacy(kRival, kPlayer);
        const std::uint64_t sequence = state.nextDiplomaticDecisionSequence();

        state.rivalDiplomaticTurn(kRival, kPlayer);
        const DiplomaticHistory history = *state.diplomaticMemoryOf(kRival, kPlayer);
        // Stops here on an empty history, since the next check reads its last entry.
        ASSERT_GT(history.count, 0) << c.name;
        EXPECT_EQ(history.entries().back(),
                  (DiplomaticDecision{sequence, 20, c.action, c.reason, true, evidence}))
            << c.name;
        // One turn uses exactly one sequence number, so no second decision was recorded unnoticed.
        EXPECT_EQ(state.nextDiplomaticDecisionSequence(), sequence + 1) << c.name;
        c.effect(state);
        expectDecodesToSameBytes(state);
    }
}

TEST(RivalDiplomaticTurn, ASteadyCourseIsRecordedOnce) {
    SimulationState state = frontier();
    state.diplomaticRelations() = {atWar(15, kRival)};
    state.rivalDiplomaticTurn(kRival, kPlayer);
    const std::vector<std::uint8_t> once = state.writeCanonical();
    const std::size_t events = state.domainEvents().size();
    // The second turn reaches the same decision, and neither the bytes nor the number of events
    // may grow.
    state.rivalDiplomaticTurn(kRival, kPlayer);
    EXPECT_EQ(state.writeCanonical(), once);
    EXPECT_EQ(state.domainEvents().size(), events);
}

// A decision its command refuses, or one without an assessment or a memory to keep it, leaves no trace.
TEST(RivalDiplomaticTurn, WhatCannotBeCarriedOutLeavesNoTrace) {
    const std::vector<std::pair<const char*, std::function<SimulationState()>>> cases{
        {"no event left for the declaration",
         [] {
             SimulationState s = frontier();
             // At its maximum the event counter cannot advance, so the declaration is refused, and
             // the decision behind it must not be kept either.
             s.nextDomainEventSequence() = kMost;
             return s;
         }},
        {"no decision left for the declaration",
         [] {
             SimulationState s = frontier();
             s.nextDiplomaticDecisionSequence() = kMost;
             return s;
         }},
        {"the peoples have not met",
         [] {
             SimulationState s = frontier();
             s.polityContacts().clear();
             return s;
         }},
        {"without explained diplomacy",
         [] {
             // Built anew because frontier always uses the revision with explained diplomacy. The
             // warband stands on the same hex, under the same difficulty.
             SimulationState s = peacefulPair(kLegacyDiplomacy);
             s.units().back().location = {1, -1};
             s.matchDifficulty() = static_cast<std::uint8_t>(MatchDifficulty::Hard);
             return s;
         }},
    };
    for (const auto& [name, make] : cases) {
        SimulationState state = make();
        const std::vector<std::uint8_t> before = state.writeCanonical();
        state.rivalDiplomaticTurn(kRival, kPlayer);
        EXPECT_EQ(state.writeCanonical(), before) << name;
        EXPECT_TRUE(state.domainEvents().empty()) << name;
    }
}

// Every polity but the match player decides toward the player, and only while the skirmish runs.
TEST(RivalDiplomaticTurn, TheStrategicTurnRunsItForEveryRivalOfARunningSkirmish) {
    SimulationState running = frontier();
    running.polities().push_back(Polity{30, 1});
    // Without this contact polity 30 would leave no decision, as the case of peoples that have not
    // met shows.
    running.recordContact(kPlayer, 30);
    // Both copies are taken before the turn runs, so they differ from the running game only in the
    // one value changed below.
    SimulationState ended = running;
    ended.matchOutcome() = kMatchPlayerLost;
    SimulationState noSkirmish = running;
    noSkirmish.skirmish() = false;

    rivalStrategicTurn(running);
    EXPECT_EQ(running.diplomaticMemoryOf(kRival, kPlayer)->count, 1);
    EXPECT_EQ(running.diplomaticMemoryOf(30, kPlayer)->count, 1);
    // The pair's memory now exists, but the player's side of it stays empty: the strategic turn
    // does not decide for the player.
    EXPECT_EQ(running.diplomaticMemoryOf(kPlayer, kRival)->count, 0);
    for (SimulationState* idle : {&ended, &noSkirmish}) {
        rivalStrategicTurn(*idle);
        EXPECT_TRUE(idle->diplomaticMemory().empty());
    }
}

} // namespace
} // namespace tavro::test
