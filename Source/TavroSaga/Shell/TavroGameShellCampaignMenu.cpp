/*
 * Keeps the shell's picture of the saved games and ties the campaign menu panel to the shell. A
 * folder listing is requested and later lands; LandSaveList alone takes the result and derives the
 * named saves, the checkpoint save and Continue's target from it, so they agree with one another.
 * The tick takes up a landed listing during normal play, while WaitForSaveList blocks for callers
 * that need it at once. The panel reads this state through callbacks and sends the player's
 * choices back as requests.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Menus/TavroCampaignMenuPanel.h"
#include "TavroSaga/Menus/TavroSaveListTexts.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"

#include "Platform/Base/Utf8Text.h"

#include <algorithm>
#include <chrono>
#include <thread>

// The save list and the binding of the campaign pages' panel: saved games, save, the prompt and loading.

namespace tavro::saga {
namespace {

// ASCII letter case is ignored, so an identifier whose prefix differs only in case still counts as
// a named save.
bool IsNamedSave(const FTavroSaveListEntry& Entry) {
    return platform::startsWithIgnoringAsciiCase(Entry.Identifier, kNamedSavePrefix);
}

// An entry that is listed but cannot be loaded counts as absent, which lets Continue fall back to
// the previous autosave.
bool IsLoadableListed(const std::vector<FTavroSaveListEntry>& List, std::string_view Identifier) {
    return std::any_of(List.begin(), List.end(), [Identifier](const FTavroSaveListEntry& Each) {
        return Each.Identifier == Identifier && Each.bLoadable;
    });
}

} // namespace

// A listing that is ready at once is taken up here; otherwise a later tick or WaitForSaveList
// lands it.
void STavroGameShell::RefreshSaveList() {
    SaveFolderListing.Request(ResolveSaveDirectory());
    // The caller builds its page itself.
    LandSaveList(false);
}

void STavroGameShell::WaitForSaveList() {
    while (SaveFolderListing.IsPending()) {
        LandSaveList(false);
        // Asked a second time so that the thread sleeps only while the listing is still
        // outstanding.
        if (SaveFolderListing.IsPending()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void STavroGameShell::tick(const platform::WidgetGeometry&, float) {
    LandSaveList(true);
}

void STavroGameShell::LandSaveList(bool bRebuildPage) {
    std::optional<std::vector<FTavroSaveListEntry>> Landed = SaveFolderListing.TakeLanded();
    // Nothing landed leaves the old lists in place. That differs from a landed but empty list,
    // which clears them all.
    if (!Landed) {
        return;
    }
    // Measured before the list is replaced, to be compared with bFull below. Going from nine named
    // saves to ten rebuilds the save page; going from three to four does not.
    const bool bWasFull = static_cast<std::int32_t>(NamedSaveList.size()) >= kMostNamedSaves;
    SaveList = std::move(*Landed);
    NamedSaveList.clear();
    std::copy_if(SaveList.begin(), SaveList.end(), std::back_inserter(NamedSaveList), IsNamedSave);
    // Cleared first so that a checkpoint no longer in the folder does not linger; if several are
    // listed, the first is taken.
    CheckpointSave.reset();
    if (const auto Found = std::find_if(SaveList.begin(), SaveList.end(), IsCheckpointSave);
        Found != SaveList.end()) {
        CheckpointSave = *Found;
    }
    ContinueSaveId.clear();
    // Named saves are never Continue's target: it resumes the latest play.
    if (IsLoadableListed(SaveList, kAutosaveId)) {
        ContinueSaveId = kAutosaveId;
    } else if (IsLoadableListed(SaveList, kPreviousAutosaveId)) {
        ContinueSaveId = kPreviousAutosaveId;
    }
    // The title reads the lists through its bindings; the saved-games page lists its rows, and the save
    // page changes its form only when the ten named saves are reached or left.
    const bool bFull = static_cast<std::int32_t>(NamedSaveList.size()) >= kMostNamedSaves;
    if (bRebuildPage && bMenuVisible &&
        (Page == ETavroShellPage::SavedGames || (Page == ETavroShellPage::SaveGame && bFull != bWasFull))) {
        BuildCampaignMenuScreens();
        if (OwnerController != nullptr) {
            OwnerController->UpdateInputMode();
        }
    }
}

bool STavroGameShell::SaveCampaignToSlot(const std::string& SaveName, const std::string& SaveId,
                                         bool bAllowOverwrite) {
    return OwnerController != nullptr && OwnerController->SaveToSlot(SaveName, SaveId, bAllowOverwrite);
}

// Nothing is saved here: the choice is stored and the prompt page is shown, to be resolved later
// through PendingAction.
platform::Reply STavroGameShell::ChooseSaveToReplace(const FTavroSaveListEntry& Entry, bool bKeepTypedName) {
    const std::string Name = GetSaveDisplayName(Entry);
    ChosenSaveId = Entry.Identifier;
    ReplacedSaveName = Name;
    PendingAction = ETavroPendingCampaignAction::OverwriteSave;
    // A typed name is kept only if asked for and not blank. With bKeepTypedName set and only
    // spaces typed, the trimmed text is empty and the replaced save's name is used.
    if (!bKeepTypedName || platform::trimmed(TypedSaveName).empty()) {
        TypedSaveName = Name;
    }
    return SetPage(ETavroShellPage::UnsavedChangesPrompt);
}

std::shared_ptr<platform::Widget> STavroGameShell::MakeCampaignMenuPanel() {
    FTavroCampaignMenuRequests Requests;
    Requests.LoadSave = [this](const std::string& SaveId) { ChooseSaveToLoad(SaveId); };
    Requests.ReplaceSave = [this](const FTavroSaveListEntry& Entry, bool bKeepTypedName) {
        ChooseSaveToReplace(Entry, bKeepTypedName);
    };
    Requests.TypeSaveName = [this](const std::string& Name) { TypedSaveName = Name; };
    Requests.ConfirmSave = [this] { ConfirmSaveDialog(); };
    Requests.OpenSaveDialog = [this] { OpenSaveDialog(); };
    Requests.ResolvePendingAction = [this] { ResolvePendingCampaignAction(); };
    Requests.CloseMenu = [this] { CloseCampaignMenu(); };
    Requests.GoBack = [this] { GoBack(); };
    Requests.ShowSavePage = [this] { SetPage(ETavroShellPage::SaveGame); };
    Requests.ContinueLatest = [this] { RequestLoadChosenSave(); };
    Requests.CancelLoading = [this] {
        if (OwnerController != nullptr) {
            OwnerController->CancelPendingLoad();
        }
    };
    // The brush and styles are passed by address, so these shell members must stay in place as
    // long as the panel uses them.
    CampaignMenuPanel = platform::makeWidget<STavroCampaignMenuPanel>(
        STavroCampaignMenuPanel::FArguments()
            .State([this] {
                // The values are matched to the state's fields by position, so a field added or
                // moved there needs the same change here.
                return FTavroCampaignMenuState{Page,           PendingAction, bCampaignRunning, NamedSaveList,
                                               CheckpointSave, TypedSaveName, ReplacedSaveName};
            })
            .Page([this] { return Page; })
            .StatusLine([this] { return StatusLineText(OwnerController); })
            .LoadProgress([this] {
                return OwnerController != nullptr ? OwnerController->GetReplayVerificationProgress() : 0.0f;
            })
            .Requests(std::move(Requests))
            .Panel(&PanelBrush)
            .ButtonStyle(&ParchmentButtonStyle)
            .TextBoxStyle(&TextBoxStyle));
    return CampaignMenuPanel;
}

void STavroGameShell::BuildCampaignMenuScreens() {
    // A landed listing may ask for a rebuild before the panel has been made; there is then nothing
    // to do.
    if (CampaignMenuPanel != nullptr) {
        CampaignMenuPanel->Rebuild();
    }
}

std::shared_ptr<platform::Button> STavroGameShell::FindCampaignMenuButton(std::string_view Caption) const {
    return CampaignMenuPanel != nullptr ? CampaignMenuPanel->FindButton(Caption) : nullptr;
}

std::shared_ptr<platform::EditableText> STavroGameShell::GetSaveNameBox() const {
    return CampaignMenuPanel != nullptr ? CampaignMenuPanel->GetSaveNameBox() : nullptr;
}

} // namespace tavro::saga
