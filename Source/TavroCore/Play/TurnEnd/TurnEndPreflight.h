#pragma once

#include "Rules/CommandRejection.h"
#include "Rules/MatchRules.h"
#include "State/EntityRecords.h"
#include "State/SettlementReports.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavro {

class SimulationState;

// What the settlement phase will do, found by running its rules on copies of the settlement and
// population group lists.
struct SettlementDryRun {
    std::uint64_t expansions = 0;          // each adds a group and a settler party
    std::uint64_t completions = 0;         // each appends a completion event
    std::uint64_t creatingCompletions = 0; // completions that create an entity
    std::uint64_t civilianTrainings = 0;   // completions that also train a caravan
    std::vector<Settlement> settlements;   // the copies as the phase will leave them
    // Each settlement's happiness preview on the state as it stands, in settlement order.
    std::vector<SettlementHappinessPreview> happiness;
};

// Throws std::logic_error when a settlement has lost what the phase needs.
SettlementDryRun runSettlementDryRun(const SimulationState& state);

// What the treasury credit will do to the accounts, given the settlements as the phase leaves them.
struct TreasuryDryRun {
    std::optional<CommandRejection> refusal; // the first account that would overflow
    std::uint64_t credits = 0;               // accounts that will be credited, one event each
};

TreasuryDryRun runTreasuryDryRun(const SimulationState& state, const std::vector<Settlement>& settlements);

// Decisions the turn may record: one per polity pair, and one per memory record and polity.
std::uint64_t turnDecisionReserve(GameplayRevision revision, std::uint64_t polities,
                                  std::uint64_t memoryRecords);

// Ledger lines the turn may write: one per polity and settlement, three per caravan.
std::uint64_t turnLedgerLineReserve(GameplayRevision revision, std::uint64_t polities,
                                    std::uint64_t settlements, std::uint64_t caravans);

// Refuses a turn whose ledger lines would not fit beside the lines already written.
std::optional<CommandRejection> checkJournalCapacity(std::uint64_t ledgerLines, std::uint64_t linesNeeded);

} // namespace tavro
