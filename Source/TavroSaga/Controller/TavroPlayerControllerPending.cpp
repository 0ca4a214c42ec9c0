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

void ATavroPlayerController::CloseMenusAndFocusMap() {
    // Pending: the saved-games pages close their menus and give the map the keyboard.
}

bool ATavroPlayerController::HasUnsavedProgress() const {
    // Pending: the saved-games pages compare the campaign with its last save.
    return false;
}

} // namespace tavro::saga
