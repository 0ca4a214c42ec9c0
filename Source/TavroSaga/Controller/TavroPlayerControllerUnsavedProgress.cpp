#include "TavroSaga/Controller/TavroPlayerController.h"

namespace tavro::saga {

bool ATavroPlayerController::HasUnsavedProgress() const {
    if (!bCampaignStarted || !Session->IsCampaignRunning()) {
        return false;
    }
    if (Session->GetRevision() != LastSavedRevision) {
        return true;
    }
    // Orders, plans and groups live only in the payload, so the state hash alone would miss them.
    return BuildSavePayload() != LastSavedPayload;
}

} // namespace tavro::saga
