/*
 * Checks how the simulation state records and answers questions about pairs of polities: contact,
 * accord, trade, war and peace offers. A test starts from the mid game, writes contact or relation
 * records straight into it and compares what the queries return, often with the two ids swapped,
 * since records hold the lower id first while callers may give either order. Some queries also
 * look at the list of polities or the stance, others read the record alone, and several tests pin
 * down that difference. The last test turns to the room left in the diplomatic decision counter.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Rules/Arts.h"
#include "State/DiplomacyRecords.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavro::test {
namespace {

// Polities 1 and 2 of the mid game with their relation replaced by the one given, at the turn given.
SimulationState pairWithRelation(const DiplomaticRelation& relation, std::uint64_t turn) {
    // The argument is the gameplay revision, the same value that the capacity table at the end
    // varies.
    SimulationState state = midGameCampaign(22);
    // Assigning the whole list leaves this relation as the only one, so a query on another pair
    // finds no record.
    state.diplomaticRelations() = {relation};
    state.turnCounter() = turn;
    return state;
}

DiplomaticRelation accordUntil(std::uint64_t untilTurn) {
    DiplomaticRelation relation;
    relation.lowPolity = 1;
    relation.highPolity = 2;
    relation.nonAggressionUntilTurn = untilTurn;
    // An end turn alone makes no accord: with the sender at 0 the relation counts as having none,
    // however late the end turn is.
    relation.envoySendingPolity = 2;
    return relation;
}

// The war and the closing of trade share one turn and one polity, so the relation reads as a trade
// that polity 2 ended by declaring war.
DiplomaticRelation tradeClosedByWar(std::uint64_t opened, std::uint64_t closed) {
    DiplomaticRelation relation;
    relation.lowPolity = 1;
    relation.highPolity = 2;
    relation.stance = static_cast<std::uint8_t>(DiplomaticStance::War);
    relation.declaredTurn = closed;
    relation.declaringPolity = 2;
    relation.tradeOpenedTurn = opened;
    relation.tradeOpeningPolity = 1;
    relation.tradeClosedTurn = closed;
    relation.tradeClosingPolity = 2;
    return relation;
}

TEST(PolityContacts, APolityHasAlwaysMetItselfEvenWhenItIsNoPolity) {
    const SimulationState state = midGameCampaign(22);
    EXPECT_TRUE(state.havePolitiesMet(1, 1));
    // Equal ids count as met even where no such polity exists, so the result true does not prove
    // that an id is valid. Two different ids do need real polities.
    EXPECT_TRUE(state.havePolitiesMet(99, 99));
    EXPECT_TRUE(state.havePolitiesMet(0, 0));
    EXPECT_FALSE(state.havePolitiesMet(1, 99));
}

TEST(PolityContacts, AContactIsFoundInEitherOrder) {
    const SimulationState state = midGameCampaign(22);
    EXPECT_TRUE(state.havePolitiesMet(1, 2));
    EXPECT_TRUE(state.havePolitiesMet(2, 1));
    EXPECT_EQ(state.metTurn(2, 1), 9u);
    // Without a record the turn is 0. Ask havePolitiesMet to tell that from a contact made on turn
    // 0.
    EXPECT_EQ(state.metTurn(1, 99), 0u);
}

TEST(PolityContacts, AContactOfAMissingPolityDoesNotCount) {
    SimulationState state = midGameCampaign(22);
    // Polity 5 is not in the game. havePolitiesMet rejects the pair for that reason, while metTurn
    // only reads the record and still returns its turn, 3.
    state.polityContacts() = {PolityContact{1, 5, 3}};
    EXPECT_FALSE(state.havePolitiesMet(1, 5));
    EXPECT_EQ(state.metTurn(5, 1), 3u);
}

TEST(PolityContacts, ContactsAreKeptLowBeforeHighInPairOrderWhateverOrderTheyArise) {
    SimulationState state = midGameCampaign(22);
    state.polities().push_back(Polity{30, 1});
    state.polityContacts().clear();
    state.recordContact(30, 2);
    state.recordContact(30, 1);
    state.recordContact(2, 1);
    // Sorted by low id, then by high id: the pairs went in as (30, 2), (30, 1), (2, 1) and come
    // out in the reverse order, each with its lower id first and stamped with the current turn,
    // 20.
    const std::vector<PolityContact> expected{{1, 2, 20}, {1, 30, 20}, {2, 30, 20}};
    EXPECT_EQ(state.polityContacts(), expected);
    ASSERT_EQ(state.domainEvents().size(), 3u);
    // Events keep the order of recording, unlike the contact list, and their numbers run on from
    // 12. The ids inside each event are still low before high.
    EXPECT_EQ(std::get<PolitiesMetEvent>(state.domainEvents()[0]), (PolitiesMetEvent{12, 2, 30, 20}));
    EXPECT_EQ(std::get<PolitiesMetEvent>(state.domainEvents()[1]), (PolitiesMetEvent{13, 1, 30, 20}));
    EXPECT_EQ(std::get<PolitiesMetEvent>(state.domainEvents()[2]), (PolitiesMetEvent{14, 1, 2, 20}));
}

TEST(PolityContacts, RecordingIgnoresNoPolityTheSamePolityAndAPairThatHasMet) {
    SimulationState state = midGameCampaign(22);
    const std::vector<PolityContact> before = state.polityContacts();
    state.recordContact(0, 2);
    state.recordContact(2, 0);
    state.recordContact(2, 2);
    // The mid game already holds this pair with turn 9. Recording it again, even reversed, must
    // not restamp it with turn 20.
    state.recordContact(2, 1);
    EXPECT_EQ(state.polityContacts(), before);
    EXPECT_TRUE(state.domainEvents().empty());
}

TEST(PolityContacts, DetectionMeetsAPairOnceAtTheCurrentTurn) {
    SimulationState state = midGameCampaign(22);
    state.polityContacts().clear();
    state.detectContacts();
    EXPECT_EQ(state.polityContacts(), (std::vector<PolityContact>{{1, 2, 20}}));
    EXPECT_EQ(state.domainEvents().size(), 1u);
    expectDecodesToSameBytes(state);
    // The second pass finds the pair already met, so the event count stays at 1.
    state.detectContacts();
    EXPECT_EQ(state.domainEvents().size(), 1u);
}

// Polity 1 keeps its town and warband at (-8, 4), polity 2 both at (8, -4); no explorers, no contact.
SimulationState farApart() {
    SimulationState state = midGameCampaign(22);
    state.polityContacts().clear();
    state.explorers().clear();
    // The front entries belong to polity 1 and the back ones to polity 2, so a change in the
    // fixture's order would swap the two sides here.
    state.settlements().front().location = {-8, 4};
    state.settlements().back().location = {8, -4};
    state.units().front().location = {-8, 4};
    state.units().back().location = {8, -4};
    return state;
}

// A kind the table lacks sees nothing beyond its own hex, and neither does a supply caravan, so each
// case is seen by one side only.
constexpr std::uint8_t kBlindKind = 200;

// One way for a single side to see the other. The arrangement is applied to a fresh farApart
// state, and the label is printed when the expected contact does not appear.
struct Sighting {
    const char* what;
    void (*arrange)(SimulationState&);
};

const Sighting kSightings[] = {
    {"an explorer of the higher polity",
     [](SimulationState& s) {
         // The explorer stands one hex from polity 1's town and warband at (-8, 4). It shares id
         // 11 with the caravan, and the next entity id moves past both to 12.
         s.explorers().push_back(Explorer{11, 2, {-7, 4}, 0, 0});
         s.supplyCaravans().push_back(SupplyCaravan{11, 2, 0, {}, 0, 0});
         s.nextEntityId() = 12;
     }},
    {"a settlement of the higher polity",
     [](SimulationState& s) {
         // Art n is held in bit n - 1 of the mask. The other town then stands at (-4, 4), exactly
         // 4 hexes from (-8, 4), so this also tests the outer edge of that sight range.
         s.researchStates().front().masteredArts |= 1ull << (kWatchCairnsArt - 1); // its town sees 4 hexes
         s.settlements().back().location = {-4, 4};
     }},
    {"a unit of the higher polity",
     [](SimulationState& s) {
         s.units().back().kind = kBlindKind;
         s.units().back().location = {-7, 4};
     }},
    {"a unit of the lower polity",
     [](SimulationState& s) {
         // The mirror of the case above: here the lower polity's unit is seen from (8, -4), one
         // hex away, which proves that detection looks from the higher polity's side too.
         s.units().front().kind = kBlindKind;
         s.units().front().location = {7, -4};
     }},
};

TEST(PolityContacts, DetectionLooksAtExplorersSettlementsAndUnitsOfBothSides) {
    // With nothing arranged the two sides do not meet, so a contact in the loop can come only from
    // its sighting.
    SimulationState apart = farApart();
    apart.detectContacts();
    EXPECT_TRUE(apart.polityContacts().empty());
    for (const Sighting& sighting : kSightings) {
        SimulationState state = farApart();
        sighting.arrange(state);
        state.detectContacts();
        EXPECT_EQ(state.polityContacts(), (std::vector<PolityContact>{{1, 2, 20}})) << sighting.what;
    }
}

TEST(DiplomaticRelations, AnAccordHoldsUntilItsEndTurn) {
    // The end turn itself is excluded: on turn 29 one turn remains (30 - 29), and on turn 30 the
    // accord is over.
    EXPECT_TRUE(pairWithRelation(accordUntil(30), 29).hasAccordInForce(2, 1));
    EXPECT_EQ(pairWithRelation(accordUntil(30), 29).accordTurnsRemaining(1, 2), 1u);
    EXPECT_FALSE(pairWithRelation(accordUntil(30), 30).hasAccordInForce(1, 2));
    EXPECT_EQ(pairWithRelation(accordUntil(30), 30).accordTurnsRemaining(1, 2), 0u);
}

TEST(DiplomaticRelations, APairAtWarNeverHasAnAccord) {
    DiplomaticRelation relation = accordUntil(30);
    // By its turns alone the accord would have 10 left (30 - 20). The war stance overrides them in
    // both queries.
    relation.stance = static_cast<std::uint8_t>(DiplomaticStance::War);
    relation.declaringPolity = 1;
    const SimulationState state = pairWithRelation(relation, 20);
    EXPECT_TRUE(state.areAtWar(1, 2));
    EXPECT_FALSE(state.hasAccordInForce(1, 2));
    EXPECT_EQ(state.accordTurnsRemaining(1, 2), 0u);
}

TEST(DiplomaticRelations, AnAccordWithoutItsEnvoyIsNone) {
    DiplomaticRelation relation = accordUntil(30);
    relation.envoySendingPolity = 0;
    EXPECT_FALSE(pairWithRelation(relation, 20).hasAccordInForce(1, 2));
}

TEST(DiplomaticRelations, TradeClosedByWarKeepsItsTurnsForever) {
    // The count stops at the closing turn: 25 - 10 = 15, whether asked on turn 25, 30 or 400.
    // Having opened trade stays true after the closing, so it must not be read as trade still
    // running.
    for (const std::uint64_t turn : {25u, 30u, 400u}) {
        const SimulationState state = pairWithRelation(tradeClosedByWar(10, 25), turn);
        EXPECT_EQ(state.tradeTurns(2, 1), 15u);
        EXPECT_TRUE(state.hasOpenedTrade(1, 2));
        EXPECT_TRUE(state.hasTradeClosed(1, 2));
        EXPECT_FALSE(state.isTradeActive(1, 2));
        EXPECT_FALSE(state.hasActiveTrade(1));
        EXPECT_FALSE(state.hasActiveTrade(2));
    }
}

TEST(DiplomaticRelations, OpenTradeCountsUpToTheCurrentTurn) {
    DiplomaticRelation relation;
    relation.lowPolity = 1;
    relation.highPolity = 2;
    relation.tradeOpenedTurn = 12;
    relation.tradeOpeningPolity = 2;
    const SimulationState state = pairWithRelation(relation, 20);
    // While trade is open the current turn serves as its end: 20 - 12 = 8.
    EXPECT_EQ(state.tradeTurns(1, 2), 8u);
    EXPECT_TRUE(state.isTradeActive(2, 1));
    EXPECT_TRUE(state.hasActiveTrade(1));
    EXPECT_FALSE(state.hasTradeClosed(1, 2));
    // The sum runs to the turn passed in, not to the turn counter: 21 - 12 = 9 turns give 9 gold.
    // A polity that appears in no relation gets 0.
    EXPECT_EQ(state.aggregateTradeGold(1, 21), 9u);
    EXPECT_EQ(state.aggregateTradeGold(3, 21), 0u);
}

TEST(DiplomaticRelations, ActiveTradeOfAPairNeedsBothPolitiesAndPeaceWhileThePolitysTradeReadsTheRecords) {
    // Trade left open during a war, which separates the two queries: the one for a pair respects
    // the stance, the one for a single polity asks only whether a record holds unclosed trade.
    DiplomaticRelation atWar;
    atWar.lowPolity = 1;
    atWar.highPolity = 2;
    atWar.stance = static_cast<std::uint8_t>(DiplomaticStance::War);
    atWar.declaringPolity = 2;
    atWar.tradeOpenedTurn = 12;
    atWar.tradeOpeningPolity = 1;
    const SimulationState warring = pairWithRelation(atWar, 20);
    EXPECT_FALSE(warring.isTradeActive(1, 2));
    EXPECT_TRUE(warring.hasActiveTrade(1));

    DiplomaticRelation withMissing;
    withMissing.lowPolity = 1;
    // Polity 9 does not exist, so the pair has no active trade, yet the query for polity 9 alone
    // still finds the record.
    withMissing.highPolity = 9;
    withMissing.tradeOpenedTurn = 12;
    withMissing.tradeOpeningPolity = 1;
    const SimulationState missing = pairWithRelation(withMissing, 20);
    EXPECT_FALSE(missing.isTradeActive(1, 9));
    EXPECT_TRUE(missing.hasActiveTrade(9));
}

TEST(DiplomaticRelations, APairWithoutARelationHasNoOfferNoPeaceAndNoTrade) {
    // The only relation joins 1 and 2, so the queries on 1 and 3 must return 0 or false without a
    // record to read.
    const SimulationState state = pairWithRelation(accordUntil(30), 20);
    EXPECT_EQ(state.pendingPeaceOfferFrom(1, 3), 0u);
    EXPECT_FALSE(state.hasPendingPeaceOffer(3, 1));
    EXPECT_EQ(state.peaceAcceptedTurn(1, 3), 0u);
    EXPECT_FALSE(state.hasOpenedTrade(1, 3));
    EXPECT_EQ(state.tradeTurns(1, 3), 0u);
    EXPECT_FALSE(state.areAtWar(1, 3));
}

TEST(DiplomaticRelations, APeaceOfferIsPendingOnlyWhileAtWar) {
    DiplomaticRelation relation;
    relation.lowPolity = 1;
    relation.highPolity = 2;
    relation.stance = static_cast<std::uint8_t>(DiplomaticStance::War);
    relation.declaringPolity = 1;
    relation.peaceOfferedTurn = 18;
    relation.peaceOfferingPolity = 2;
    // The result is the id of the polity that made the offer, with 0 for none.
    EXPECT_EQ(pairWithRelation(relation, 20).pendingPeaceOfferFrom(1, 2), 2u);
    EXPECT_TRUE(pairWithRelation(relation, 20).hasPendingPeaceOffer(2, 1));
    // The offer's turn and polity stay in the record, and the change of stance alone makes it stop
    // counting.
    relation.stance = static_cast<std::uint8_t>(DiplomaticStance::Peace);
    EXPECT_EQ(pairWithRelation(relation, 20).pendingPeaceOfferFrom(1, 2), 0u);
    EXPECT_FALSE(pairWithRelation(relation, 20).hasPendingPeaceOffer(1, 2));
}

TEST(DiplomaticRelations, PeaceAcceptedOnTurnZeroReadsLikeNoPeace) {
    DiplomaticRelation relation;
    relation.lowPolity = 1;
    relation.highPolity = 2;
    // The accepting polity is set but its turn is left at 0, so a caller that sees only the
    // returned turn cannot tell this from no peace at all.
    relation.declaringPolity = 1;
    relation.peaceAcceptingPolity = 2;
    EXPECT_EQ(pairWithRelation(relation, 20).peaceAcceptedTurn(2, 1), 0u);
    relation.peaceAcceptedTurn = 17;
    EXPECT_EQ(pairWithRelation(relation, 20).peaceAcceptedTurn(2, 1), 17u);
}

TEST(DiplomaticRelations, UnknownPolitiesAreNeverAtWar) {
    SimulationState state = pairWithRelation(tradeClosedByWar(10, 25), 30);
    EXPECT_TRUE(state.areAtWar(2, 1));
    EXPECT_FALSE(state.areAtWar(1, 1));
    // Removes polity 2 while its war relation stays in the list. The stale record must no longer
    // count as a war.
    state.polities().pop_back();
    EXPECT_FALSE(state.areAtWar(1, 2));
}

TEST(DiplomaticRelations, MasteredArtsOutsideTheArtsAreNever) {
    const SimulationState state = midGameCampaign(22);
    EXPECT_TRUE(state.hasMasteredArt(2, 2));
    // Arts count from 1, so 0 names none and 38 lies beyond the last. Polity 9 is unknown, and all
    // three get false.
    EXPECT_FALSE(state.hasMasteredArt(2, 0));
    EXPECT_FALSE(state.hasMasteredArt(2, 38));
    EXPECT_FALSE(state.hasMasteredArt(9, 1));
}

TEST(DiplomaticRelations, ANewRelationTakesItsSortedPlaceAtPeaceWithNothingAgreed) {
    SimulationState state = midGameCampaign(22);
    state.diplomaticRelations().clear();
    // The call creates the relation if the pair has none and stores (7, 3) as low 3, high 7. Its
    // reference is used at once, because a later insertion may move the records.
    state.diplomaticRelationFor(7, 3).stance = static_cast<std::uint8_t>(DiplomaticStance::War);
    state.diplomaticRelationFor(2, 1);
    // The swapped ids find the relation made two calls earlier, so the list ends with 2 entries,
    // not 3.
    state.diplomaticRelationFor(3, 7).declaringPolity = 7;
    ASSERT_EQ(state.diplomaticRelations().size(), 2u);
    DiplomaticRelation first;
    first.lowPolity = 1;
    first.highPolity = 2;
    EXPECT_EQ(state.diplomaticRelations()[0], first);
    EXPECT_EQ(state.diplomaticRelations()[1].lowPolity, 3u);
    EXPECT_EQ(state.diplomaticRelations()[1].highPolity, 7u);
    EXPECT_EQ(state.diplomaticRelations()[1].declaringPolity, 7u);
    EXPECT_NE(findDiplomaticRelation(state.diplomaticRelations(), 7, 3), nullptr);
}

TEST(DiplomaticRelations, AReversedTradeIntervalIsABrokenInvariant) {
    SimulationState state = pairWithRelation(tradeClosedByWar(10, 25), 30);
    // Trade opened on turn 10 and closed on 9 would make the unsigned difference wrap to a huge
    // count, so the sum throws instead of paying it out.
    state.diplomaticRelations().front().tradeClosedTurn = 9;
    EXPECT_THROW(state.aggregateTradeGold(1, 31), std::logic_error);
}

// A counter position, the number of decisions wanted from it, and whether the check refuses them
// under that revision.
struct DecisionCapacity {
    GameplayRevision revision;
    std::uint64_t next;
    std::uint64_t decisions;
    bool refused;
};

TEST(DiplomaticRelations, TheDecisionSequenceKeepsRoomOnlyUnderExplainedDiplomacy) {
    constexpr std::uint64_t most = ~0ull;
    // The counter may reach the maximum but not pass it: from most - 5 five decisions just fit,
    // from most - 4 they are one too many. Revision 9 is not limited at all, and asking for 0
    // decisions passes even at the maximum.
    const DecisionCapacity cases[] = {
        {9, most, 5, false},  {10, most - 5, 5, false}, {10, most - 4, 5, true},
        {22, most, 0, false}, {22, most, 1, true},
    };
    for (const DecisionCapacity& c : cases) {
        SimulationState state = midGameCampaign(c.revision);
        state.nextDiplomaticDecisionSequence() = c.next;
        const std::optional<CommandRejection> rejection = state.checkDecisionSequenceCapacity(c.decisions);
        EXPECT_EQ(rejection.has_value(), c.refused) << int{c.revision};
        if (rejection) {
            EXPECT_EQ(*rejection, (CommandRejection{9, "diplomatic decision sequence cannot advance"}));
        }
    }
}

} // namespace
} // namespace tavro::test
