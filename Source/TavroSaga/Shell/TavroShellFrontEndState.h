#pragma once

#include "TavroSaga/Controller/Services/TavroShellServices.h"
#include "TavroSaga/Menus/TavroCampaignSetup.h"
#include "TavroSaga/Menus/TavroPendingCampaignAction.h"
#include "TavroSaga/Session/TavroSaveListing.h"

#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {

// The front end's state: the page shown and where the menu came from, the campaign setup, the action
// waiting on the player's answer and the save list as last listed. The shell's page switches write it.
class FTavroShellFrontEndState {
public:
    ETavroShellPage GetCurrentPage() const { return Page; }
    bool IsMenuFromPlay() const { return bMenuFromPlay; }
    FTavroCampaignSetup& GetCampaignSetup() { return CampaignSetup; }
    ETavroPendingCampaignAction GetPendingAction() const { return PendingAction; }
    void SetPendingAction(ETavroPendingCampaignAction Action) { PendingAction = Action; }
    const std::string& GetChosenSaveId() const { return ChosenSaveId; }
    const std::string& GetTypedSaveName() const { return TypedSaveName; }
    const std::vector<FTavroSaveListEntry>& GetSaveList() const { return SaveList; }
    const std::vector<FTavroSaveListEntry>& GetNamedSaveList() const { return NamedSaveList; }
    const std::string& GetContinueSaveId() const { return ContinueSaveId; }
    // The save list as the title and game menus ask for it.
    bool HasContinueSave() const { return !ContinueSaveId.empty(); }
    // Whether the saved-games page has a row to load: a named save or the before-war checkpoint.
    bool HasSavedGames() const { return !NamedSaveList.empty() || CheckpointSave.has_value(); }

protected:
    ETavroShellPage Page = ETavroShellPage::TitleMenu;
    bool bMenuFromPlay = false;
    ETavroPendingCampaignAction PendingAction = ETavroPendingCampaignAction::None;
    FTavroCampaignSetup CampaignSetup;
    std::string ContinueSaveId;
    std::string ChosenSaveId;
    std::string ReplacedSaveName;
    std::string TypedSaveName;
    std::vector<FTavroSaveListEntry> SaveList;
    std::vector<FTavroSaveListEntry> NamedSaveList;
    std::optional<FTavroSaveListEntry> CheckpointSave;
};

} // namespace tavro::saga
