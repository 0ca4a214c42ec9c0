/*
 * Pays each treasury account its unsettled trade gold, Market gold and local commerce, then
 * records the payment as one event and up to four ledger lines. For each account the sums are
 * checked first, the account is updated next, and the event and lines follow. The lines are
 * replayed from the old balance and must end at the new one.
 */
#include "State/SimulationState.h"

#include <limits>
#include <stdexcept>

namespace tavro {
namespace {

using u128 = unsigned __int128;

// Sums are formed in 128 bits, so one that exceeds 64 bits is still exact when compared with this
// limit.
constexpr u128 kMost = std::numeric_limits<std::uint64_t>::max();

// The preflight refuses a turn whose credit would overflow; here an overflow is a broken invariant, and
// nothing is stored before the sums are known to fit.
std::uint64_t checkedSum(u128 sum, const char* what) {
    if (sum > kMost) {
        throw std::overflow_error(what);
    }
    return static_cast<std::uint64_t>(sum);
}

// One line of the credit, written only for gold that actually moved.
void appendCreditLine(SimulationState& state, const TreasuryCreditedEvent& event, TreasuryLedgerKind kind,
                      std::uint64_t amount, std::uint64_t& runningBalance) {
    if (amount == 0) {
        return;
    }
    runningBalance += amount;
    state.appendTreasuryLedgerLine(TreasuryLedgerLine{.eventSequence = event.sequence,
                                                      .polity = event.polity,
                                                      .turn = event.turn,
                                                      .kind = static_cast<std::uint8_t>(kind),
                                                      .goldAmount = amount,
                                                      .balanceAfter = runningBalance});
}

} // namespace

void SimulationState::creditTreasuries() {
    const std::uint64_t turn = turnCounter();
    for (TreasuryAccount& account : treasuryAccounts()) {
        const std::uint64_t trade = unsettledTradeGold(account, turn);
        const MarketCredit market = marketCredit(account.polity);
        const std::uint64_t local = localCommerceIncome(account.polity);
        if (trade == 0 && market.gold == 0 && local == 0) {
            continue;
        }
        // Widening the first term makes the whole addition 128 bits wide. Without it the sum could
        // wrap before the check sees it.
        const std::uint64_t total =
            checkedSum(u128{trade} + market.gold + local, "treasury credit overflows");
        const std::uint64_t balance = checkedSum(u128{account.balance} + total, "treasury balance overflows");
        const std::uint64_t marketEarned =
            checkedSum(u128{account.marketGoldEarned} + market.gold, "treasury market gold earned overflows");
        const std::uint64_t localEarned = checkedSum(u128{account.localCommerceGoldEarned} + local,
                                                     "treasury local commerce gold earned overflows");
        const std::uint64_t balanceBefore = account.balance;
        // This brings the settled gold level with the trade history, so the same trade is not paid
        // twice: with 40 settled and a history of 55, 15 is paid now and 55 counts as settled.
        account.settledTradeGold += trade;
        account.marketGoldEarned = marketEarned;
        account.localCommerceGoldEarned = localEarned;
        account.balance = balance;

        TreasuryCreditedEvent event{.polity = account.polity,
                                    .turn = turn,
                                    .total = total,
                                    .tradePart = trade,
                                    .marketPart = market.gold,
                                    .capturedMarketPart = market.capturedPart,
                                    .balanceAfter = balance,
                                    .localCommercePart = local};
        // The ledger lines refer to the event by its sequence, so it must be appended before them.
        event.sequence = appendDomainEvent(event);
        // Guards the unsigned subtraction below, which would otherwise wrap to a huge amount.
        if (market.gold < market.capturedPart) {
            throw std::logic_error("captured Market credit exceeds Market credit");
        }
        std::uint64_t running = balanceBefore;
        appendCreditLine(*this, event, TreasuryLedgerKind::CaravanRoad, trade, running);
        appendCreditLine(*this, event, TreasuryLedgerKind::Market, market.gold - market.capturedPart,
                         running);
        appendCreditLine(*this, event, TreasuryLedgerKind::CapturedMarket, market.capturedPart, running);
        appendCreditLine(*this, event, TreasuryLedgerKind::LocalCommerce, local, running);
        // From a balance of 100, trade 5, Market 12 with 4 of it captured, and local 3 give lines
        // of 5, 8, 4 and 3. The running balance goes 105, 113, 117, 120 and must match the
        // account.
        if (running != account.balance) {
            throw std::logic_error("treasury credit components do not balance");
        }
    }
}

} // namespace tavro
