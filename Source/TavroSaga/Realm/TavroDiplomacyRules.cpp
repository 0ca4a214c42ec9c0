/*
 * Decides which diplomatic actions the player may take and which request a click or key sends,
 * purely from the state passed in. Most rules have two branches: when diplomacy is explained, the
 * core's verdict for each action slot decides, otherwise the state's own flags do. The permission
 * tests and the request functions are meant to be read in pairs, and the accept and decline
 * requests call their permission test first, so an enabled control and the request it sends rest
 * on the same conditions.
 */
#include "TavroSaga/Realm/TavroDiplomacyRules.h"

namespace tavro::saga {
namespace {

using Slot = tavro::DiplomaticActionSlot;

// Either the rival's declaration of war is being shown or the player's own is waiting for
// confirmation. In the explained branches this holds back the ordinary controls whatever the
// verdicts say.
bool NoticeOrConfirmation(const FTavroDiplomacyState& State) {
    return State.bRivalDeclaredWar || State.bConfirmingWar;
}

} // namespace

bool IsExplainedDiplomacy(const FTavroDiplomacyState& State) {
    return State.Evidence.explainedDiplomacy != 0 && State.Evidence.assessment.assessed;
}

// The slot's number is the index into the verdict array, and a rejected value of 0 means allowed.
// The rules here ask it only after diplomacy is known to be explained.
bool IsVerdictAllowed(const FTavroDiplomacyState& State, tavro::DiplomaticActionSlot Which) {
    return State.Evidence.actionVerdicts[static_cast<std::size_t>(Which)].rejected == 0;
}

ETavroProposalAuthor AccordProposalAuthor(const FTavroDiplomacyState& State) {
    const std::uint8_t Direction = State.Evidence.assessment.envoyOfferDirection;
    // The byte is cast directly, so the enum's values must match 0 to 2. Anything larger, such as
    // 3, becomes None rather than an enum value without a name.
    return Direction <= 2 ? static_cast<ETavroProposalAuthor>(Direction) : ETavroProposalAuthor::None;
}

ETavroProposalAuthor PeaceProposalAuthor(const FTavroDiplomacyState& State) {
    const std::uint8_t Direction = State.Evidence.assessment.peaceOfferDirection;
    return Direction <= 2 ? static_cast<ETavroProposalAuthor>(Direction) : ETavroProposalAuthor::None;
}

// Only a proposal written by the rival needs an answer, so the player's own pending offer does not
// bring up the row. One rival proposal, accord or peace, is enough.
bool IsResponseRowShown(const FTavroDiplomacyState& State) {
    return IsExplainedDiplomacy(State) && !NoticeOrConfirmation(State) &&
           (AccordProposalAuthor(State) == ETavroProposalAuthor::Rival ||
            PeaceProposalAuthor(State) == ETavroProposalAuthor::Rival);
}

// Trade has no verdict branch; the flags alone decide, even when diplomacy is explained.
bool CanOpenTrade(const FTavroDiplomacyState& State) {
    return State.bSaltRoadsMastered && !State.bTradeOpened && !State.bAtWar && !State.bConfirmingWar;
}

bool CanSendEnvoy(const FTavroDiplomacyState& State) {
    if (IsExplainedDiplomacy(State)) {
        return !NoticeOrConfirmation(State) && IsVerdictAllowed(State, Slot::SendEnvoy);
    }
    return State.bEnvoyRoadsMastered && !State.bAccordInForce && !State.bAtWar && !State.bConfirmingWar;
}

bool CanAnswerPeaceRow(const FTavroDiplomacyState& State) {
    if (IsExplainedDiplomacy(State)) {
        // One row serves both offering and accepting peace, so either verdict enables it.
        return !NoticeOrConfirmation(State) &&
               (IsVerdictAllowed(State, Slot::OfferPeace) || IsVerdictAllowed(State, Slot::AcceptPeace));
    }
    // By the flags, peace can be offered when nothing is pending or accepted when the pending
    // offer is the rival's. The player's own unanswered offer disables the row.
    return State.bAtWar && !State.bConfirmingWar && (!State.bPeaceOfferPending || !State.bPeaceOfferIsOurs);
}

bool CanDeclareWar(const FTavroDiplomacyState& State) {
    if (IsExplainedDiplomacy(State)) {
        return !NoticeOrConfirmation(State) && IsVerdictAllowed(State, Slot::DeclareWar);
    }
    return !State.bAtWar && !State.bAccordInForce && !State.bConfirmingWar;
}

bool CanAcceptProposal(const FTavroDiplomacyState& State) {
    // The row test also ensures explained diplomacy, so the verdicts read after it are meaningful.
    return IsResponseRowShown(State) &&
           (IsVerdictAllowed(State, Slot::AcceptAccord) || IsVerdictAllowed(State, Slot::AcceptPeace));
}

bool CanDeclineProposal(const FTavroDiplomacyState& State) {
    return IsResponseRowShown(State) &&
           (IsVerdictAllowed(State, Slot::DeclineAccord) || IsVerdictAllowed(State, Slot::DeclinePeace));
}

// Gives None in exactly the states where CanAnswerPeaceRow is false, so change the two together.
ETavroDiplomacyRequest PeaceRowRequest(const FTavroDiplomacyState& State) {
    if (IsExplainedDiplomacy(State)) {
        if (NoticeOrConfirmation(State)) {
            return ETavroDiplomacyRequest::None;
        }
        // Accepting is tried before offering, so a rival's open offer is answered rather than met
        // with a new one when both are allowed.
        if (IsVerdictAllowed(State, Slot::AcceptPeace)) {
            return ETavroDiplomacyRequest::AcceptPeace;
        }
        return IsVerdictAllowed(State, Slot::OfferPeace) ? ETavroDiplomacyRequest::OfferPeace
                                                         : ETavroDiplomacyRequest::None;
    }
    if (!State.bAtWar || State.bConfirmingWar) {
        return ETavroDiplomacyRequest::None;
    }
    if (State.bPeaceOfferPending) {
        return State.bPeaceOfferIsOurs ? ETavroDiplomacyRequest::None : ETavroDiplomacyRequest::AcceptPeace;
    }
    return ETavroDiplomacyRequest::OfferPeace;
}

ETavroDiplomacyRequest AcceptRequest(const FTavroDiplomacyState& State) {
    if (!CanAcceptProposal(State)) {
        return ETavroDiplomacyRequest::None;
    }
    // If both an accord and a peace can be accepted, the accord goes first. The permission test
    // has already shown that at least one is allowed, so the other case must be peace.
    return IsVerdictAllowed(State, Slot::AcceptAccord) ? ETavroDiplomacyRequest::AcceptAccord
                                                       : ETavroDiplomacyRequest::AcceptPeace;
}

ETavroDiplomacyRequest DeclineRequest(const FTavroDiplomacyState& State) {
    if (!CanDeclineProposal(State)) {
        return ETavroDiplomacyRequest::None;
    }
    // Follows the same order as accepting: accord before peace.
    return IsVerdictAllowed(State, Slot::DeclineAccord) ? ETavroDiplomacyRequest::DeclineAccord
                                                        : ETavroDiplomacyRequest::DeclinePeace;
}

bool IsWarOrPeaceKeyOnPeaceRow(const FTavroDiplomacyState& State) {
    return State.bAtWar;
}

// Expects to be called at war, as IsWarOrPeaceKeyOnPeaceRow reports; it does not test that itself.
ETavroDiplomacyRequest WarTimePeaceKeyRequest(const FTavroDiplomacyState& State) {
    if (IsExplainedDiplomacy(State)) {
        if (State.bConfirmingWar) {
            return ETavroDiplomacyRequest::None;
        }
        if (IsVerdictAllowed(State, Slot::AcceptPeace)) {
            return ETavroDiplomacyRequest::AcceptPeace;
        }
        return IsVerdictAllowed(State, Slot::OfferPeace) ? ETavroDiplomacyRequest::OfferPeace
                                                         : ETavroDiplomacyRequest::None;
    }
    if (!State.bPeaceOfferPending) {
        return ETavroDiplomacyRequest::OfferPeace;
    }
    return State.bPeaceOfferIsOurs ? ETavroDiplomacyRequest::None : ETavroDiplomacyRequest::AcceptPeace;
}

// CanDeclareWar cannot serve here, because it is false while the confirmation is open, and this
// needs it open. War and accord are tested again since the state may have changed after the
// confirmation appeared.
bool CanConfirmWar(const FTavroDiplomacyState& State) {
    if (!State.bConfirmingWar || State.bAtWar || State.bAccordInForce) {
        return false;
    }
    // The verdict is consulted only when diplomacy is explained; otherwise the flags above are
    // enough.
    return !IsExplainedDiplomacy(State) || IsVerdictAllowed(State, Slot::DeclareWar);
}

} // namespace tavro::saga
