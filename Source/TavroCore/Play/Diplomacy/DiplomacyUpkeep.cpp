#include "Play/Diplomacy/DiplomacyCommandSteps.h"
#include "Rules/Diplomacy.h"
#include "Rules/RuleFeatures.h"
#include "State/SimulationState.h"

#include <limits>

namespace tavro {

// A proposal nobody answered lapses at the end of the turn on which it becomes too old to answer, and its
// sender waits as after a refusal.
void SimulationState::diplomacyUpkeep() {
    if (!hasExplainedDiplomacy(gameplayRevision())) {
        return;
    }
    const std::uint64_t turn = turnCounter();
    // By index, taking the record again after the assessment: no reference is held across another rule.
    for (std::size_t i = 0; i < diplomaticMemory().size(); ++i) {
        const DiplomaticMemory& pending = diplomaticMemory()[i];
        const EntityId proposer = pending.envoyProposer;
        if (proposer == 0 || turn < pending.envoyProposalTurn ||
            turn - pending.envoyProposalTurn < kEnvoyProposalLifetime) {
            continue;
        }
        const EntityId other = proposer == pending.lowPolity ? pending.highPolity : pending.lowPolity;
        // Taken while the proposal is still recorded: it shows the sender's own proposal with no time left.
        const std::optional<DiplomaticAssessment> evidence = assessDiplomacy(proposer, other);
        DiplomaticMemory& memory = diplomaticMemory()[i];
        memory.envoyProposer = 0;
        memory.envoyProposalTurn = 0;
        envoyRetryTurnOf(memory, proposer) =
            turn > std::numeric_limits<std::uint64_t>::max() - kEnvoyRetryWait
                ? std::numeric_limits<std::uint64_t>::max()
                : turn + kEnvoyRetryWait;
        if (evidence) {
            recordDiplomaticDecision(proposer, other,
                                     static_cast<std::uint8_t>(DiplomaticAction::ProposalExpired), *evidence,
                                     static_cast<std::uint8_t>(DiplomaticReason::ProposalExpired), false);
        }
        appendDomainEvent(
            DiplomaticDecisionEvent{.decidingPolity = proposer,
                                    .otherPolity = other,
                                    .turn = turn,
                                    .action = static_cast<std::uint8_t>(DiplomaticAction::ProposalExpired)});
    }
}

} // namespace tavro
