/*
 * Adds up the local commerce, market and trade gold each account would receive and checks that it
 * fits the balance and running totals, writing nothing to the state. The caller passes the
 * settlements as the settlement phase leaves them, so new populations and markets count. The first
 * account that would overflow ends the run with a refusal; otherwise accounts with income are
 * counted.
 */
#include "Foundation/SaturatingAdd.h"
#include "Play/Settlements/FarmClaims.h"
#include "Play/Treasury/MarketGold.h"
#include "Play/TurnEnd/TurnEndPreflight.h"
#include "Rules/RejectionReasons.h"
#include "State/SimulationState.h"

#include <limits>

namespace tavro {
namespace {

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

constexpr std::uint64_t headroom(std::uint64_t value) {
    return kMost - value;
}

// Settlements whose occupation does not end this turn earn their owner nothing.
bool heldBack(const SimulationState& state, const Settlement& settlement) {
    const std::optional<OccupationRecord> occupation = state.occupationOf(settlement.id);
    // A garrisoned settlement on its last recovery turn earns already; one with 2 turns left, or
    // without a garrison, does not.
    return occupation && !(occupation->recoveryTurns == 1 && state.isSettlementGarrisoned(settlement.id));
}

CommandRejection overflowRefusal(const char* message) {
    return CommandRejection{kRejectTreasuryOverflow, message};
}

} // namespace

TreasuryDryRun runTreasuryDryRun(const SimulationState& state, const std::vector<Settlement>& settlements) {
    TreasuryDryRun run;
    // Relies on the caller having ruled out the maximum turn, as validateEndTurn does; otherwise
    // this wraps to 0.
    const std::uint64_t nextTurn = state.turnCounter() + 1;
    const FarmClaims claims = state.farmClaims();
    for (const TreasuryAccount& account : state.treasuryAccounts()) {
        std::uint64_t local = 0;
        std::uint64_t market = 0;
        for (const Settlement& settlement : settlements) {
            if (settlement.ownerPolity != account.polity || heldBack(state, settlement)) {
                continue;
            }
            // A wrapped sum could come out small and slip past the checks below; a saturated one
            // stays at the maximum.
            local = saturatingAdd(local, state.settlementLocalCommerce(settlement, claims));
            if (settlement.marketMarker) {
                market = saturatingAdd(market, marketGoldOf(settlement.population));
            }
        }
        const std::uint64_t trade = state.unsettledTradeGold(account, nextTurn);

        // The order matters: once market fits above local, and trade fits in what remains, the
        // three-way sum compared with the balance cannot wrap.
        if (local > headroom(account.localCommerceGoldEarned) || market > headroom(local) ||
            trade > kMost - local - market || trade + local + market > headroom(account.balance)) {
            run.refusal = overflowRefusal("completed-turn local commerce income would overflow");
            return run;
        }
        if (market > headroom(account.marketGoldEarned) || trade > headroom(market) ||
            trade + market > headroom(account.balance)) {
            run.refusal = overflowRefusal("completed-turn treasury income would overflow");
            return run;
        }
        if (trade != 0 || market != 0 || local != 0) {
            ++run.credits;
        }
    }
    return run;
}

} // namespace tavro
