#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro {

// The settled gold only ever follows the trade history, so an account ahead of it is broken; the
// difference must not wrap into a fortune.
std::uint64_t SimulationState::unsettledTradeGold(const TreasuryAccount& account,
                                                  std::uint64_t upToTurn) const {
    const std::uint64_t trade = aggregateTradeGold(account.polity, upToTurn);
    if (account.settledTradeGold > trade) {
        throw std::logic_error("treasury settled trade gold exceeds trade history");
    }
    return trade - account.settledTradeGold;
}

} // namespace tavro
