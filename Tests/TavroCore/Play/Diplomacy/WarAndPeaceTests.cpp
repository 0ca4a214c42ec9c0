/*
 * Pins the order in which declaring war, offering peace and accepting peace refuse a command, and
 * then what an accepted command writes. The three table tests share the faults defined at the top:
 * a row stacks several of them on a base state and names the one rejection that must win, so the
 * earliest check is what is measured. The later tests run real commands on a pair at peace and
 * compare relations, events and canonical bytes. The fixture stands on turn 20, which the accord,
 * retry and record turns are measured against.
 */
#include "Support/DiplomacyStates.h"
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "State/DiplomacyRecords.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

constexpr std::uint8_t kWar = static_cast<std::uint8_t>(DiplomaticStance::War);
// Two rules separate these revisions in the tables: under kExplained an exhausted decision
// sequence refuses the command and a refused peace offer must wait, while under kLegacy neither
// applies.
constexpr GameplayRevision kLegacy = kLegacyDiplomacy;
constexpr GameplayRevision kExplained = kExplainedDiplomacy;

const RejectionText kMatchOver = matchOverText();
const RejectionText kNoDecisionLeft = noDecisionLeftText();
const RejectionText kNoEventLeft = noEventLeftText();
const Fault kNone = noFault();
const Fault kMatchEnded = matchEnded();
const Fault kDecisionsExhausted = decisionsExhausted();
const Fault kEventsExhausted = eventsExhausted();
const Fault kNeverMet = neverMet();

// The turn is captured by value because the returned fault runs after this call has ended. The low
// field belongs to the lower id of the pair, which is polity 1 here. On turn 20 a retry turn of 21
// still refuses and a retry turn of 20 no longer does.
Fault peaceRetryOfPolity1Until(std::uint64_t turn) {
    return [turn](SimulationState& state) { state.ensureDiplomaticMemory(1, 2).lowPeaceRetryTurn = turn; };
}

// A row carries its own fault together with later ones, so it passes only if its check runs before
// theirs. The first two rows also aim at polity 1 itself, which places the match end and the
// decision sequence ahead of the self-target check. The "never met" row is at war as well, so
// reason 42 has to win over 41.
TEST(DeclareWar, ChecksComeInTheirOrder) {
    // The accord rows sit on both sides of the boundary. On turn 20 an accord until 21 has 21 - 20
    // = 1 turn left and refuses with 47, while an accord until 20 no longer binds, so the check
    // falls through to the exhausted events.
    const std::vector<CheckRow> rows{
        {"match ended", kExplained, 1, all({kMatchEnded, kDecisionsExhausted, kEventsExhausted}), kMatchOver},
        {"decision sequence", kExplained, 1, all({kDecisionsExhausted, kEventsExhausted}), kNoDecisionLeft},
        {"no decision guard before explained diplomacy", kLegacy, 2,
         all({kDecisionsExhausted, kEventsExhausted}), kNoEventLeft},
        {"itself", kExplained, 1, kEventsExhausted,
         RejectionText{3, "polity 1 cannot declare war on itself"}},
        {"no polity", kExplained, 99, all({kNeverMet, kEventsExhausted}),
         RejectionText{3, "declare-war target 99 does not identify an authoritative polity"}},
        {"never met", kExplained, 2, all({kNeverMet, relationIs(atWar(15, 2)), kEventsExhausted}),
         RejectionText{42,
                       "polity 1 has not yet met polity 2; no war can be declared against a people unknown"}},
        {"already at war", kExplained, 2, all({relationIs(atWar(15, 2)), kEventsExhausted}),
         RejectionText{41, "polity 1 is already at war with polity 2"}},
        {"accord a turn from its end", kExplained, 2, all({relationIs(accordUntil(21)), kEventsExhausted}),
         RejectionText{47, "the non-aggression accord with polity 2 remains in force for 1 more turns"}},
        {"accord ending this turn", kExplained, 2, all({relationIs(accordUntil(20)), kEventsExhausted}),
         kNoEventLeft},
        {"events", kExplained, 2, kEventsExhausted, kNoEventLeft},
        {"accepted", kLegacy, 2, relationIs(accordUntil(20)), std::nullopt},
    };
    // The base state is passed as a function of the revision because the rows of one table run
    // under different revisions.
    expectRows(rows, peacefulPair, [](const SimulationState& state, EntityId target) {
        return state.validateDeclareWar(1, target);
    });
}

TEST(OfferPeace, ChecksComeInTheirOrder) {
    // An offer needs a war, so the base starts with one that polity 2 declared on turn 15. A row
    // that needs another relation puts its own in place of this one.
    const auto base = [](GameplayRevision revision) {
        SimulationState state = peacefulPair(revision);
        state.diplomaticRelations() = {atWar(15, 2)};
        return state;
    };
    const RejectionText recentlyRefused{67,
                                        "this peace offer was recently refused; wait before repeating it"};
    const RejectionText pending{50, "a peace offer is already pending between these peoples"};
    // The "recently refused" row also has an offer pending, which places reason 67 before 50.
    // Moving the retry turn from 21 to 20, or running the same wait under kLegacy, lets the check
    // go on to the pending offer. An offer from either side blocks a new one, so both directions
    // expect 50.
    const std::vector<CheckRow> rows{
        {"match ended", kExplained, 1, all({kMatchEnded, kDecisionsExhausted, kEventsExhausted}), kMatchOver},
        {"decision sequence", kExplained, 1, all({kDecisionsExhausted, kEventsExhausted}), kNoDecisionLeft},
        {"itself", kExplained, 1, kEventsExhausted,
         RejectionText{3, "peace target does not identify another authoritative polity"}},
        {"no polity", kExplained, 99, kEventsExhausted,
         RejectionText{3, "peace target does not identify another authoritative polity"}},
        {"at peace", kExplained, 2,
         all({relationIs(accordUntil(30)), peaceRetryOfPolity1Until(21), kEventsExhausted}),
         RejectionText{49, "peace can only be offered to a people currently at war"}},
        {"recently refused", kExplained, 2,
         all({relationIs(withPeaceOfferFrom(2)), peaceRetryOfPolity1Until(21), kEventsExhausted}),
         recentlyRefused},
        {"the wait ends on its turn", kExplained, 2,
         all({relationIs(withPeaceOfferFrom(2)), peaceRetryOfPolity1Until(20), kEventsExhausted}), pending},
        {"no wait before explained diplomacy", kLegacy, 2,
         all({relationIs(withPeaceOfferFrom(1)), peaceRetryOfPolity1Until(21), kEventsExhausted}), pending},
        {"own offer pending", kExplained, 2, all({relationIs(withPeaceOfferFrom(1)), kEventsExhausted}),
         pending},
        {"other's offer pending", kExplained, 2, all({relationIs(withPeaceOfferFrom(2)), kEventsExhausted}),
         pending},
        {"events", kExplained, 2, kEventsExhausted, kNoEventLeft},
        {"accepted", kExplained, 2, kNone, std::nullopt},
    };
    expectRows(rows, base, [](const SimulationState& state, EntityId target) {
        return state.validateOfferPeace(1, target);
    });
}

TEST(AcceptPeace, ChecksComeInTheirOrder) {
    // The base holds an offer from polity 2, the one offer that polity 1 may accept. The rows then
    // swap the relation to take that offer away or turn it round.
    const auto base = [](GameplayRevision revision) {
        SimulationState state = peacefulPair(revision);
        state.diplomaticRelations() = {withPeaceOfferFrom(2)};
        return state;
    };
    const RejectionText noSource{3, "peace offer source does not identify another authoritative polity"};
    // In the "itself" row polity 1 has made the offer, so the source check with reason 3 must come
    // before the own-offer check with reason 52. The accepted row runs under kLegacy with the
    // decision sequence exhausted, which shows that the sequence does not matter there.
    const std::vector<CheckRow> rows{
        {"match ended", kExplained, 1, all({kMatchEnded, kDecisionsExhausted, kEventsExhausted}), kMatchOver},
        {"decision sequence", kExplained, 1, all({kDecisionsExhausted, kEventsExhausted}), kNoDecisionLeft},
        {"itself, over its own offer", kExplained, 1,
         all({relationIs(withPeaceOfferFrom(1)), kEventsExhausted}), noSource},
        {"no polity", kExplained, 99, kEventsExhausted, noSource},
        {"at peace", kExplained, 2, all({relationIs(accordUntil(30)), kEventsExhausted}),
         RejectionText{49, "peace can only be accepted while the peoples remain at war"}},
        {"no offer", kExplained, 2, all({relationIs(atWar(15, 2)), kEventsExhausted}),
         RejectionText{51, "no peace offer is pending between these peoples"}},
        {"own offer", kExplained, 2, all({relationIs(withPeaceOfferFrom(1)), kEventsExhausted}),
         RejectionText{52, "a polity cannot accept its own peace offer"}},
        {"events", kExplained, 2, kEventsExhausted, kNoEventLeft},
        {"accepted", kLegacy, 2, kDecisionsExhausted, std::nullopt},
    };
    expectRows(rows, base, [](const SimulationState& state, EntityId offering) {
        return state.validateAcceptPeace(1, offering);
    });
}

// Under kLegacy a command must leave no diplomatic memory and must not use up a decision number,
// so the sequence still stands at its first value, 1.
void expectNoDecisionRecorded(const SimulationState& state) {
    EXPECT_TRUE(state.diplomaticMemory().empty());
    EXPECT_EQ(state.nextDiplomaticDecisionSequence(), 1u);
}

TEST(DeclareWar, AWarOnTheTurnTheAccordEndsKeepsTheOlderAccordAndPeaceOnRecord) {
    SimulationState state = peacefulPair(kLegacy);
    // The relation already holds a war of turn 10, a peace of turn 12 and an accord that ends on
    // the current turn, so the new war has older records it could wrongly erase.
    DiplomaticRelation before = accordUntil(20);
    before.declaredTurn = 10;
    before.declaringPolity = 2;
    before.peaceAcceptedTurn = 12;
    before.peaceAcceptingPolity = 1;
    state.diplomaticRelations() = {before};
    // Encoding the hand-built state first shows that the codec takes it, so a failure of the same
    // check after the command points at the command.
    expectDecodesToSameBytes(state);

    ASSERT_EQ(textOf(state.applyCommand(Command{1, DeclareWarPayload{2}}).rejection), std::nullopt);
    // The expectation starts as a copy of the old relation and changes three fields. Comparing
    // whole relations then catches a change to the accord or to the accepted peace as well.
    DiplomaticRelation expected = before;
    expected.stance = kWar;
    expected.declaredTurn = 20;
    expected.declaringPolity = 1;
    ASSERT_EQ(state.diplomaticRelations().size(), 1u);
    EXPECT_EQ(state.diplomaticRelations().front(), expected);
    ASSERT_EQ(state.domainEvents().size(), 1u);
    // The event takes sequence number 12, the next one in this fixture, followed by the declaring
    // polity, its target and the turn.
    EXPECT_EQ(std::get<WarDeclaredEvent>(state.domainEvents().front()), (WarDeclaredEvent{12, 1, 2, 20}));
    EXPECT_TRUE(state.areAtWar(1, 2));
    expectNoDecisionRecorded(state);
    expectDecodesToSameBytes(state);
}

TEST(DeclareWar, AFirstDeclarationCreatesTheRelationAtWar) {
    SimulationState state = peacefulPair(kLegacy);
    // The higher id declares here, so the declaring polity is 2 although the pair is stored with
    // polity 1 as the low side.
    ASSERT_EQ(textOf(state.applyDeclareWar(2, 1)), std::nullopt);
    EXPECT_EQ(state.diplomaticRelations(), std::vector<DiplomaticRelation>{atWar(20, 2)});
    expectDecodesToSameBytes(state);
}

TEST(DeclareWar, ADeclarationClosesOpenTradeForGoodAndTheRelationStaysValid) {
    SimulationState state = peacefulPair(kLegacy);
    DiplomaticRelation road;
    road.lowPolity = 1;
    road.highPolity = 2;
    road.tradeOpenedTurn = 12;
    road.tradeOpeningPolity = 2;
    state.diplomaticRelations() = {road};
    // Eight gold matches a road opened on turn 12 and counted to turn 20, so the treasuries agree
    // with the relation before the war starts.
    for (TreasuryAccount& account : state.treasuryAccounts()) {
        account.settledTradeGold = 8;
    }
    expectDecodesToSameBytes(state);

    ASSERT_EQ(textOf(state.applyDeclareWar(1, 2)), std::nullopt);
    const DiplomaticRelation& relation = state.diplomaticRelations().front();
    EXPECT_EQ(relation.tradeClosedTurn, 20u);
    EXPECT_EQ(relation.tradeClosingPolity, 1u);
    EXPECT_EQ(relation.tradeOpenedTurn, 12u);
    EXPECT_TRUE(state.hasTradeClosed(1, 2));
    EXPECT_FALSE(state.hasActiveTrade(1));
    // Turn 40 lies well past the closing, yet the total stays at 20 - 12 = 8, because a closed
    // road earns nothing after the turn it closed.
    EXPECT_EQ(state.aggregateTradeGold(1, 40), 8u);
    EXPECT_EQ(state.aggregateTradeGold(2, 40), 8u);
    expectDecodesToSameBytes(state);
}

TEST(PeaceOffers, AnOfferIsAnsweredOnlyByTheOtherSideAndPeaceKeepsTheWarOnRecord) {
    SimulationState state = peacefulPair(kLegacy);
    state.diplomaticRelations() = {atWar(15, 2)};
    ASSERT_EQ(textOf(state.applyCommand(Command{2, OfferPeacePayload{1}}).rejection), std::nullopt);
    EXPECT_EQ(state.pendingPeaceOfferFrom(1, 2), 2u);
    EXPECT_EQ(state.diplomaticRelations().front().peaceOfferedTurn, 20u);
    expectDecodesToSameBytes(state);

    // The expression 3 - offering turns 1 into 2 and 2 into 1, so both sides are tried while the
    // offer of polity 2 is pending.
    for (const EntityId offering : {1, 2}) {
        EXPECT_EQ(state.validateOfferPeace(offering, 3 - offering)->reason, 50u) << offering;
    }
    EXPECT_EQ(state.validateAcceptPeace(2, 1)->reason, 52u);

    ASSERT_EQ(textOf(state.applyCommand(Command{1, AcceptPeacePayload{2}}).rejection), std::nullopt);
    // Starting from a plain war without an offer means that acceptance must also clear the pending
    // offer, or the whole-relation comparison fails. The war's turn and declarer have to survive
    // the peace.
    DiplomaticRelation expected = atWar(15, 2);
    expected.stance = static_cast<std::uint8_t>(DiplomaticStance::Peace);
    expected.peaceAcceptedTurn = 20;
    expected.peaceAcceptingPolity = 1;
    EXPECT_EQ(state.diplomaticRelations().front(), expected);
    ASSERT_EQ(state.domainEvents().size(), 2u);
    EXPECT_EQ(std::get<PeaceOfferedEvent>(state.domainEvents()[0]), (PeaceOfferedEvent{12, 2, 1, 20}));
    EXPECT_EQ(std::get<PeaceAcceptedEvent>(state.domainEvents()[1]), (PeaceAcceptedEvent{13, 1, 2, 20}));
    // With the war over the refusal changes from 50 to 49, as there is neither a pending offer nor
    // a war to end.
    EXPECT_EQ(state.validateOfferPeace(2, 1)->reason, 49u);
    expectNoDecisionRecorded(state);
    expectDecodesToSameBytes(state);
}

TEST(PeaceOffers, ARefusedApplyChangesNothing) {
    SimulationState state = peacefulPair(kLegacy);
    // The bytes are taken before three refused calls, so a partial write by one of them would show
    // in the comparison.
    const std::vector<std::uint8_t> before = state.writeCanonical();
    EXPECT_EQ(state.applyOfferPeace(1, 2)->reason, 49u);
    EXPECT_EQ(state.applyAcceptPeace(1, 2)->reason, 49u);
    EXPECT_EQ(state.applyDeclareWar(1, 1)->reason, 3u);
    EXPECT_EQ(state.writeCanonical(), before);
    EXPECT_TRUE(state.domainEvents().empty());
}

} // namespace
} // namespace tavro::test
