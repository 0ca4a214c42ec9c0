#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"

namespace tavro::saga {

void STavroGameShell::RefreshSaveList() {
    // Pending: the save folder lists its saves (ListCampaignSaves) for the saved-games pages.
}

void STavroGameShell::BuildCampaignMenuScreens() {}

bool STavroGameShell::SaveCampaignToSlot(const std::string&, const std::string&, bool) {
    // Pending: the save folder writes the named save (SaveToSlot).
    return false;
}

} // namespace tavro::saga
