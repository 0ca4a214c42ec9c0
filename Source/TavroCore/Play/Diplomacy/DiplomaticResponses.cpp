/*
 * Decides whether a people may answer a peace offer or an envoy proposal. The two narrower checks
 * at the end only pick a form and pass it on, so both kinds of answer meet the same guards first.
 * After those, peace defers to the accept-peace check, while an accord looks for an active
 * proposal between the pair. Nothing here changes state, and the first check that fails supplies
 * the rejection.
 */
#include "Play/Diplomacy/DiplomacyCommandSteps.h"
#include "Rules/Diplomacy.h"
#include "Rules/DiplomacyReasons.h"
#include "Rules/RejectionReasons.h"
#include "State/SimulationState.h"

#include <limits>

namespace tavro {

// Refusing a peace offer needs exactly what accepting it needs; an accord is answered by the side the
// proposal was made to, while it is still fresh.
std::optional<CommandRejection>
SimulationState::validateDiplomaticResponse(EntityId issuer, EntityId counterpart,
                                            DiplomaticResponseForm form) const {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }
    if (!hasExplainedDiplomacy(gameplayRevision())) {
        return CommandRejection{
            kRejectResponsesNeedExplainedDiplomacy,
            "explicit diplomatic responses require the explained-diplomacy campaign rules"};
    }
    if (counterpart == issuer || !havePolitiesMet(issuer, counterpart)) {
        return CommandRejection{kRejectUnknownPolity, "response requires another contacted people"};
    }
    constexpr std::uint64_t kLast = std::numeric_limits<std::uint64_t>::max();
    // Both counters are refused at their 64-bit maximum, because from there the next number would
    // wrap to 0.
    if (nextDomainEventSequence() == kLast || nextDiplomaticDecisionSequence() == kLast) {
        return CommandRejection{kRejectSequenceExhausted, "diplomatic event sequence cannot advance"};
    }
    if (turnCounter() > kLastTurnForDiplomaticTerms) {
        return CommandRejection{kRejectTurnOutOfRange,
                                "diplomatic response term would exceed the turn range"};
    }
    if (form == DiplomaticResponseForm::Peace) {
        return validateAcceptPeace(issuer, counterpart);
    }
    // The lookup is for the pair, so finding a proposal does not show which side sent it. The
    // proposer is compared with the issuer to keep a people from accepting or declining its own
    // envoy.
    const DiplomaticMemory* proposal = activeEnvoyProposal(*this, issuer, counterpart);
    if (proposal != nullptr && proposal->envoyProposer == issuer) {
        return CommandRejection{kRejectOwnProposal, "a people cannot respond to its own envoy"};
    }
    if (proposal == nullptr) {
        return CommandRejection{kRejectNoActiveProposal, "no active envoy proposal awaits a response"};
    }
    return std::nullopt;
}

std::optional<CommandRejection> SimulationState::validateAccordResponse(EntityId issuer,
                                                                        EntityId proposer) const {
    return validateDiplomaticResponse(issuer, proposer, DiplomaticResponseForm::Accord);
}

std::optional<CommandRejection> SimulationState::validateDeclinePeace(EntityId issuer,
                                                                      EntityId offeringPolity) const {
    return validateDiplomaticResponse(issuer, offeringPolity, DiplomaticResponseForm::Peace);
}

} // namespace tavro
