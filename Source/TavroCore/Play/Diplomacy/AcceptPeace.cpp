/*
 * Ends a war by accepting the other side's pending peace offer. The validator can be asked on its
 * own without changing state, and the apply step runs it again before touching anything. The
 * decision is recorded first, against the wartime picture, and only then is the relation turned to
 * peace and the event appended.
 */
#include "Play/Diplomacy/DiplomacyCommandSteps.h"
#include "Rules/DiplomacyReasons.h"
#include "Rules/EventCapacity.h"
#include "Rules/RejectionReasons.h"
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro {

std::optional<CommandRejection> SimulationState::validateAcceptPeace(EntityId issuer,
                                                                     EntityId offeringPolity) const {
    if (std::optional<CommandRejection> rejection = checkDiplomacyCommandGuards(*this)) {
        return rejection;
    }
    if (offeringPolity == issuer || !isAuthoritativePolity(offeringPolity)) {
        return CommandRejection{kRejectUnknownPolity,
                                "peace offer source does not identify another authoritative polity"};
    }
    if (!areAtWar(issuer, offeringPolity)) {
        return CommandRejection{kRejectNotAtWar,
                                "peace can only be accepted while the peoples remain at war"};
    }
    if (!hasPendingPeaceOffer(issuer, offeringPolity)) {
        return CommandRejection{kRejectNoPeaceOffer, "no peace offer is pending between these peoples"};
    }
    // A pending offer counts for the pair whichever side sent it, so the sender is checked
    // separately here; otherwise a polity could end the war by answering itself.
    if (pendingPeaceOfferFrom(issuer, offeringPolity) != offeringPolity) {
        return CommandRejection{kRejectOwnPeaceOffer, "a polity cannot accept its own peace offer"};
    }
    return domainEventCapacityRejection(nextDomainEventSequence());
}

// The war stays on record beside the peace that ended it, and trade the war closed stays closed.
std::optional<CommandRejection> SimulationState::applyAcceptPeace(EntityId issuer, EntityId offeringPolity) {
    if (std::optional<CommandRejection> rejection = validateAcceptPeace(issuer, offeringPolity)) {
        return rejection;
    }
    // The assessment must come before the stance and offer fields change below, so that the
    // recorded evidence still shows the war and the offer being answered.
    recordDirectOrder(*this, issuer, offeringPolity, DiplomaticAction::AcceptedPeace,
                      assessBeforeDecision(*this, issuer, offeringPolity));
    DiplomaticRelation* relation = findDiplomaticRelation(diplomaticRelations(), issuer, offeringPolity);
    // Validation has already found the pair at war with an offer pending, so a missing relation
    // means inconsistent state, not a bad command, and it throws instead of returning a rejection.
    if (relation == nullptr) {
        throw std::logic_error("validated peace acceptance lost its war");
    }
    relation->stance = static_cast<std::uint8_t>(DiplomaticStance::Peace);
    relation->peaceOfferedTurn = 0;
    relation->peaceOfferingPolity = 0;
    relation->peaceAcceptedTurn = turnCounter();
    relation->peaceAcceptingPolity = issuer;
    appendDomainEvent(
        PeaceAcceptedEvent{.acceptingPolity = issuer, .otherPolity = offeringPolity, .turn = turnCounter()});
    return std::nullopt;
}

} // namespace tavro
