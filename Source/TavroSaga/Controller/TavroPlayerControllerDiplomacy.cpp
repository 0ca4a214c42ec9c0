#include "TavroSaga/Controller/TavroPlayerController.h"

// The diplomacy screen's actions: each submits its command, sounds on the outcomes that call for it, and
// refreshes whatever the core answered.

namespace tavro::saga {

bool ATavroPlayerController::SubmitDiplomacy(bool bAccepted, std::string_view Cue) {
    if (bAccepted && !Cue.empty()) {
        PlayUiCue(Cue);
    }
    RefreshPresentation(false);
    return bAccepted;
}

void ATavroPlayerController::DeclareWar() {
    if (Session->IsCampaignRunning()) {
        SubmitDiplomacy(Session->DeclareWar(), "war_declared");
    }
}

bool ATavroPlayerController::OfferPeace() {
    return Session->IsCampaignRunning() && SubmitDiplomacy(Session->OfferPeace(), {});
}

bool ATavroPlayerController::AcceptPeace() {
    return Session->IsCampaignRunning() && SubmitDiplomacy(Session->AcceptPeace(), "peace");
}

bool ATavroPlayerController::DeclinePeace() {
    return Session->IsCampaignRunning() && SubmitDiplomacy(Session->DeclinePeace(), {});
}

bool ATavroPlayerController::SendEnvoy() {
    return Session->IsCampaignRunning() && SubmitDiplomacy(Session->SendEnvoy(), {});
}

bool ATavroPlayerController::AcceptAccord() {
    return Session->IsCampaignRunning() && SubmitDiplomacy(Session->AcceptAccord(), "peace");
}

bool ATavroPlayerController::DeclineAccord() {
    return Session->IsCampaignRunning() && SubmitDiplomacy(Session->DeclineAccord(), {});
}

bool ATavroPlayerController::OpenCaravanTrade() {
    return Session->IsCampaignRunning() && SubmitDiplomacy(Session->OpenCaravanTrade(), {});
}

} // namespace tavro::saga
