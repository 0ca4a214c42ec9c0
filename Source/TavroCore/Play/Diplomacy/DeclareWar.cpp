/*
 * Opens a war between two polities that have met, are not already fighting and have no accord in
 * force. The validator changes nothing, and the apply step repeats it before writing. War terms go
 * into the shared relation, while tallies, proposals and the recorded decision go into the pair's
 * memory only under explained diplomacy; the event is appended either way.
 */
#include "Play/Diplomacy/DiplomacyCommandSteps.h"
#include "Rules/DiplomacyReasons.h"
#include "Rules/EventCapacity.h"
#include "Rules/RejectionReasons.h"
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

#include <string>

namespace tavro {

using std::to_string;

std::optional<CommandRejection> SimulationState::validateDeclareWar(EntityId issuer, EntityId target) const {
    if (std::optional<CommandRejection> rejection = checkDiplomacyCommandGuards(*this)) {
        return rejection;
    }
    // The self and identity checks come before the pair checks, so meeting, war and accord are
    // only looked up for an authoritative target other than the issuer.
    if (target == issuer) {
        return CommandRejection{kRejectUnknownPolity,
                                "polity " + to_string(issuer) + " cannot declare war on itself"};
    }
    if (!isAuthoritativePolity(target)) {
        return CommandRejection{kRejectUnknownPolity, "declare-war target " + to_string(target) +
                                                          " does not identify an authoritative polity"};
    }
    if (!havePolitiesMet(issuer, target)) {
        return CommandRejection{kRejectPeopleNotMet, "polity " + to_string(issuer) +
                                                         " has not yet met polity " + to_string(target) +
                                                         "; no war can be declared against a people unknown"};
    }
    if (areAtWar(issuer, target)) {
        return CommandRejection{kRejectDuringWar, "polity " + to_string(issuer) +
                                                      " is already at war with polity " + to_string(target)};
    }
    // An accord blocks a declaration from either side until its term runs out, and the message
    // tells the player how many turns are left.
    if (hasAccordInForce(issuer, target)) {
        return CommandRejection{kRejectAccordInForce, "the non-aggression accord with polity " +
                                                          to_string(target) + " remains in force for " +
                                                          to_string(accordTurnsRemaining(issuer, target)) +
                                                          " more turns"};
    }
    return domainEventCapacityRejection(nextDomainEventSequence());
}

// A declaration keeps the pair's older accord and peace on record; the war stance is what keeps such a
// relation valid. Open trade closes for good.
std::optional<CommandRejection> SimulationState::applyDeclareWar(EntityId issuer, EntityId target) {
    if (std::optional<CommandRejection> rejection = validateDeclareWar(issuer, target)) {
        return rejection;
    }
    // Taken before the stance changes, so the decision is explained by the peace the issuer was
    // leaving and not by the war it starts.
    const std::optional<DiplomaticAssessment> evidence = assessBeforeDecision(*this, issuer, target);
    const std::uint64_t turn = turnCounter();
    DiplomaticRelation& relation = diplomaticRelationFor(issuer, target);
    relation.stance = static_cast<std::uint8_t>(DiplomaticStance::War);
    relation.declaredTurn = turn;
    relation.declaringPolity = issuer;
    // Any peace offer still on the relation is dropped, so a new war cannot be ended by accepting
    // an offer made before it.
    relation.peaceOfferedTurn = 0;
    relation.peaceOfferingPolity = 0;
    // Only trade that was opened and not yet closed is stamped. If it had been closed earlier,
    // that first turn and closing polity stay on record.
    if (relation.tradeOpeningPolity != 0 && relation.tradeClosingPolity == 0) {
        relation.tradeClosedTurn = turn;
        relation.tradeClosingPolity = issuer;
    }
    // The guard keeps a memory record from being created where no decision would be recorded to
    // fill it.
    if (hasExplainedDiplomacy(gameplayRevision())) {
        // The tallies count the cities lost in this war only, and a war voids any proposal.
        DiplomaticMemory& memory = ensureDiplomaticMemory(issuer, target);
        memory.lowCitiesLost = 0;
        memory.highCitiesLost = 0;
        memory.envoyProposer = 0;
        memory.envoyProposalTurn = 0;
        recordDirectOrder(*this, issuer, target, DiplomaticAction::DeclaredWar, evidence);
    }
    appendDomainEvent(WarDeclaredEvent{.declaringPolity = issuer, .otherPolity = target, .turn = turn});
    return std::nullopt;
}

} // namespace tavro
