/*
 * Checks how creditTreasuries turns open trade, Markets and local commerce into balances, running
 * tallies, ledger lines and one TreasuryCreditedEvent per earning polity. States start as raw
 * mid-game data, are adjusted and then decoded; tests either end turns by command or call the
 * credit directly. They note the ledger size first and inspect only the lines added after it. The
 * closing tests expect exact failure messages for a broken trade tally and for sums that overflow.
 */
#include "Support/ScriptedGameChecks.h"
#include "Support/StateFixtures.h"

#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tavro::test {
namespace {

// With a tally already at this value, adding even 1 gold overflows.
constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint8_t kCaravanRoad = static_cast<std::uint8_t>(TreasuryLedgerKind::CaravanRoad);
constexpr std::uint8_t kMarket = static_cast<std::uint8_t>(TreasuryLedgerKind::Market);
constexpr std::uint8_t kCapturedMarket = static_cast<std::uint8_t>(TreasuryLedgerKind::CapturedMarket);
constexpr std::uint8_t kLocalCommerce = static_cast<std::uint8_t>(TreasuryLedgerKind::LocalCommerce);
constexpr std::uint8_t kMarketBuilt = static_cast<std::uint8_t>(TreasuryLedgerKind::MarketBuilt);

// The mid game at turn 20 with a road between polities 1 and 2 opened on the given turn (0: none).
RawState midGameWithRoad(GameplayRevision revision, std::uint64_t roadOpenedTurn) {
    RawState raw = midGameState(kNewestStateVersion, revision);
    if (roadOpenedTurn != 0) {
        raw.relations = {
            RawRelation{.low = 1, .high = 2, .tradeOpenedTurn = roadOpenedTurn, .tradeOpener = 1}};
        for (RawAccount& account : raw.accounts) {
            // Trade up to turn 20 counts as already paid. A road opened on turn 18 leaves 2 gold
            // settled, so the credit on turn 21 owes only 1. The opening turn must not exceed 20,
            // as the subtraction is unsigned.
            account.settledTrade = 20 - roadOpenedTurn;
        }
        raw.accounts[0].balance += 20 - roadOpenedTurn;
    }
    return raw;
}

std::vector<TreasuryCreditedEvent> creditEvents(const SimulationState& state) {
    std::vector<TreasuryCreditedEvent> events;
    for (const DomainEvent& event : state.domainEvents()) {
        if (const auto* credited = std::get_if<TreasuryCreditedEvent>(&event)) {
            events.push_back(*credited);
        }
    }
    return events;
}

// The start index is the ledger size noted before the step under test. The lines are copied, so
// later changes to the state don't affect them.
std::vector<TreasuryLedgerLine> linesAfter(const SimulationState& state, std::size_t first) {
    return {state.treasuryLedger().begin() + static_cast<std::ptrdiff_t>(first),
            state.treasuryLedger().end()};
}

CommandOutcome endTurn(SimulationState& state) {
    return state.applyCommand(Command{1, EndTurnPayload{}});
}

TEST(TreasuryCredit, APolityWithNothingToEarnGetsNoEventAndNoLine) {
    // Without a road there is no trade to pay, and revision 1 has no base gold from local
    // commerce.
    SimulationState state = decode(midGameWithRoad(1, 0));
    const std::vector<TreasuryAccount> accounts = state.treasuryAccounts();
    const std::vector<TreasuryLedgerLine> ledger = state.treasuryLedger();
    state.creditTreasuries();
    EXPECT_TRUE(state.domainEvents().empty());
    EXPECT_EQ(state.treasuryLedger(), ledger);
    EXPECT_EQ(state.treasuryAccounts(), accounts);
}

TEST(TreasuryCredit, AnOpenRoadAloneAddsOneLineOfOneGoldEachTurn) {
    SimulationState state = decode(midGameWithRoad(1, 18));
    // The state stands at turn 20, so the first end of turn credits turn 21.
    for (std::uint64_t turn = 21; turn <= 23; ++turn) {
        const std::size_t linesBefore = state.treasuryLedger().size();
        const std::size_t eventsBefore = creditEvents(state).size();
        ASSERT_FALSE(endTurn(state).rejection.has_value());
        const std::vector<TreasuryLedgerLine> lines = linesAfter(state, linesBefore);
        const std::vector<TreasuryCreditedEvent> events = creditEvents(state);
        // Both polities share the road, so each gets one line and one event, in the order of the
        // accounts.
        ASSERT_EQ(lines.size(), 2u);
        ASSERT_EQ(events.size(), eventsBefore + 2);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TreasuryAccount& account = state.treasuryAccounts()[i];
            const TreasuryCreditedEvent& event = events[eventsBefore + i];
            // Ledger sequences count from 1 without gaps, so the line at index n carries n + 1.
            EXPECT_EQ(lines[i].sequence, linesBefore + i + 1);
            EXPECT_EQ(lines[i].eventSequence, event.sequence);
            EXPECT_EQ(lines[i].polity, account.polity);
            EXPECT_EQ(lines[i].turn, turn);
            EXPECT_EQ(lines[i].kind, kCaravanRoad);
            EXPECT_EQ(lines[i].goldAmount, 1u);
            EXPECT_EQ(lines[i].balanceAfter, account.balance);
            // The tally covers the whole life of the road: 3 gold at turn 21, of which 2 were
            // settled before.
            EXPECT_EQ(account.settledTradeGold, turn - 18);
            // After the turn come the total and the trade gold, both 1, then zero Market and
            // captured gold, the new balance and zero local commerce.
            EXPECT_EQ(event, (TreasuryCreditedEvent{event.sequence, account.polity, turn, 1, 1, 0, 0,
                                                    account.balance, 0}));
        }
        expectDecodesToSameBytes(state);
    }
}

// Polity 1 built Markets in its capital and in the town polity 2 took from it; polity 2 also has a large
// town with a Market of its own.
SimulationState marketsOfBothKinds() {
    RawState raw = midGameWithRoad(22, 17);
    raw.settlements[1].market = 1;
    raw.settlements[0].market = 1;
    RawSettlement town;
    town.id = 11;
    town.q = -3;
    town.r = 3;
    // One person above the second step of 2400, so this Market earns the full 9 gold.
    town.population = 2401;
    town.owner = 2;
    town.market = 1;
    raw.settlements.push_back(town);
    // The new town's people also need a group of the same size, and the next entity id has to lie
    // beyond the ids 11 and 12 used here.
    raw.groups.push_back(RawGroup{.id = 12, .q = -3, .r = 3, .size = 2401, .settlement = 11});
    raw.nextEntityId = 13;
    // These lines name polity 1 as the builder in towns 3 and 4. Town 11 has no such line, and its
    // Market counts as polity 2's own.
    for (const std::uint64_t settlement : {3, 4}) {
        raw.ledger.push_back(RawLedgerLine{.sequence = raw.ledger.size() + 1,
                                           .eventSequence = 10,
                                           .polity = 1,
                                           .turn = 16,
                                           .kind = kMarketBuilt,
                                           .balanceAfter = 20,
                                           .settlement = settlement});
    }
    return decode(raw);
}

TEST(TreasuryCredit, MarketsCountAsCapturedForTheTakerAndAsOwnForTheBuilder) {
    const SimulationState state = marketsOfBothKinds();
    EXPECT_EQ(state.marketCredit(1), (MarketCredit{3, 0}));
    // The first figure includes the second: 9 from town 11 plus 3 from the captured town 4 make
    // 12, of which 3 are captured.
    EXPECT_EQ(state.marketCredit(2), (MarketCredit{12, 3}));
    EXPECT_EQ(state.marketIncome(2), 12u);

    SimulationState occupied = marketsOfBothKinds();
    occupied.occupations().push_back(OccupationRecord{4, 1, 18, 5});
    // Occupying town 4 removes its 3 gold from both figures, leaving the 9 of town 11.
    EXPECT_EQ(occupied.marketCredit(2), (MarketCredit{9, 0}));
}

TEST(TreasuryCredit, LinesComeTradeMarketCapturedMarketLocalCommerceAndEndOnTheBalance) {
    SimulationState state = marketsOfBothKinds();
    // Trade from turn 17 was settled up to turn 20; credit at turn 22 earns two more.
    state.turnCounter() = 22;
    // Read before the credit so that the expected sums below rest on the same state the credit
    // sees.
    const std::uint64_t local = state.localCommerceIncome(2);
    ASSERT_GT(local, 0u);
    // A copy, because the credit changes the stored account.
    const TreasuryAccount before = *findTreasuryAccount(state.treasuryAccounts(), 2);
    const std::size_t linesBefore = state.treasuryLedger().size();

    state.creditTreasuries();

    const TreasuryAccount& after = *findTreasuryAccount(state.treasuryAccounts(), 2);
    EXPECT_EQ(after.balance, before.balance + 2 + 12 + local);
    // Turn 22 less opening turn 17 makes 5 gold in all; 3 were settled by turn 20, so 2 are new.
    EXPECT_EQ(after.settledTradeGold, 5u);
    EXPECT_EQ(after.marketGoldEarned, before.marketGoldEarned + 12);
    EXPECT_EQ(after.localCommerceGoldEarned, before.localCommerceGoldEarned + local);

    const std::vector<TreasuryCreditedEvent> events = creditEvents(state);
    ASSERT_EQ(events.size(), 2u);
    // Polity 1 is credited first, so the second event belongs to polity 2.
    const TreasuryCreditedEvent& event = events[1];
    EXPECT_EQ(event,
              (TreasuryCreditedEvent{event.sequence, 2, 22, 2 + 12 + local, 2, 12, 3, after.balance, local}));

    std::vector<TreasuryLedgerLine> lines;
    for (const TreasuryLedgerLine& line : linesAfter(state, linesBefore)) {
        if (line.polity == 2) {
            lines.push_back(line);
        }
    }
    const std::uint8_t kinds[] = {kCaravanRoad, kMarket, kCapturedMarket, kLocalCommerce};
    // The event reports 12 Market gold with the captured 3 inside it, while the ledger splits it
    // into 9 and 3. Both ways add up to the same balance.
    const std::uint64_t amounts[] = {2, 9, 3, local};
    ASSERT_EQ(lines.size(), 4u);
    std::uint64_t running = before.balance;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        running += amounts[i];
        EXPECT_EQ(lines[i].kind, kinds[i]);
        EXPECT_EQ(lines[i].goldAmount, amounts[i]);
        EXPECT_EQ(lines[i].balanceAfter, running);
        // All lines of one credit point back to the same event.
        EXPECT_EQ(lines[i].eventSequence, event.sequence);
        EXPECT_EQ(lines[i].turn, 22u);
        EXPECT_EQ(lines[i].settlement, 0u);
        EXPECT_EQ(lines[i].otherPolity, 0u);
        EXPECT_EQ(lines[i].project, 0u);
    }
    EXPECT_EQ(running, after.balance);
    // The builder's own line: no captured part.
    std::vector<std::uint8_t> builderKinds;
    for (const TreasuryLedgerLine& line : linesAfter(state, linesBefore)) {
        if (line.polity == 1) {
            builderKinds.push_back(line.kind);
        }
    }
    EXPECT_EQ(builderKinds, (std::vector<std::uint8_t>{kCaravanRoad, kMarket, kLocalCommerce}));
    expectDecodesToSameBytes(state);
}

// A step that doesn't throw yields a text that matches no expected message, so the comparison
// fails instead of passing silently.
std::string failureOf(const auto& step) {
    try {
        step();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no failure>";
}

TEST(TreasuryCredit, SettledTradeGoldAheadOfTheTradeHistoryIsABrokenInvariant) {
    SimulationState state = decode(midGameWithRoad(22, 0));
    // No road was ever opened, so the trade history allows 0 gold and a settled amount of 1 is
    // already too much.
    findTreasuryAccount(state.treasuryAccounts(), 2)->settledTradeGold = 1;
    const std::string message = "treasury settled trade gold exceeds trade history";
    EXPECT_EQ(failureOf([&] { state.creditTreasuries(); }), message);
    // The check made before ending a turn must report the same failure as the credit itself.
    EXPECT_EQ(failureOf([&] { static_cast<void>(state.validateEndTurn()); }), message);
}

struct OverflowingTally {
    // A pointer to member lets one loop body fill a different tally of the account in each case.
    std::uint64_t TreasuryAccount::*tally;
    const char* message;
};

TEST(TreasuryCredit, ASumThatWouldNotFitIsRefusedBeforeAnythingIsStored) {
    const OverflowingTally cases[] = {
        {&TreasuryAccount::balance, "treasury balance overflows"},
        {&TreasuryAccount::marketGoldEarned, "treasury market gold earned overflows"},
        {&TreasuryAccount::localCommerceGoldEarned, "treasury local commerce gold earned overflows"},
    };
    for (const OverflowingTally& c : cases) {
        SimulationState state = marketsOfBothKinds();
        TreasuryAccount& account = *findTreasuryAccount(state.treasuryAccounts(), 2);
        account.*c.tally = kMost;
        const std::vector<TreasuryAccount> accounts = state.treasuryAccounts();
        const std::size_t lines = state.treasuryLedger().size();
        EXPECT_EQ(failureOf([&] { state.creditTreasuries(); }), c.message);
        // Only polity 2's account is compared, since polity 1 has already received its gold. Even
        // when just a tally overflows and the balance would fit, polity 2's account must stay
        // untouched.
        EXPECT_EQ(state.treasuryAccounts()[1], accounts[1]);
        // Only polity 1, credited first, wrote its Market and local commerce lines (its trade is settled).
        EXPECT_EQ(state.treasuryLedger().size(), lines + 2);
    }
}

} // namespace
} // namespace tavro::test
