#pragma once

#include "TavroSaga/Realm/TavroDiplomacyState.h"

namespace tavro::saga {

// The council follows the core's verdicts only once the rules explain diplomacy and the peoples have met;
// otherwise its own flags decide.
bool IsExplainedDiplomacy(const FTavroDiplomacyState& State);
bool IsVerdictAllowed(const FTavroDiplomacyState& State, tavro::DiplomaticActionSlot Slot);
ETavroProposalAuthor AccordProposalAuthor(const FTavroDiplomacyState& State);
ETavroProposalAuthor PeaceProposalAuthor(const FTavroDiplomacyState& State);

// Whether each control may act now; the same answers enable, colour and gate clicks and keys.
bool IsResponseRowShown(const FTavroDiplomacyState& State);
bool CanOpenTrade(const FTavroDiplomacyState& State);
bool CanSendEnvoy(const FTavroDiplomacyState& State);
bool CanAnswerPeaceRow(const FTavroDiplomacyState& State);
bool CanDeclareWar(const FTavroDiplomacyState& State);
bool CanAcceptProposal(const FTavroDiplomacyState& State);
bool CanDeclineProposal(const FTavroDiplomacyState& State);

// The delegate each control's click runs; None when it does nothing.
ETavroDiplomacyRequest PeaceRowRequest(const FTavroDiplomacyState& State);
ETavroDiplomacyRequest AcceptRequest(const FTavroDiplomacyState& State);
ETavroDiplomacyRequest DeclineRequest(const FTavroDiplomacyState& State);
// Whether W answers the PEACE row now: at war it does, at peace it declares war. Only the button it
// presses names it.
bool IsWarOrPeaceKeyOnPeaceRow(const FTavroDiplomacyState& State);
// W at war: the peace the player can answer or offer, unless the confirmation is open.
ETavroDiplomacyRequest WarTimePeaceKeyRequest(const FTavroDiplomacyState& State);
// Whether confirming the declaration may go ahead now.
bool CanConfirmWar(const FTavroDiplomacyState& State);

} // namespace tavro::saga
