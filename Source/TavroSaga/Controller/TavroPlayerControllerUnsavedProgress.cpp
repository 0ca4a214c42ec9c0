#include "TavroSaga/Controller/TavroPlayerController.h"

namespace tavro::saga {

bool ATavroPlayerController::HasUnsavedProgress() const {
    if (!bCampaignStarted || !Session->IsCampaignRunning()) {
        return false;
    }
    // A write under way decides what counts as saved, so the answer waits for it.
    const bool bWriteUnderWay = QueuedSave != nullptr;
    if (bWriteUnderWay) {
        QueuedSaveWritten.wait();
    }
    const bool bTakeQueued = bWriteUnderWay && QueuedSave->bAutosaved;
    const std::uint64_t SavedRevision = bTakeQueued ? QueuedSave->Revision : LastSavedRevision;
    const std::vector<std::uint8_t>& SavedPayload = bTakeQueued ? QueuedSave->Payload : LastSavedPayload;
    if (Session->GetRevision() != SavedRevision) {
        return true;
    }
    // Orders, plans and groups live only in the payload, so the state hash alone would miss them.
    return BuildSavePayload() != SavedPayload;
}

} // namespace tavro::saga
