#include "TavroSaga/Controller/TavroPlayerController.h"

// The controller's entries into rules that come with later work. Each is called where its caller needs it
// and changes nothing yet beyond what its comment says.

namespace tavro::saga {

void ATavroPlayerController::OnEndTurn() {
    // Pending: the end of turn adds its refusals, the checkpoint, the turn work and the autosave.
    if (IsMapInputBlocked() || !Session->IsCampaignRunning()) {
        return;
    }
    const bool bAtWarBefore = Session->IsAtWar();
    if (Session->EndTurn()) {
        RefreshPresentation(false);
        // Journeys and explorers wait a turn when war broke out, so the player sees the war first.
        if (bAtWarBefore || !Session->IsAtWar()) {
            AdvanceStandingOrders();
            StepAllAutoExplorers();
            if (TargetHexSet) {
                UpdateTargetPreview(TargetHex);
            }
        }
        OnTurnStarted();
    }
}

void ATavroPlayerController::Autosave() {
    // Pending: the save folder writes the autosave.
}

FTavroTurnReminder ATavroPlayerController::FindPendingReminder(bool) const {
    // Pending: the end of turn finds the first thing that needs the player.
    return {};
}

} // namespace tavro::saga
