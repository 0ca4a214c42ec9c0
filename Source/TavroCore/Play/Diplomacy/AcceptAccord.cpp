/*
 * Turns an envoy's pending proposal into a non-aggression accord. The response is validated before
 * anything changes, the evidence is assessed while the proposal is still on record, and then the
 * relation gets its term, the pair's memory loses the proposal, and the decision and its event are
 * added.
 */
#include "Play/Diplomacy/DiplomacyCommandSteps.h"
#include "Rules/Diplomacy.h"
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

namespace tavro {

// The accord runs from the turn it is accepted, with the proposer as its envoy.
std::optional<CommandRejection> SimulationState::applyAcceptAccord(EntityId issuer, EntityId proposer) {
    if (std::optional<CommandRejection> rejection = validateAccordResponse(issuer, proposer)) {
        return rejection;
    }
    const std::optional<DiplomaticAssessment> evidence = assessBeforeDecision(*this, issuer, proposer);
    const std::uint64_t turn = turnCounter();
    DiplomaticRelation& relation = diplomaticRelationFor(issuer, proposer);
    relation.envoySendingPolity = proposer;
    relation.nonAggressionUntilTurn = turn + kAccordLength;
    // The event below reads this copy, so the relation reference is not needed again once the
    // memory and decision calls have run.
    const std::uint64_t untilTurn = relation.nonAggressionUntilTurn;
    DiplomaticMemory& memory = ensureDiplomaticMemory(issuer, proposer);
    memory.envoyProposer = 0;
    memory.envoyProposalTurn = 0;
    recordDirectOrder(*this, issuer, proposer, DiplomaticAction::AcceptedAccord, evidence);
    appendDomainEvent(EnvoyAccordEvent{.envoySendingPolity = proposer,
                                       .otherPolity = issuer,
                                       .turn = turn,
                                       .nonAggressionUntilTurn = untilTurn});
    return std::nullopt;
}

} // namespace tavro
