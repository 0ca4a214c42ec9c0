/*
 * Decides whether a turn may end by checking, before any state changes, that what the turn would
 * use up still has room. The checks run in a fixed order and the first refusal wins: match guard,
 * turn counter, decision sequence, treasury, ledger lines, domain events, entity ids. The
 * settlement dry run's changed copies feed the treasury dry run, and counts from both go into the
 * event and entity sums. The happiness previews made on the way are handed back to the caller.
 */
#include "Play/TurnEnd/TurnEndPreflight.h"
#include "Rules/EndOfTurn.h"
#include "Rules/RejectionReasons.h"
#include "Rules/RuleFeatures.h"
#include "Rules/Treasury.h"
#include "State/SimulationState.h"

#include <limits>
#include <string>
#include <utility>

namespace tavro {
namespace {

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

// Demands are compared with this room instead of being added to the counter, since the sum could
// wrap: at kMost - 2 a demand of 3 is refused, while adding it would give 0.
constexpr std::uint64_t headroom(std::uint64_t value) {
    return kMost - value;
}

// Units may wear down and occupations end, one event each, once supply and occupation exist.
std::uint64_t supplyEventReserve(const SimulationState& state) {
    if (!hasSupplyAndOccupation(state.gameplayRevision())) {
        return 0;
    }
    return state.units().size() + state.occupations().size();
}

} // namespace

std::uint64_t turnDecisionReserve(GameplayRevision revision, std::uint64_t polities,
                                  std::uint64_t memoryRecords) {
    // Unordered pairs: 4 polities give 4 * 3 / 2 = 6, and a lone polity gives 0.
    const std::uint64_t pairs =
        reservesPairDecisions(revision) && polities > 0 ? polities * (polities - 1) / 2 : 0;
    const std::uint64_t memory = hasExplainedDiplomacy(revision) ? memoryRecords + polities : 0;
    return pairs + memory;
}

std::uint64_t turnLedgerLineReserve(GameplayRevision revision, std::uint64_t polities,
                                    std::uint64_t settlements, std::uint64_t caravans) {
    // With nothing to write, the later capacity check passes even on a full ledger.
    if (!hasSupplyRoutes(revision)) {
        return 0;
    }
    const std::uint64_t settlementLines = reservesSettlementLedgerLines(revision) ? settlements : 0;
    return polities + settlementLines + kLedgerLinesPerCaravan * caravans;
}

std::optional<CommandRejection> checkJournalCapacity(std::uint64_t ledgerLines, std::uint64_t linesNeeded) {
    // A ledger at or past its limit has room 0; the plain subtraction would wrap past the limit to
    // a huge number.
    const std::uint64_t room =
        ledgerLines < kMostTreasuryLedgerLines ? kMostTreasuryLedgerLines - ledgerLines : 0;
    if (linesNeeded > room) {
        return CommandRejection{kRejectTreasuryOverflow, "Supply purchases would exhaust journal capacity."};
    }
    return std::nullopt;
}

// For callers that want only the verdict; the previews are dropped.
std::optional<CommandRejection> SimulationState::validateEndTurn() const {
    std::vector<SettlementHappinessPreview> happiness;
    return validateEndTurn(happiness);
}

std::optional<CommandRejection>
SimulationState::validateEndTurn(std::vector<SettlementHappinessPreview>& happiness) const {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }
    // Must come before the treasury dry run, which works with turnCounter() + 1.
    if (turnCounter() == kMost) {
        return CommandRejection{kRejectTurnOutOfRange, "turn counter is at its maximum of " +
                                                           std::to_string(kMost) + " and cannot advance"};
    }
    const GameplayRevision revision = gameplayRevision();
    const std::uint64_t decisions =
        turnDecisionReserve(revision, polities().size(), diplomaticMemory().size());
    if (std::optional<CommandRejection> rejection = checkDecisionSequenceCapacity(decisions)) {
        return rejection;
    }
    // The move takes only the previews, so the settlement copies and counters stay usable below. A
    // refusal above leaves the caller's vector untouched; one below leaves it filled.
    SettlementDryRun settlementRun = runSettlementDryRun(*this);
    happiness = std::move(settlementRun.happiness);
    const TreasuryDryRun treasuryRun = runTreasuryDryRun(*this, settlementRun.settlements);
    if (treasuryRun.refusal) {
        return treasuryRun.refusal;
    }
    const std::uint64_t ledgerLines =
        turnLedgerLineReserve(revision, polities().size(), settlements().size(), supplyCaravans().size());
    if (std::optional<CommandRejection> rejection =
            checkJournalCapacity(treasuryLedger().size(), ledgerLines)) {
        return rejection;
    }
    // A skirmish may end with its match result; each settlement appends its food and happiness events.
    const std::uint64_t events = (skirmish() ? 1 : 0) + ledgerLines + supplyEventReserve(*this) +
                                 settlementRun.civilianTrainings + settlementRun.completions +
                                 settlementRun.expansions + treasuryRun.credits + 2 * settlements().size() +
                                 decisions;
    // The sum is a ceiling that counts decisions and supply events which may not occur, so a turn
    // can be refused slightly early. A demand equal to the room still fits.
    if (events > headroom(nextDomainEventSequence())) {
        return CommandRejection{kRejectSequenceExhausted,
                                "population upkeep would exhaust the domain event sequence"};
    }
    // An expansion creates a population group and its settler party.
    const std::uint64_t entities = settlementRun.creatingCompletions + 2 * settlementRun.expansions;
    // One creating completion and two expansions need 1 + 2 * 2 = 5 ids.
    if (entities > headroom(nextEntityId())) {
        return CommandRejection{kRejectEntitySequenceExhausted,
                                "settlement expansion would exhaust the entity sequence"};
    }
    return std::nullopt;
}

} // namespace tavro
