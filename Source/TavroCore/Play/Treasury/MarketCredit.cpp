#include "Foundation/SaturatingAdd.h"
#include "Play/Treasury/MarketGold.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {
namespace {

// A Market is captured when the latest line recording its completion names another polity; a Market
// with no such line is its owner's own.
bool marketWasCaptured(const std::vector<TreasuryLedgerLine>& ledger, const Settlement& settlement) {
    const auto built = std::find_if(ledger.rbegin(), ledger.rend(), [&](const TreasuryLedgerLine& line) {
        return line.kind == static_cast<std::uint8_t>(TreasuryLedgerKind::MarketBuilt) &&
               line.settlement == settlement.id;
    });
    return built != ledger.rend() && built->polity != settlement.ownerPolity;
}

} // namespace

MarketCredit SimulationState::marketCredit(EntityId polity) const {
    MarketCredit credit;
    for (const Settlement& settlement : settlements()) {
        if (!settlement.marketMarker || settlement.ownerPolity != polity || occupationOf(settlement.id)) {
            continue;
        }
        const std::uint64_t gold = marketGoldOf(settlement.population);
        credit.gold = saturatingAdd(credit.gold, gold);
        if (marketWasCaptured(treasuryLedger(), settlement)) {
            credit.capturedPart = saturatingAdd(credit.capturedPart, gold);
        }
    }
    return credit;
}

std::uint64_t SimulationState::marketIncome(EntityId polity) const {
    return marketCredit(polity).gold;
}

} // namespace tavro
