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
    std::uint64_t SavedRevision = bTakeQueued ? QueuedSave->Revision : LastSavedRevision;
    const std::vector<std::uint8_t>* SavedPayload = bTakeQueued ? &QueuedSave->Payload : &LastSavedPayload;
    // A named save begins only once the autosave before it is collected, so it is the later write.
    if (NamedSave != nullptr) {
        NamedSaveWritten.wait();
        if (NamedSave->bSaved) {
            SavedRevision = NamedSave->Revision;
            SavedPayload = &NamedSave->Payload;
        }
    }
    if (Session->GetRevision() != SavedRevision) {
        return true;
    }
    // Orders, plans and groups live only in the payload, so the state hash alone would miss them.
    return BuildSavePayload() != *SavedPayload;
}

} // namespace tavro::saga
