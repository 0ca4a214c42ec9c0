#include "TavroSaga/Controller/TavroPlayerController.h"

// The controller's entries into rules that come with later work. Each is called where its caller needs it
// and changes nothing yet beyond what its comment says.

namespace tavro::saga {

void ATavroPlayerController::CompleteCampaignLoad() {
    // Pending: the verified load installs its finished campaign here.
}

void ATavroPlayerController::CancelPendingLoad() {
    // Pending: the verified load cancels its running task.
}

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

void ATavroPlayerController::CloseMenusAndFocusMap() {
    // Pending: the saved-games pages close their menus and give the map the keyboard.
}

void ATavroPlayerController::Autosave() {
    // Pending: the save folder writes the autosave.
}

bool ATavroPlayerController::HasUnsavedProgress() const {
    // Pending: the saved-games pages compare the campaign with its last save.
    return false;
}

FTavroTurnReminder ATavroPlayerController::FindPendingReminder(bool) const {
    // Pending: the end of turn finds the first thing that needs the player.
    return {};
}

} // namespace tavro::saga
