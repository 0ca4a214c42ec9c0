/*
 * Refuses an envoy's proposal without touching the relation between the two polities. After
 * validation and assessment, the proposal is cleared from the pair's memory, the proposer's wait
 * is set, and the decision and its event are added.
 */
#include "Play/Diplomacy/DiplomacyCommandSteps.h"
#include "Rules/Diplomacy.h"
#include "State/SimulationState.h"

namespace tavro {

// A refused proposer waits before it may send its envoy again.
std::optional<CommandRejection> SimulationState::applyDeclineAccord(EntityId issuer, EntityId proposer) {
    if (std::optional<CommandRejection> rejection = validateAccordResponse(issuer, proposer)) {
        return rejection;
    }
    const std::optional<DiplomaticAssessment> evidence = assessBeforeDecision(*this, issuer, proposer);
    const std::uint64_t turn = turnCounter();
    DiplomaticMemory& memory = ensureDiplomaticMemory(issuer, proposer);
    // The helper returns a reference to the proposer's side of the memory, so the wait binds the
    // refused polity and leaves the issuer's own wait alone.
    envoyRetryTurnOf(memory, proposer) = turn + kEnvoyRetryWait;
    memory.envoyProposer = 0;
    memory.envoyProposalTurn = 0;
    recordDirectOrder(*this, issuer, proposer, DiplomaticAction::DeclinedAccord, evidence);
    appendDomainEvent(
        DiplomaticDecisionEvent{.decidingPolity = issuer,
                                .otherPolity = proposer,
                                .turn = turn,
                                .action = static_cast<std::uint8_t>(DiplomaticAction::DeclinedAccord)});
    return std::nullopt;
}

} // namespace tavro
