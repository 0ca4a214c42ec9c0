/*
 * Answers read-only questions about a polity's research, treasury totals and ledger, and lists the
 * settlement records retained for the player. The four queries take one path: without session
 * state they return kSessionNoCampaign, bad arguments are turned away before any decoding, and
 * then decodeSessionState supplies the state the answer is built from. The caller's out is
 * assigned just before kSessionDone, so the other codes leave it as it was. Exceptions raised
 * while an answer is built become kSessionFailed.
 */
#include "Presentation/PolityPresence.h"
#include "Session/CampaignSession.h"
#include "Session/SessionQueryAccess.h"
#include "State/EntityLookups.h"
#include "State/TreasuryRecords.h"

#include <algorithm>

namespace tavro {
namespace {

// The kinds a ledger line can carry; any other stored value reads as the oldest kind.
std::uint8_t ledgerKindShown(std::uint8_t kind) {
    // A range test, so it relies on the enum values from Market to ForwardProvisions having no
    // gap: 2 and 9 pass unchanged, while 0 and 10 both come back as 1. A kind added after
    // ForwardProvisions would read as CaravanRoad until this upper bound moves.
    const bool known = kind >= static_cast<std::uint8_t>(TreasuryLedgerKind::Market) &&
                       kind <= static_cast<std::uint8_t>(TreasuryLedgerKind::ForwardProvisions);
    return known ? kind : static_cast<std::uint8_t>(TreasuryLedgerKind::CaravanRoad);
}

// The line's polity is left out of the entry, since the caller has already filtered on it.
TreasuryLedgerEntry ledgerEntryOf(const TreasuryLedgerLine& line) {
    return TreasuryLedgerEntry{.sequence = line.sequence,
                               .eventSequence = line.eventSequence,
                               .turn = line.turn,
                               .kind = ledgerKindShown(line.kind),
                               .amount = line.goldAmount,
                               .balanceAfter = line.balanceAfter,
                               .settlement = line.settlement,
                               .otherPolity = line.otherPolity,
                               .project = line.project};
}

} // namespace

std::uint8_t CampaignSession::researchStatus(EntityId polity, ResearchStatus& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    if (polity == 0) {
        return kSessionBadArgument;
    }
    try {
        const SimulationState& state = decodeSessionState(*state_);
        // An id without a research record gets the same code as id 0, so a caller cannot tell the
        // two apart.
        const ResearchState* research = findResearchState(state.researchStates(), polity);
        if (research == nullptr) {
            return kSessionBadArgument;
        }
        // researchPerTurn is asked of the state at query time; the other three values are copied
        // from the stored record.
        out = ResearchStatus{.currentArt = research->currentArt,
                             .progress = research->progress,
                             .researchPerTurn = state.researchPerTurn(polity),
                             .masteredArts = research->masteredArts};
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

std::uint8_t CampaignSession::treasurySummary(EntityId polity, TreasurySummary& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    if (polity == 0) {
        return kSessionBadArgument;
    }
    try {
        const SimulationState& state = decodeSessionState(*state_);
        const TreasuryAccount* account = findTreasuryAccount(state.treasuryAccounts(), polity);
        if (account == nullptr) {
            return kSessionBadArgument;
        }
        // The two incomes and tradeActive are worked out by the state for this call, while the
        // balance and the gold totals are read from the account.
        out = TreasurySummary{.polity = polity,
                              .balance = account->balance,
                              .settledTradeGold = account->settledTradeGold,
                              .marketGoldEarned = account->marketGoldEarned,
                              .tradeActive = state.hasActiveTrade(polity) ? 1u : 0u,
                              .marketIncome = state.marketIncome(polity),
                              .localCommerceGoldEarned = account->localCommerceGoldEarned,
                              .localCommerceIncome = state.localCommerceIncome(polity)};
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

std::uint8_t CampaignSession::treasuryLedgerEntries(EntityId polity, std::uint64_t fromSequence,
                                                    std::uint64_t count,
                                                    std::vector<TreasuryLedgerEntry>& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    // A count of 0 or above kMostLedgerPage is refused, not clamped, so a short page means that
    // the ledger had no more matching lines.
    if (polity == 0 || count == 0 || count > kMostLedgerPage) {
        return kSessionBadArgument;
    }
    try {
        const SimulationState& state = decodeSessionState(*state_);
        // Separates an unknown polity, which is a bad argument, from one with no matching lines,
        // which gets an empty page and kSessionDone.
        if (findTreasuryAccount(state.treasuryAccounts(), polity) == nullptr) {
            return kSessionBadArgument;
        }
        std::vector<TreasuryLedgerEntry> entries;
        for (const TreasuryLedgerLine& line : state.treasuryLedger()) {
            if (entries.size() == count) {
                break;
            }
            if (line.polity == polity && line.sequence >= fromSequence) {
                entries.push_back(ledgerEntryOf(line));
            }
        }
        out = std::move(entries);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

std::uint8_t CampaignSession::retainedSettlementRecords(std::vector<RetainedSettlementRecord>& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        // The settlements of the player's snapshot, read from the state: the holder takes the snapshot away.
        const SimulationState& state = decodeSessionState(*state_);
        const EntityId player = state_->playerPolity;
        std::vector<RetainedSettlementRecord> records;
        // A player whose polity is not in the state has no settlements to show: the answer is an
        // empty list, not a failure.
        if (!presentation_detail::polityExists(state, player)) {
            out = std::move(records);
            return kSessionDone;
        }
        for (const Settlement& settlement : state.settlements()) {
            if (!presentation_detail::showsSettlement(state, player, settlement)) {
                continue;
            }
            const auto found = state_->retainedSettlements.find(settlement.id);
            // One shown settlement without a retained record fails the whole query, so a
            // successful list has a record for each shown settlement, in the state's order.
            if (found == state_->retainedSettlements.end()) {
                return kSessionFailed;
            }
            records.push_back(found->second);
        }
        out = std::move(records);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
