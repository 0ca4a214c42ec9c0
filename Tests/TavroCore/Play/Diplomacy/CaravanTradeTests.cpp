/*
 * Exercises opening a caravan road between two polities and the gold it then brings in. The tests
 * start from a peaceful pair on turn 20 and put a fault or a hand-written relation into it, or
 * play turns forward with commands. A road passes from validation to the relation, an event and
 * ledger lines, then pays both treasuries while it stays open. A war stops the payments, but the
 * opened turn stays on the relation, so the same pair can't open a second road. The last test
 * checks the sums over several roads at the edge of 64 bits.
 */
#include "Support/DiplomacyStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Foundation/SerializationError.h"
#include "Play/Diplomacy/TradeRun.h"
#include "Rules/Arts.h"
#include "State/DiplomacyRecords.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace tavro::test {
namespace {

// The ledger stores its kind as a raw byte, so the enum values are cast once here to be compared
// with it directly.
constexpr std::uint8_t kRoadOpened = static_cast<std::uint8_t>(TreasuryLedgerKind::RoadOpened);
constexpr std::uint8_t kCaravanRoad = static_cast<std::uint8_t>(TreasuryLedgerKind::CaravanRoad);

// Polity 2 is the opener, so a test that opens the road by command must issue it from polity 2 to
// match this record. The fields for war, closing and peace keep their defaults, which makes the
// road an open one.
DiplomaticRelation roadOpenedOn(std::uint64_t turn) {
    DiplomaticRelation relation;
    relation.lowPolity = 1;
    relation.highPolity = 2;
    relation.tradeOpenedTurn = turn;
    relation.tradeOpeningPolity = 2;
    return relation;
}

// Relies on polity 1's research record being the first in the list. The whole record goes, not
// just an art, so the check has to cope with an issuer that has no research state.
Fault researchOf1Removed() {
    return [](SimulationState& state) { state.researchStates().erase(state.researchStates().begin()); };
}
// Arts are numbered from one and bits from zero, hence the shift by the art less one. The other
// arts stay mastered.
Fault polity1ForgetsSaltRoads() {
    return [](SimulationState& state) {
        state.researchStates().front().masteredArts &= ~(std::uint64_t{1} << (kSaltRoadsArt - 1));
    };
}

TEST(OpenTrade, ChecksComeInTheirOrder) {
    const Fault events = eventsExhausted();
    const RejectionText noTarget{3, "trade target does not identify another authoritative polity"};
    const RejectionText needsArt{46, "opening caravan trade requires Salt Roads"};
    const RejectionText opened{48, "the bounded caravan route has already been opened"};
    // The road opens on turn 12, a war closes it on turn 15 and peace returns on turn 18. With the
    // war over, the earlier opening is what still forbids a new road.
    DiplomaticRelation closedByWar = roadOpenedOn(12);
    closedByWar.declaredTurn = 15;
    closedByWar.declaringPolity = 1;
    closedByWar.tradeClosedTurn = 15;
    closedByWar.tradeClosingPolity = 1;
    closedByWar.peaceAcceptedTurn = 18;
    closedByWar.peaceAcceptingPolity = 2;
    // A row breaks the check it names and, as a rule, later ones too, so the expected text shows
    // which check speaks first. For example, "never met" also carries a war and exhausted events,
    // yet must answer 42 and not 41. Keep the later faults when adding a row, or it no longer
    // proves the order. The last row shows that opening trade needs no diplomatic decision
    // sequence.
    const std::vector<CheckRow> rows{
        {"match ended", kExplainedDiplomacy, 1, all({matchEnded(), researchOf1Removed(), events}),
         matchOverText()},
        {"itself", kExplainedDiplomacy, 1, all({researchOf1Removed(), events}), noTarget},
        {"no polity", kExplainedDiplomacy, 99, all({researchOf1Removed(), events}), noTarget},
        {"no research state, before the contact", kExplainedDiplomacy, 2,
         all({researchOf1Removed(), neverMet(), events}), needsArt},
        {"no Salt Roads, before the contact", kLegacyDiplomacy, 2,
         all({polity1ForgetsSaltRoads(), neverMet(), events}), needsArt},
        {"never met", kExplainedDiplomacy, 2, all({neverMet(), relationIs(atWar(15, 2)), events}),
         RejectionText{42, "trade cannot open with a people not yet met"}},
        {"at war", kExplainedDiplomacy, 2, all({relationIs(atWar(15, 2)), events}),
         RejectionText{41, "caravan trade cannot open during war"}},
        {"open", kExplainedDiplomacy, 2, all({relationIs(roadOpenedOn(12)), events}), opened},
        {"closed by a war", kExplainedDiplomacy, 2, all({relationIs(closedByWar), events}), opened},
        {"events", kExplainedDiplomacy, 2, events, noEventLeftText()},
        {"accepted with no decision left", kExplainedDiplomacy, 2, decisionsExhausted(), std::nullopt},
    };
    // The issuer is polity 1 throughout, and the row's id is the partner. That is why id 1 stands
    // for "itself" and 99 for an unknown polity.
    expectRows(rows, peacefulPair, [](const SimulationState& state, EntityId partner) {
        return state.validateOpenTrade(1, partner);
    });
}

TEST(OpenTrade, OnlyTheIssuerNeedsSaltRoads) {
    SimulationState state = peacefulPair(kExplainedDiplomacy);
    // The last research record is polity 2's. Without the art it can still be the partner of
    // polity 1, but its own attempt is refused with reason 46.
    state.researchStates().back().masteredArts &= ~(std::uint64_t{1} << (kSaltRoadsArt - 1));
    EXPECT_EQ(textOf(state.validateOpenTrade(1, 2)), std::nullopt);
    EXPECT_EQ(state.validateOpenTrade(2, 1)->reason, 46u);
}

// Keeps the ledger's order, which the tests that compare whole lists of lines depend on.
std::vector<TreasuryLedgerLine> linesOfKind(const SimulationState& state, std::uint8_t kind) {
    std::vector<TreasuryLedgerLine> lines;
    std::copy_if(state.treasuryLedger().begin(), state.treasuryLedger().end(), std::back_inserter(lines),
                 [kind](const TreasuryLedgerLine& line) { return line.kind == kind; });
    return lines;
}

TEST(OpenTrade, BothTreasuriesNoteTheRoadWithNoGoldTheIssuersFirst) {
    SimulationState state = peacefulPair(kLegacyDiplomacy);
    // Ledger sequences run on from the lines already there, so the two new ones must be this size
    // plus one and plus two.
    const std::size_t ledgerBefore = state.treasuryLedger().size();
    ASSERT_EQ(textOf(state.applyCommand(Command{2, OpenTradePayload{1}}).rejection), std::nullopt);

    DiplomaticRelation expected = roadOpenedOn(20);
    EXPECT_EQ(state.diplomaticRelations(), std::vector<DiplomaticRelation>{expected});
    ASSERT_EQ(state.domainEvents().size(), 1u);
    EXPECT_EQ(std::get<TradeOpenedEvent>(state.domainEvents().front()), (TradeOpenedEvent{12, 2, 1, 20, 1}));
    const std::vector<TreasuryLedgerLine> lines = linesOfKind(state, kRoadOpened);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(state.treasuryLedger().size(), ledgerBefore + 2);
    // Both lines name event 12 and carry no gold. Polity 2 comes first because it issued the
    // command, although its id is the higher one.
    const std::vector<TreasuryLedgerLine> expectedLines{
        {.sequence = ledgerBefore + 1,
         .eventSequence = 12,
         .polity = 2,
         .turn = 20,
         .kind = kRoadOpened,
         .goldAmount = 0,
         .balanceAfter = state.treasuryBalance(2),
         .otherPolity = 1},
        {.sequence = ledgerBefore + 2,
         .eventSequence = 12,
         .polity = 1,
         .turn = 20,
         .kind = kRoadOpened,
         .goldAmount = 0,
         .balanceAfter = state.treasuryBalance(1),
         .otherPolity = 2},
    };
    EXPECT_EQ(lines, expectedLines);
    // Guards the comparison above: with equal balances, lines that had swapped the two treasuries'
    // balances would still pass.
    EXPECT_NE(state.treasuryBalance(1), state.treasuryBalance(2));
    EXPECT_TRUE(state.isTradeActive(1, 2));
    expectDecodesToSameBytes(state);
}

// The polity must have a treasury account, since the lookup's result is dereferenced at once.
std::uint64_t settledTradeGold(const SimulationState& state, EntityId polity) {
    return findTreasuryAccount(state.treasuryAccounts(), polity)->settledTradeGold;
}

// Polity 1 ends every turn, and the state is encoded and read back after each one, so a turn that
// leaves an unreadable state fails where it happens. The return type is void because the ASSERT
// macros require it.
void endTurns(SimulationState& state, int turns) {
    for (int i = 0; i < turns; ++i) {
        ASSERT_EQ(textOf(state.applyCommand(Command{1, EndTurnPayload{}}).rejection), std::nullopt);
        expectDecodesToSameBytes(state);
    }
}

TEST(CaravanTrade, ARoadPaysEachTurnItStaysOpenAndAWarEndsItForGood) {
    for (const GameplayRevision revision : {kLegacyDiplomacy, GameplayRevision{1}}) {
        SimulationState state = peacefulPair(revision);
        // The script makes war and peace for both sides: outside a skirmish no rival plays its own turn.
        state.skirmish() = false;
        state.playerPolity() = 0;
        ASSERT_EQ(textOf(state.applyOpenTrade(1, 2)), std::nullopt);
        // The road opened on turn 20 pays nothing that turn. The first payment of one gold to each
        // side falls on turn 21.
        endTurns(state, 1);
        EXPECT_EQ(settledTradeGold(state, 1), 1u) << int{revision};
        EXPECT_EQ(settledTradeGold(state, 2), 1u);
        std::vector<TreasuryLedgerLine> paid = linesOfKind(state, kCaravanRoad);
        ASSERT_EQ(paid.size(), 2u);
        for (const TreasuryLedgerLine& line : paid) {
            EXPECT_EQ(line.goldAmount, 1u);
            EXPECT_EQ(line.turn, 21u);
        }
        // Nine more turns reach turn 30. Ten paid turns give each side 10 gold and the ledger 2 x
        // 10 = 20 lines.
        endTurns(state, 9);
        EXPECT_EQ(state.turnCounter(), 30u);
        EXPECT_EQ(settledTradeGold(state, 1), 10u);
        EXPECT_EQ(settledTradeGold(state, 2), 10u);
        EXPECT_EQ(linesOfKind(state, kCaravanRoad).size(), 20u);

        // Eight more paid turns reach turn 38, where the war begins. The three turns after it add
        // nothing, so the totals stay at 18 gold each and 36 lines.
        endTurns(state, 8);
        ASSERT_EQ(textOf(state.applyDeclareWar(2, 1)), std::nullopt);
        endTurns(state, 3);
        EXPECT_EQ(settledTradeGold(state, 1), 18u);
        EXPECT_EQ(settledTradeGold(state, 2), 18u);
        EXPECT_EQ(linesOfKind(state, kCaravanRoad).size(), 36u);
        ASSERT_EQ(textOf(state.applyOfferPeace(1, 2)), std::nullopt);
        ASSERT_EQ(textOf(state.applyAcceptPeace(2, 1)), std::nullopt);
        // Peace doesn't reopen the road, and neither side can open another. The paid turns stay at
        // 38 - 20 = 18.
        EXPECT_EQ(state.validateOpenTrade(1, 2)->reason, 48u);
        EXPECT_EQ(state.validateOpenTrade(2, 1)->reason, 48u);
        EXPECT_EQ(state.tradeTurns(1, 2), 18u);
        expectDecodesToSameBytes(state);
    }
}

// The maximum is odd, so half of it rounded down, taken twice, is the maximum less one and still
// fits. One turn more gives 2^63 twice, which is 2^64 and overflows. Polity 1 is on both roads,
// polity 3 on one and polity 4 on none. Opening on turn 0 makes a road's paid turns equal to the
// turn passed in.
TEST(TradeTurns, TheReadersSumOverflowsAsAStoredStateFaultAndTheRulesSumAsABrokenRule) {
    DiplomaticRelation first = roadOpenedOn(0);
    DiplomaticRelation second = roadOpenedOn(0);
    second.highPolity = 3;
    const std::uint64_t last = std::numeric_limits<std::uint64_t>::max();
    const std::vector<DiplomaticRelation> relations{first, second};
    EXPECT_EQ(aggregateTradeTurns(relations, last / 2, 1), last / 2 * 2);
    EXPECT_EQ(aggregateTradeTurns(relations, last / 2, 3), last / 2);
    EXPECT_EQ(aggregateTradeTurns(relations, last / 2, 4), 0u);
    EXPECT_THROW(aggregateTradeTurns(relations, last / 2 + 1, 1), SerializationError);

    SimulationState state = peacefulPair(kLegacyDiplomacy);
    state.diplomaticRelations() = relations;
    EXPECT_EQ(state.aggregateTradeGold(1, last / 2), last / 2 * 2);
    EXPECT_THROW(state.aggregateTradeGold(1, last / 2 + 1), std::logic_error);
    // Turn 11 lies before the opening on turn 12, so the count would be negative. The rules treat
    // that as a broken rule too.
    state.diplomaticRelations() = {roadOpenedOn(12)};
    EXPECT_THROW(state.aggregateTradeGold(1, 11), std::logic_error);
}

} // namespace
} // namespace tavro::test
