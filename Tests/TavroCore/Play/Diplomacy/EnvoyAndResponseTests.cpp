/*
 * Checks which rejection wins when several apply to an envoy, an answer to one or a refusal of
 * peace, and what these commands do under the legacy rules. The tables start from two polities at
 * peace on turn 20 and apply a row's faults to them; many rows add faults that later checks would
 * reject, so the expected text proves the order. The remaining tests apply commands and compare
 * relations, events and canonical bytes. Legacy rules conclude an accord at once, while explained
 * rules hold a proposal in the pair's memory until it is answered.
 */
#include "Support/DiplomacyStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Rules/Arts.h"
#include "State/DiplomacyRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavro::test {
namespace {

constexpr GameplayRevision kLegacy = kLegacyDiplomacy;
constexpr GameplayRevision kExplained = kExplainedDiplomacy;
constexpr std::uint64_t kLastTurn = std::numeric_limits<std::uint64_t>::max();

// Writes a proposal straight into the pair's memory, bypassing the checks under test. Proposer 0
// with turn 0 clears one that the base state holds.
Fault proposalBy(EntityId proposer, std::uint64_t turn) {
    return [proposer, turn](SimulationState& state) {
        DiplomaticMemory& memory = state.ensureDiplomaticMemory(1, 2);
        memory.envoyProposer = proposer;
        memory.envoyProposalTurn = turn;
    };
}
// Polity 1 has the lower id of the pair, so its wait is kept in the low field.
Fault envoyRetryOfPolity1Until(std::uint64_t turn) {
    return [turn](SimulationState& state) { state.ensureDiplomaticMemory(1, 2).lowEnvoyRetryTurn = turn; };
}
// Art numbers start at 1 and mask bits at 0, hence the minus one. Polity 1 must hold the first
// research state for this to reach it.
Fault polity1ForgetsEnvoyRoads() {
    return [](SimulationState& state) {
        state.researchStates().front().masteredArts &= ~(std::uint64_t{1} << (kEnvoyRoadsArt - 1));
    };
}

// Exhausted events are part of each row but the last, because that check comes at the very end;
// earlier rows also pile up faults from further down the chain.
TEST(SendEnvoy, ChecksComeInTheirOrder) {
    const Fault events = eventsExhausted();
    const Fault noArt = polity1ForgetsEnvoyRoads();
    const RejectionText noTarget{3, "envoy target does not identify another authoritative polity"};
    // Either side's proposal blocks a new one. It still does with the turn at kLastTurn, so its
    // age plays no part in this check.
    const RejectionText awaiting{64, "an envoy proposal already awaits a response"};
    // On turn 20 a wait until 21 still blocks, while a wait until 20 is over and the next check
    // answers.
    const RejectionText recentlyRefused{67, "this envoy was recently refused; wait before repeating it"};
    const RejectionText needsArt{46, "sending an envoy requires Envoy Roads"};
    // A term runs ten turns: from kLastTurn - 10 it ends exactly on kLastTurn, from kLastTurn - 9
    // it would pass it.
    const RejectionText termTooLate{2, "the envoy term would exceed the authoritative turn range"};
    const std::vector<CheckRow> rows{
        {"match ended", kExplained, 1, all({matchEnded(), decisionsExhausted(), events}), matchOverText()},
        {"decision sequence", kExplained, 1, all({decisionsExhausted(), events}), noDecisionLeftText()},
        {"itself", kExplained, 1, events, noTarget},
        {"no polity", kExplained, 99, all({neverMet(), events}), noTarget},
        {"never met", kExplained, 2, all({neverMet(), relationIs(atWar(15, 2)), events}),
         RejectionText{42, "an envoy cannot be sent to a people not yet met"}},
        {"at war", kExplained, 2, all({relationIs(atWar(15, 2)), proposalBy(2, 19), noArt, events}),
         RejectionText{41, "a non-aggression envoy cannot be sent during war"}},
        {"accord in force", kExplained, 2,
         all({relationIs(accordUntil(21)), proposalBy(2, 19), noArt, events}),
         RejectionText{47, "the non-aggression accord is already in force"}},
        {"the other side's proposal", kExplained, 2,
         all({proposalBy(2, 19), envoyRetryOfPolity1Until(25), noArt, turnIs(kLastTurn), events}), awaiting},
        {"an own proposal", kExplained, 2, all({proposalBy(1, 19), noArt, events}), awaiting},
        {"recently refused", kExplained, 2, all({envoyRetryOfPolity1Until(21), noArt, events}),
         recentlyRefused},
        {"the wait ends on its turn", kExplained, 2, all({envoyRetryOfPolity1Until(20), noArt, events}),
         needsArt},
        {"no proposal or wait before explained diplomacy", kLegacy, 2,
         all({proposalBy(2, 19), envoyRetryOfPolity1Until(25), noArt, events}), needsArt},
        {"no Envoy Roads", kExplained, 2, all({noArt, turnIs(kLastTurn), events}), needsArt},
        {"term past the last turn", kExplained, 2, all({turnIs(kLastTurn - 9), events}), termTooLate},
        {"the last turn a term fits", kExplained, 2, all({turnIs(kLastTurn - 10), events}),
         noEventLeftText()},
        {"events", kLegacy, 2, events, noEventLeftText()},
        {"accepted", kLegacy, 2, relationIs(accordUntil(20)), std::nullopt},
    };
    expectRows(rows, peacefulPair, [](const SimulationState& state, EntityId target) {
        return state.validateSendEnvoy(1, target);
    });
}

TEST(AccordResponse, ChecksComeInTheirOrder) {
    // Polity 2's proposal of turn 18 is live on turn 20, so the base state alone would be accepted
    // and each rejection comes from the row's own fault or target, or from the legacy rules.
    const auto base = [](GameplayRevision revision) {
        SimulationState state = peacefulPair(revision);
        proposalBy(2, 18)(state);
        return state;
    };
    const RejectionText noPeople{3, "response requires another contacted people"};
    // Events and decisions share this text. Both are checked before the term, since their rows
    // also sit on the last turn.
    const RejectionText noSequence{9, "diplomatic event sequence cannot advance"};
    const RejectionText noProposal{65, "no active envoy proposal awaits a response"};
    // A proposal can be answered on the turn it is made and on the four after it: on turn 20 one
    // from 16 still counts and one from 15 does not. War hides a live proposal and gives the same
    // answer as having none.
    const std::vector<CheckRow> rows{
        {"match ended", kLegacy, 1, all({matchEnded(), eventsExhausted()}), matchOverText()},
        {"before explained diplomacy", kLegacy, 1, eventsExhausted(),
         RejectionText{58, "explicit diplomatic responses require the explained-diplomacy campaign rules"}},
        {"itself", kExplained, 1, eventsExhausted(), noPeople},
        {"no polity", kExplained, 99, eventsExhausted(), noPeople},
        {"never met", kExplained, 2, all({neverMet(), eventsExhausted()}), noPeople},
        {"events", kExplained, 2, all({eventsExhausted(), turnIs(kLastTurn)}), noSequence},
        {"decisions", kExplained, 2, all({decisionsExhausted(), turnIs(kLastTurn)}), noSequence},
        {"term past the last turn", kExplained, 2, turnIs(kLastTurn - 9),
         RejectionText{2, "diplomatic response term would exceed the turn range"}},
        {"own proposal", kExplained, 2, proposalBy(1, 18),
         RejectionText{66, "a people cannot respond to its own envoy"}},
        {"no proposal", kExplained, 2, proposalBy(0, 0), noProposal},
        {"five turns old", kExplained, 2, proposalBy(2, 15), noProposal},
        {"at war", kExplained, 2, relationIs(atWar(19, 1)), noProposal},
        {"four turns old", kExplained, 2, proposalBy(2, 16), std::nullopt},
        {"made this turn", kExplained, 2, proposalBy(2, 20), std::nullopt},
    };
    expectRows(rows, base, [](const SimulationState& state, EntityId proposer) {
        return state.validateAccordResponse(1, proposer);
    });
}

TEST(DeclinePeace, NeedsExactlyWhatAcceptingNeeds) {
    const auto base = [](GameplayRevision revision) {
        SimulationState state = peacefulPair(revision);
        state.diplomaticRelations() = {withPeaceOfferFrom(2)};
        return state;
    };
    const std::vector<CheckRow> rows{
        {"before explained diplomacy", kLegacy, 2, noFault(),
         RejectionText{58, "explicit diplomatic responses require the explained-diplomacy campaign rules"}},
        {"never met", kExplained, 2, neverMet(),
         RejectionText{3, "response requires another contacted people"}},
        {"no offer", kExplained, 2, relationIs(atWar(15, 2)),
         RejectionText{51, "no peace offer is pending between these peoples"}},
        {"own offer", kExplained, 2, relationIs(withPeaceOfferFrom(1)),
         RejectionText{52, "a polity cannot accept its own peace offer"}},
        {"the other side's offer", kExplained, 2, noFault(), std::nullopt},
    };
    for (const CheckRow& row : rows) {
        SimulationState state = base(row.revision);
        row.fault(state);
        EXPECT_EQ(textOf(state.validateDeclinePeace(1, 2)), row.expected) << row.name;
    }
    // Compares the two validators directly on no offer, an own offer and the other side's offer,
    // so a text changed in only one of them fails even if the table above is updated.
    for (const DiplomaticRelation& relation : {atWar(15, 2), withPeaceOfferFrom(1), withPeaceOfferFrom(2)}) {
        SimulationState state = base(kExplained);
        state.diplomaticRelations() = {relation};
        EXPECT_EQ(textOf(state.validateDeclinePeace(1, 2)), textOf(state.validateAcceptPeace(1, 2)));
    }
}

TEST(SendEnvoy, BeforeExplainedDiplomacyTheEnvoyConcludesTheAccordAtOnceForTenTurns) {
    SimulationState state = peacefulPair(kLegacy);
    ASSERT_EQ(textOf(state.applyCommand(Command{1, SendEnvoyPayload{2}}).rejection), std::nullopt);
    // Fields not set here keep their defaults, so a legacy accord that touched anything else in
    // the relation would fail the comparison.
    DiplomaticRelation expected;
    expected.lowPolity = 1;
    expected.highPolity = 2;
    expected.nonAggressionUntilTurn = 30;
    expected.envoySendingPolity = 1;
    EXPECT_EQ(state.diplomaticRelations(), std::vector<DiplomaticRelation>{expected});
    ASSERT_EQ(state.domainEvents().size(), 1u);
    EXPECT_EQ(std::get<EnvoyAccordEvent>(state.domainEvents().front()), (EnvoyAccordEvent{12, 1, 2, 20, 30}));
    EXPECT_TRUE(state.diplomaticMemory().empty());
    expectDecodesToSameBytes(state);

    // The end turn 30 is exclusive: 29 still rejects both sides, and 30 lets polity 2 start a new
    // term until 40. The expression 3 - sender turns 1 into 2 and 2 into 1.
    state.turnCounter() = 29;
    for (const EntityId sender : {1, 2}) {
        EXPECT_EQ(state.validateSendEnvoy(sender, 3 - sender)->reason, 47u) << sender;
    }
    state.turnCounter() = 30;
    ASSERT_EQ(textOf(state.applySendEnvoy(2, 1)), std::nullopt);
    EXPECT_EQ(state.diplomaticRelations().front().nonAggressionUntilTurn, 40u);
    EXPECT_EQ(state.diplomaticRelations().front().envoySendingPolity, 2u);
    expectDecodesToSameBytes(state);
}

TEST(DiplomaticResponses, BeforeExplainedDiplomacyEveryResponseIsRefusedAndChangesNothing) {
    SimulationState state = peacefulPair(kLegacy);
    // A real peace offer is pending, so declining it fails because of the rules in force and not
    // for want of an offer.
    state.diplomaticRelations() = {withPeaceOfferFrom(2)};
    const std::vector<std::uint8_t> before = state.writeCanonical();
    for (const Command& command : {Command{1, AcceptAccordPayload{2}}, Command{1, DeclineAccordPayload{2}},
                                   Command{1, DeclinePeacePayload{2}}}) {
        EXPECT_EQ(state.applyCommand(command).rejection->reason, 58u);
    }
    EXPECT_EQ(state.writeCanonical(), before);
    EXPECT_TRUE(state.domainEvents().empty());
}

TEST(DiplomacyUpkeep, BeforeExplainedDiplomacyThereIsNothingToExpire) {
    SimulationState state = peacefulPair(kLegacy);
    // On turn 20 this proposal is ten turns old, well past the five turns after which explained
    // rules let one lapse; upkeep must still leave it in place.
    proposalBy(2, 10)(state);
    const SimulationState before = state;
    state.diplomacyUpkeep();
    EXPECT_EQ(state.writeCanonical(), before.writeCanonical());
    EXPECT_EQ(state.diplomaticMemory(), before.diplomaticMemory());
    EXPECT_TRUE(state.domainEvents().empty());
}

} // namespace
} // namespace tavro::test
