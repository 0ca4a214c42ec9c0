/*
 * Writes the checkpoint first and the autosave second; bAutosaved stays false unless there was an
 * autosave image and WriteAutosave reported success.
 */
#include "TavroSaga/Controller/TavroQueuedSave.h"

#include "TavroSaga/Storage/TavroSaveFileWriting.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"

namespace tavro::saga {

void FTavroQueuedSave::Write() {
    if (!CheckpointImage.empty()) {
        WriteCampaignSave(std::string(kCheckpointId), CheckpointImage, true, CheckpointError, Folder);
    }
    if (!AutosaveImage.empty()) {
        bAutosaved = WriteAutosave(AutosaveImage, AutosaveError, Folder);
    }
}

} // namespace tavro::saga
