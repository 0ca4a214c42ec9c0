/*
 * Reads a polity's gold balance, which is zero when it has no account.
 */
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

namespace tavro {

std::uint64_t SimulationState::treasuryBalance(EntityId polity) const {
    const TreasuryAccount* account = findTreasuryAccount(treasuryAccounts(), polity);
    return account == nullptr ? 0 : account->balance;
}

} // namespace tavro
