/*
 * Refuses a pending peace offer and leaves the war stance as it is. The evidence is assessed while
 * the offer still stands; then the offer is cleared from the relation, the offering side's wait is
 * written to the pair's memory, and the decision and event are added.
 */
#include "Play/Diplomacy/DiplomacyCommandSteps.h"
#include "Rules/Diplomacy.h"
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro {

// The pair stays at war and the refused side waits before offering again.
std::optional<CommandRejection> SimulationState::applyDeclinePeace(EntityId issuer, EntityId offeringPolity) {
    if (std::optional<CommandRejection> rejection = validateDeclinePeace(issuer, offeringPolity)) {
        return rejection;
    }
    const std::optional<DiplomaticAssessment> evidence = assessBeforeDecision(*this, issuer, offeringPolity);
    const std::uint64_t turn = turnCounter();
    DiplomaticRelation* relation = findDiplomaticRelation(diplomaticRelations(), issuer, offeringPolity);
    if (relation == nullptr) {
        throw std::logic_error("validated peace refusal lost its war");
    }
    // Turn and polity are cleared together, since a zero offering polity is what marks the
    // relation as having no offer.
    relation->peaceOfferedTurn = 0;
    relation->peaceOfferingPolity = 0;
    DiplomaticMemory& memory = ensureDiplomaticMemory(issuer, offeringPolity);
    // The wait is stored on the offering side, so the issuer may still make an offer of its own.
    peaceRetryTurnOf(memory, offeringPolity) = turn + kPeaceRetryWait;
    recordDirectOrder(*this, issuer, offeringPolity, DiplomaticAction::DeclinedPeace, evidence);
    appendDomainEvent(
        DiplomaticDecisionEvent{.decidingPolity = issuer,
                                .otherPolity = offeringPolity,
                                .turn = turn,
                                .action = static_cast<std::uint8_t>(DiplomaticAction::DeclinedPeace)});
    return std::nullopt;
}

} // namespace tavro
