/*
 * Checks and applies the sending of an envoy for a non-aggression accord. Depending on the
 * gameplay revision, a valid envoy either writes the accord's end turn and sender to the pair's
 * relation, or leaves a proposal in the pair's memory and records the order with its evidence.
 * Each path appends one event of its own kind. The rival's turn also calls the check by itself, to
 * learn whether an envoy is open to it before it decides.
 */
#include "Play/Diplomacy/DiplomacyCommandSteps.h"
#include "Rules/Arts.h"
#include "Rules/Diplomacy.h"
#include "Rules/DiplomacyReasons.h"
#include "Rules/EventCapacity.h"
#include "Rules/RejectionReasons.h"
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

namespace tavro {

std::optional<CommandRejection> SimulationState::validateSendEnvoy(EntityId issuer, EntityId target) const {
    if (std::optional<CommandRejection> rejection = checkDiplomacyCommandGuards(*this)) {
        return rejection;
    }
    if (target == issuer || !isAuthoritativePolity(target)) {
        return CommandRejection{kRejectUnknownPolity,
                                "envoy target does not identify another authoritative polity"};
    }
    if (!havePolitiesMet(issuer, target)) {
        return CommandRejection{kRejectPeopleNotMet, "an envoy cannot be sent to a people not yet met"};
    }
    if (areAtWar(issuer, target)) {
        return CommandRejection{kRejectDuringWar, "a non-aggression envoy cannot be sent during war"};
    }
    if (hasAccordInForce(issuer, target)) {
        return CommandRejection{kRejectAccordInForce, "the non-aggression accord is already in force"};
    }
    if (hasExplainedDiplomacy(gameplayRevision())) {
        if (const DiplomaticMemory* memory = findDiplomaticMemory(issuer, target)) {
            // The stored proposer alone blocks a new envoy, whichever side it came from and
            // whatever the proposal's age, until the field is cleared.
            if (memory->envoyProposer != 0) {
                return CommandRejection{kRejectProposalAwaitsResponse,
                                        "an envoy proposal already awaits a response"};
            }
            // The wait is looked up for the issuer and is over on the retry turn itself: with a
            // retry turn of 8, turn 7 is refused and turn 8 passes.
            if (envoyRetryTurnOf(*memory, issuer) > turnCounter()) {
                return CommandRejection{kRejectRecentlyRefused,
                                        "this envoy was recently refused; wait before repeating it"};
            }
        }
    }
    if (!hasMasteredArt(issuer, kEnvoyRoadsArt)) {
        return CommandRejection{kRejectDiplomaticArtMissing, "sending an envoy requires Envoy Roads"};
    }
    // The accord's end is the current turn plus a fixed length, so turns too late to hold that sum
    // are refused before it is computed.
    if (turnCounter() > kLastTurnForDiplomaticTerms) {
        return CommandRejection{kRejectTurnOutOfRange,
                                "the envoy term would exceed the authoritative turn range"};
    }
    return domainEventCapacityRejection(nextDomainEventSequence());
}

// Before explained diplomacy the envoy concludes the accord at once; under it the envoy only proposes
// one, and the other side answers or lets it expire.
std::optional<CommandRejection> SimulationState::applySendEnvoy(EntityId issuer, EntityId target) {
    if (std::optional<CommandRejection> rejection = validateSendEnvoy(issuer, target)) {
        return rejection;
    }
    const std::uint64_t turn = turnCounter();
    if (!hasExplainedDiplomacy(gameplayRevision())) {
        DiplomaticRelation& relation = diplomaticRelationFor(issuer, target);
        // The sending turn counts as the first of the term. If the length were 10, an envoy sent
        // on turn 20 would give an accord in force on turns 20 to 29.
        relation.nonAggressionUntilTurn = turn + kAccordLength;
        relation.envoySendingPolity = issuer;
        appendDomainEvent(EnvoyAccordEvent{.envoySendingPolity = issuer,
                                           .otherPolity = target,
                                           .turn = turn,
                                           .nonAggressionUntilTurn = relation.nonAggressionUntilTurn});
        return std::nullopt;
    }
    // The evidence is gathered before the proposal is stored, so it describes the situation that
    // led to the order and not one that already holds the proposal.
    const std::optional<DiplomaticAssessment> evidence = assessBeforeDecision(*this, issuer, target);
    // Validation lets a pair without a memory pass, so the record may have to be created here.
    DiplomaticMemory& memory = ensureDiplomaticMemory(issuer, target);
    memory.envoyProposer = issuer;
    memory.envoyProposalTurn = turn;
    recordDirectOrder(*this, issuer, target, DiplomaticAction::ProposedAccord, evidence);
    appendDomainEvent(
        DiplomaticDecisionEvent{.decidingPolity = issuer,
                                .otherPolity = target,
                                .turn = turn,
                                .action = static_cast<std::uint8_t>(DiplomaticAction::ProposedAccord)});
    return std::nullopt;
}

} // namespace tavro
