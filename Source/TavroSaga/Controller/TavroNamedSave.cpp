/*
 * Writes the named save first and the autosave second, stopping at the first failure.
 */
#include "TavroSaga/Controller/TavroNamedSave.h"

#include "TavroSaga/Storage/TavroSaveFileWriting.h"
#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {

void FTavroNamedSave::Write() {
    bSaved = false;
    if (!WriteCampaignSave(Identifier, Image, bOverwrite, Sentence, Folder)) {
        return;
    }
    std::string AutosaveError;
    if (AutosaveImage.empty() || !WriteAutosave(AutosaveImage, AutosaveError, Folder)) {
        // The named file is already written here, yet bSaved stays false because the campaign
        // counts as saved only with both.
        Sentence = "Saved, but the autosave could not be refreshed: " + AutosaveError;
        return;
    }
    bSaved = true;
    Sentence = FormatLine("Saved \u201c%s\u201d · turn %llu", {DisplayName, Turn});
}

} // namespace tavro::saga
