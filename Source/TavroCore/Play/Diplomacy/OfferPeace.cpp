/*
 * Checks and records an offer to end a war. The apply step validates again, records the order with
 * its evidence, then stamps the offering people and the turn on the pair's relation and appends
 * the event. A rejection returns before any of this has begun.
 */
#include "Play/Diplomacy/DiplomacyCommandSteps.h"
#include "Rules/DiplomacyReasons.h"
#include "Rules/EventCapacity.h"
#include "Rules/RejectionReasons.h"
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro {

std::optional<CommandRejection> SimulationState::validateOfferPeace(EntityId issuer, EntityId target) const {
    if (std::optional<CommandRejection> rejection = checkDiplomacyCommandGuards(*this)) {
        return rejection;
    }
    if (target == issuer || !isAuthoritativePolity(target)) {
        return CommandRejection{kRejectUnknownPolity,
                                "peace target does not identify another authoritative polity"};
    }
    if (!areAtWar(issuer, target)) {
        return CommandRejection{kRejectNotAtWar, "peace can only be offered to a people currently at war"};
    }
    if (hasExplainedDiplomacy(gameplayRevision())) {
        const DiplomaticMemory* memory = findDiplomaticMemory(issuer, target);
        // The wait is looked up for the issuer and ends on the retry turn itself: with a retry
        // turn of 12, turn 11 is refused and turn 12 passes.
        if (memory != nullptr && peaceRetryTurnOf(*memory, issuer) > turnCounter()) {
            return CommandRejection{kRejectRecentlyRefused,
                                    "this peace offer was recently refused; wait before repeating it"};
        }
    }
    // A pending offer blocks both directions, so a people that has been offered peace cannot make
    // an offer of its own meanwhile.
    if (hasPendingPeaceOffer(issuer, target)) {
        return CommandRejection{kRejectPeaceOfferPending,
                                "a peace offer is already pending between these peoples"};
    }
    return domainEventCapacityRejection(nextDomainEventSequence());
}

std::optional<CommandRejection> SimulationState::applyOfferPeace(EntityId issuer, EntityId target) {
    if (std::optional<CommandRejection> rejection = validateOfferPeace(issuer, target)) {
        return rejection;
    }
    // The assessment is taken before the offer is written to the relation, so it describes the
    // state in which the order was given.
    recordDirectOrder(*this, issuer, target, DiplomaticAction::OfferedPeace,
                      assessBeforeDecision(*this, issuer, target));
    DiplomaticRelation* relation = findDiplomaticRelation(diplomaticRelations(), issuer, target);
    // Being at war requires a relation record, so a missing one here is a broken invariant and not
    // a rejection.
    if (relation == nullptr) {
        throw std::logic_error("validated peace offer lost its war");
    }
    relation->peaceOfferedTurn = turnCounter();
    relation->peaceOfferingPolity = issuer;
    appendDomainEvent(
        PeaceOfferedEvent{.offeringPolity = issuer, .otherPolity = target, .turn = turnCounter()});
    return std::nullopt;
}

} // namespace tavro
