/*
 * Follows proposals, answers, refusals and declarations of war through a whole exchange under the
 * explained rules. A proposal lives in the pair's shared memory until it is accepted, declined,
 * voided by war or lapsed by upkeep, and only acceptance turns it into a relation. Each decision
 * is also kept in the deciding side's history together with the evidence it rested on. Tests move
 * time either by ending turns, which lets upkeep run, or by setting the counter directly, which
 * does not. Frequent decode checks make sure that each intermediate state survives being written
 * and read back.
 */
#include "Support/DiplomacyStates.h"
#include "Support/ScriptedGameChecks.h"

#include "State/DiplomacyRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavro::test {
namespace {

constexpr std::uint8_t kDirectOrder = static_cast<std::uint8_t>(DiplomaticReason::DirectOrder);

std::uint8_t actionOf(DiplomaticAction action) {
    return static_cast<std::uint8_t>(action);
}

// The pair on turn 7, met on turn 5, so that a proposal's whole life fits before the ledger's first line.
SimulationState pairOnTurn7() {
    SimulationState state = peacefulPair(kExplainedDiplomacy);
    // Proposals last five turns, so one made on 7 can be answered through 11 and lapses when the
    // turn becomes 12.
    state.turnCounter() = 7;
    state.treasuryLedger().clear();
    state.polityContacts().front().metTurn = 5;
    return state;
}

// A failed ASSERT leaves only this helper and not the calling test, so callers check the turn
// counter afterwards.
void endTurns(SimulationState& state, int turns) {
    for (int i = 0; i < turns; ++i) {
        ASSERT_EQ(textOf(state.applyCommand(Command{1, EndTurnPayload{}}).rejection), std::nullopt);
        expectDecodesToSameBytes(state);
    }
}

// The decision events the polity appended toward the other, oldest first.
std::vector<DiplomaticDecisionEvent> decisionEventsOf(const SimulationState& state, EntityId polity) {
    std::vector<DiplomaticDecisionEvent> events;
    for (const DomainEvent& event : state.domainEvents()) {
        // Skips other event kinds and the other polity's decisions. Whom a decision was aimed at
        // is not tested.
        if (const auto* decision = std::get_if<DiplomaticDecisionEvent>(&event);
            decision != nullptr && decision->decidingPolity == polity) {
            events.push_back(*decision);
        }
    }
    return events;
}

// A history belongs to one direction, own toward other, so swapping the two ids reads a different
// record. An empty history is reported with ADD_FAILURE because fatal ASSERT macros cannot be used
// in a function that returns a value.
DiplomaticDecision lastDecisionOf(const SimulationState& state, EntityId own, EntityId other) {
    const std::optional<DiplomaticHistory> history = state.diplomaticMemoryOf(own, other);
    if (!history || history->count == 0) {
        ADD_FAILURE() << "polity " << own << " has no recorded decision";
        return {};
    }
    return history->entries().back();
}

// Every command decides by direct order on the evidence assessed just before it changed anything.
struct DirectOrderRow {
    const char* name;
    Fault setup;
    // Has to match the polity inside command, since the evidence and the history are looked up
    // from this side.
    EntityId issuer;
    Command command;
    DiplomaticAction action;
};

TEST(ExplainedDiplomacy, EachCommandRecordsItsDirectOrderWithTheEvidenceBeforeIt) {
    const std::vector<DirectOrderRow> rows{
        {"declare war", noFault(), 1, Command{1, DeclareWarPayload{2}}, DiplomaticAction::DeclaredWar},
        {"offer peace", relationIs(atWar(15, 2)), 1, Command{1, OfferPeacePayload{2}},
         DiplomaticAction::OfferedPeace},
        {"accept peace", relationIs(withPeaceOfferFrom(2)), 1, Command{1, AcceptPeacePayload{2}},
         DiplomaticAction::AcceptedPeace},
        {"decline peace", relationIs(withPeaceOfferFrom(2)), 1, Command{1, DeclinePeacePayload{2}},
         DiplomaticAction::DeclinedPeace},
        {"send envoy", noFault(), 2, Command{2, SendEnvoyPayload{1}}, DiplomaticAction::ProposedAccord},
    };
    for (const DirectOrderRow& row : rows) {
        SimulationState state = peacefulPair(kExplainedDiplomacy);
        row.setup(state);
        const EntityId other = 3 - row.issuer;
        // Must come before applyCommand: the recorded evidence describes the state that led to the
        // order, not the one the order created.
        const std::optional<DiplomaticAssessment> evidence = state.assessDiplomacy(row.issuer, other);
        ASSERT_TRUE(evidence.has_value()) << row.name;
        ASSERT_EQ(textOf(state.applyCommand(row.command).rejection), std::nullopt) << row.name;
        // The first decision gets sequence 1 on turn 20 and is not automatic. The next sequence is
        // then 2 and the other side's history stays empty, so the record is kept with the issuer
        // alone.
        const DiplomaticDecision expected{1, 20, actionOf(row.action), kDirectOrder, false, *evidence};
        EXPECT_EQ(lastDecisionOf(state, row.issuer, other), expected) << row.name;
        EXPECT_EQ(state.nextDiplomaticDecisionSequence(), 2u) << row.name;
        EXPECT_EQ(state.diplomaticMemoryOf(other, row.issuer)->count, 0u) << row.name;
        expectDecodesToSameBytes(state);
    }
}

TEST(ExplainedDiplomacy, ADeclarationStartsTheLossTalliesAfreshAndVoidsAProposal) {
    SimulationState state = peacefulPair(kExplainedDiplomacy);
    ASSERT_EQ(textOf(state.applySendEnvoy(2, 1)), std::nullopt);
    DiplomaticMemory& memory = state.diplomaticMemory().front();
    // Set by hand as leftovers of an earlier war. A declaration must clear them, or old losses
    // would count in the new one.
    memory.lowCitiesLost = 2;
    memory.highCitiesLost = 1;
    ASSERT_EQ(textOf(state.applyDeclareWar(1, 2)), std::nullopt);
    const DiplomaticMemory& after = state.diplomaticMemory().front();
    EXPECT_EQ(after.envoyProposer, 0u);
    EXPECT_EQ(after.envoyProposalTurn, 0u);
    EXPECT_EQ(after.lowCitiesLost, 0u);
    EXPECT_EQ(after.highCitiesLost, 0u);
    EXPECT_EQ(state.validateAccordResponse(1, 2)->reason, 65u);
    expectDecodesToSameBytes(state);
}

TEST(ExplainedDiplomacy, AProposalIsOnlyAProposalUntilItIsAcceptedOnItsLastTurn) {
    SimulationState state = pairOnTurn7();
    expectDecodesToSameBytes(state);
    ASSERT_EQ(textOf(state.applyCommand(Command{2, SendEnvoyPayload{1}}).rejection), std::nullopt);
    EXPECT_TRUE(state.diplomaticRelations().empty());
    EXPECT_FALSE(state.hasAccordInForce(1, 2));
    EXPECT_EQ(state.findDiplomaticMemory(1, 2)->envoyProposer, 2u);
    EXPECT_EQ(state.findDiplomaticMemory(1, 2)->envoyProposalTurn, 7u);
    EXPECT_EQ(decisionEventsOf(state, 2).back(),
              (DiplomaticDecisionEvent{12, 2, 1, 7, actionOf(DiplomaticAction::ProposedAccord)}));
    // While the proposal waits neither side may send another, and the proposer cannot answer it.
    for (const EntityId sender : {1, 2}) {
        EXPECT_EQ(state.validateSendEnvoy(sender, 3 - sender)->reason, 64u) << sender;
    }
    EXPECT_EQ(state.validateAccordResponse(2, 1)->reason, 66u);
    expectDecodesToSameBytes(state);

    // Turns 7, 8, 9, 10 and 11 are the five of its life, so 11 is the last on which polity 1 can
    // accept.
    endTurns(state, 4);
    ASSERT_EQ(state.turnCounter(), 11u);
    // Read before the command, because accepting advances it and the accord event must carry the
    // old value.
    const std::uint64_t eventSequence = state.nextDomainEventSequence();
    ASSERT_EQ(textOf(state.applyCommand(Command{1, AcceptAccordPayload{2}}).rejection), std::nullopt);
    ASSERT_EQ(state.diplomaticRelations().size(), 1u);
    EXPECT_EQ(state.diplomaticRelations().front().envoySendingPolity, 2u);
    // The ten turns count from acceptance on 11, not from the proposal on 7.
    EXPECT_EQ(state.diplomaticRelations().front().nonAggressionUntilTurn, 21u);
    EXPECT_EQ(state.accordTurnsRemaining(1, 2), 10u);
    EXPECT_EQ(state.findDiplomaticMemory(1, 2)->envoyProposer, 0u);
    // Polity 2 stays named as the sender although polity 1 gave the order, and the accord event is
    // the last one appended.
    EXPECT_EQ(std::get<EnvoyAccordEvent>(state.domainEvents().back()),
              (EnvoyAccordEvent{eventSequence, 2, 1, 11, 21}));
    EXPECT_EQ(lastDecisionOf(state, 1, 2).action, actionOf(DiplomaticAction::AcceptedAccord));
    EXPECT_EQ(state.validateDeclareWar(2, 1)->reason, 47u);
    expectDecodesToSameBytes(state);
}

TEST(ExplainedDiplomacy, AProposalNobodyAnswersLapsesAtTheEndOfItsFifthTurn) {
    SimulationState state = pairOnTurn7();
    ASSERT_EQ(textOf(state.applySendEnvoy(2, 1)), std::nullopt);
    endTurns(state, 4);
    ASSERT_EQ(state.turnCounter(), 11u);
    EXPECT_EQ(textOf(state.validateAccordResponse(1, 2)), std::nullopt);
    const std::optional<DiplomaticAssessment> lastTurnEvidence = state.assessDiplomacy(2, 1);
    ASSERT_TRUE(lastTurnEvidence.has_value());
    EXPECT_EQ(lastTurnEvidence->proposalTurnsLeft, 1u);

    endTurns(state, 1);
    ASSERT_EQ(state.turnCounter(), 12u);
    const DiplomaticMemory& memory = *state.findDiplomaticMemory(1, 2);
    EXPECT_EQ(memory.envoyProposer, 0u);
    EXPECT_EQ(memory.envoyProposalTurn, 0u);
    // Turn 12 plus ten gives 22. The wait falls on polity 2, the proposer and high side, while
    // polity 1 may send at once.
    EXPECT_EQ(memory.highEnvoyRetryTurn, 22u);
    EXPECT_EQ(memory.lowEnvoyRetryTurn, 0u);
    // Keeps only the lapses, so other decisions polity 2 may have logged meanwhile do not matter
    // and exactly one lapse can be demanded.
    const std::vector<DiplomaticDecisionEvent> expired = [&] {
        std::vector<DiplomaticDecisionEvent> events = decisionEventsOf(state, 2);
        std::erase_if(events, [](const DiplomaticDecisionEvent& e) {
            return e.action != actionOf(DiplomaticAction::ProposalExpired);
        });
        return events;
    }();
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired.front().turn, 12u);
    const DiplomaticDecision lapse = lastDecisionOf(state, 2, 1);
    EXPECT_EQ(lapse.action, actionOf(DiplomaticAction::ProposalExpired));
    EXPECT_EQ(lapse.reason, static_cast<std::uint8_t>(DiplomaticReason::ProposalExpired));
    EXPECT_FALSE(lapse.automatic);
    // Direction 1 marks an own proposal: the evidence still shows the one that memory no longer
    // holds, with no turns left.
    EXPECT_EQ(lapse.evidence.envoyOfferDirection, 1u);
    EXPECT_EQ(lapse.evidence.proposalTurnsLeft, 0u);
    EXPECT_EQ(state.validateAccordResponse(1, 2)->reason, 65u);
    EXPECT_EQ(state.validateSendEnvoy(2, 1)->reason, 67u);
    EXPECT_EQ(textOf(state.validateSendEnvoy(1, 2)), std::nullopt);
    state.turnCounter() = 22;
    EXPECT_EQ(textOf(state.validateSendEnvoy(2, 1)), std::nullopt);
}

TEST(ExplainedDiplomacy, TheWaitAfterALapseNearTheLastTurnStopsAtTheLastTurn) {
    const std::uint64_t last = std::numeric_limits<std::uint64_t>::max();
    SimulationState state = peacefulPair(kExplainedDiplomacy);
    state.turnCounter() = last - 10;
    ASSERT_EQ(textOf(state.applySendEnvoy(1, 2)), std::nullopt);
    // Five turns after sending, upkeep lapses the proposal. Adding ten to last - 5 would wrap
    // round to 4 and end the wait at once, so the result is held at last.
    state.turnCounter() = last - 5;
    state.diplomacyUpkeep();
    EXPECT_EQ(state.findDiplomaticMemory(1, 2)->lowEnvoyRetryTurn, last);
    EXPECT_EQ(state.findDiplomaticMemory(1, 2)->envoyProposer, 0u);
    EXPECT_EQ(lastDecisionOf(state, 1, 2).action, actionOf(DiplomaticAction::ProposalExpired));
}

TEST(ExplainedDiplomacy, ADeclinedEnvoyWaitsTenTurnsAndADeclinedOfferTwo) {
    SimulationState state = peacefulPair(kExplainedDiplomacy);
    ASSERT_EQ(textOf(state.applySendEnvoy(2, 1)), std::nullopt);
    ASSERT_EQ(textOf(state.applyCommand(Command{1, DeclineAccordPayload{2}}).rejection), std::nullopt);
    // Turn 20 plus ten; the wait is on polity 2, whose envoy was refused.
    EXPECT_EQ(state.findDiplomaticMemory(1, 2)->highEnvoyRetryTurn, 30u);
    EXPECT_EQ(state.findDiplomaticMemory(1, 2)->envoyProposer, 0u);
    EXPECT_TRUE(state.diplomaticRelations().empty());
    EXPECT_EQ(lastDecisionOf(state, 1, 2).action, actionOf(DiplomaticAction::DeclinedAccord));
    EXPECT_EQ(decisionEventsOf(state, 1).back().action, actionOf(DiplomaticAction::DeclinedAccord));
    EXPECT_EQ(state.validateSendEnvoy(2, 1)->reason, 67u);
    expectDecodesToSameBytes(state);

    // The wait after the refused envoy does not stop polity 2 from declaring war or offering
    // peace.
    ASSERT_EQ(textOf(state.applyDeclareWar(2, 1)), std::nullopt);
    ASSERT_EQ(textOf(state.applyOfferPeace(2, 1)), std::nullopt);
    ASSERT_EQ(textOf(state.applyCommand(Command{1, DeclinePeacePayload{2}}).rejection), std::nullopt);
    EXPECT_TRUE(state.areAtWar(1, 2));
    EXPECT_FALSE(state.hasPendingPeaceOffer(1, 2));
    // A refused peace offer waits only two turns, from 20 to 22, in a field of its own. Reason 67
    // serves both kinds of wait, and polity 1, which refused, may make an offer at once.
    EXPECT_EQ(state.findDiplomaticMemory(1, 2)->highPeaceRetryTurn, 22u);
    EXPECT_EQ(decisionEventsOf(state, 1).back().action, actionOf(DiplomaticAction::DeclinedPeace));
    EXPECT_EQ(state.validateOfferPeace(2, 1)->reason, 67u);
    EXPECT_EQ(textOf(state.validateOfferPeace(1, 2)), std::nullopt);
    expectDecodesToSameBytes(state);
    state.turnCounter() = 22;
    EXPECT_EQ(textOf(state.validateOfferPeace(2, 1)), std::nullopt);
}

} // namespace
} // namespace tavro::test
