/*
 * Sends diplomatic commands to the session, each addressed to the polity of the rival
 * civilization. They share one path: check that a campaign is running, submit the payload, then
 * hand the result to SubmitDiplomacy for the sound and the refresh. With no campaign running,
 * nothing is submitted or refreshed.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

// The diplomacy screen's actions: each submits its command, sounds on the outcomes that call for it, and
// refreshes whatever the core answered.

namespace tavro::saga {

// The command has already been submitted when this runs, since its result is the argument. A
// refusal is silent but still refreshes the presentation, and the result is passed back unchanged
// for callers to return.
bool ATavroPlayerController::SubmitDiplomacy(bool bAccepted, std::string_view Cue) {
    if (bAccepted && !Cue.empty()) {
        PlayUiCue(Cue);
    }
    RefreshPresentation(false);
    return bAccepted;
}

void ATavroPlayerController::DeclareWar() {
    // Unlike the other commands here this one returns nothing, so a caller cannot tell a refusal
    // from success.
    if (Session->IsCampaignRunning()) {
        SubmitDiplomacy(Session->Submit(tavro::DeclareWarPayload{Session->GetRivalCivilization().Polity}),
                        "war_declared");
    }
}

bool ATavroPlayerController::OfferPeace() {
    // The empty cue keeps an accepted offer silent; the same holds for the other commands that
    // pass {}.
    return Session->IsCampaignRunning() &&
           SubmitDiplomacy(Session->Submit(tavro::OfferPeacePayload{Session->GetRivalCivilization().Polity}),
                           {});
}

bool ATavroPlayerController::AcceptPeace() {
    return Session->IsCampaignRunning() &&
           SubmitDiplomacy(Session->Submit(tavro::AcceptPeacePayload{Session->GetRivalCivilization().Polity}),
                           "peace");
}

bool ATavroPlayerController::DeclinePeace() {
    return Session->IsCampaignRunning() &&
           SubmitDiplomacy(
               Session->Submit(tavro::DeclinePeacePayload{Session->GetRivalCivilization().Polity}), {});
}

bool ATavroPlayerController::SendEnvoy() {
    return Session->IsCampaignRunning() &&
           SubmitDiplomacy(Session->Submit(tavro::SendEnvoyPayload{Session->GetRivalCivilization().Polity}),
                           {});
}

bool ATavroPlayerController::AcceptAccord() {
    // Plays the same cue as AcceptPeace when the session takes the command.
    return Session->IsCampaignRunning() &&
           SubmitDiplomacy(
               Session->Submit(tavro::AcceptAccordPayload{Session->GetRivalCivilization().Polity}), "peace");
}

bool ATavroPlayerController::DeclineAccord() {
    return Session->IsCampaignRunning() &&
           SubmitDiplomacy(
               Session->Submit(tavro::DeclineAccordPayload{Session->GetRivalCivilization().Polity}), {});
}

bool ATavroPlayerController::OpenCaravanTrade() {
    return Session->IsCampaignRunning() &&
           SubmitDiplomacy(Session->Submit(tavro::OpenTradePayload{Session->GetRivalCivilization().Polity}),
                           {});
}

} // namespace tavro::saga
