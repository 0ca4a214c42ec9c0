/*
 * Runs the menu pages: switching between them, stepping back, naming a save, choosing a save to
 * load, and starting or quitting a campaign. SetPage is the centre, preparing the data a page
 * needs and then rebuilding the screens. An action that may have to wait for an answer is kept in
 * PendingAction, with ChosenSaveId and TypedSaveName beside it, while the player visits a prompt
 * or the save page. ResolvePendingCampaignAction later carries it out through a small host object
 * that lends it the shell and the controller.
 */
#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Menus/TavroCampaignMenuPanel.h"
#include "TavroSaga/Menus/TavroPageKeyScope.h"
#include "TavroSaga/Menus/TavroPendingCampaignAction.h"
#include "TavroSaga/Menus/TavroSaveListTexts.h"

#include "Platform/Base/ProcessFlags.h"
#include "Platform/Base/Utf8Text.h"

namespace tavro::saga {
namespace {

constexpr const char* kUnnamedSaveName = "My campaign";
constexpr const char* kQuitCallSite = "Tavro Saga menu quit";

// What the save page does once its named save is written: the pending action, else the saved games.
void ContinueAfterNamedSave(STavroGameShell& Shell) {
    if (Shell.GetPendingAction() != ETavroPendingCampaignAction::None) {
        Shell.ResolvePendingCampaignAction();
    } else {
        Shell.SetPage(ETavroShellPage::SavedGames);
    }
}

} // namespace

// What carrying out a confirmed action asks of this shell and its owner.
class FShellCampaignActionHost : public ITavroCampaignActionHost {
public:
    explicit FShellCampaignActionHost(STavroGameShell& Shell) : Shell(Shell) {}

    // The host methods that start a campaign, start a replay check, close the menu or leave
    // without saving use the controller unchecked, so this must be true before they are called.
    bool HasOwnerController() const override { return Shell.OwnerController != nullptr; }
    std::uint8_t GetBackPage() const override { return static_cast<std::uint8_t>(Shell.GetBackPage()); }
    void SetPage(std::uint8_t Page) override { Shell.SetPage(static_cast<ETavroShellPage>(Page)); }
    void CloseMenuForCampaign() override {
        // Both flags are set before the input mode is updated, so that the update runs with the
        // menu already marked as closed.
        Shell.bCampaignRunning = true;
        Shell.bMenuVisible = false;
        Shell.OwnerController->UpdateInputMode();
    }
    void QuitGame(bool bUnattended) override { Shell.QuitGame(bUnattended); }
    bool HasUnsavedProgress() const override {
        return Shell.OwnerController != nullptr && Shell.OwnerController->HasUnsavedProgress();
    }
    void StartReplayVerification(const std::string& SaveId) override {
        Shell.OwnerController->StartReplayVerification(SaveId);
    }
    bool StartDefaultCampaign(std::uint8_t Civilization, std::uint8_t Difficulty, std::uint8_t WorldKind,
                              const tavro::MatchRules& Rules) override {
        return Shell.OwnerController->StartDefaultCampaign(Civilization, Difficulty, WorldKind, Rules);
    }
    void LeaveWithoutSaving() override { Shell.OwnerController->bLeaveWithoutSaving = true; }
    bool SaveToSlot(const std::string& SaveName, const std::string& SaveId, bool bAllowOverwrite) override {
        return Shell.SaveCampaignToSlot(SaveName, SaveId, bAllowOverwrite);
    }

private:
    STavroGameShell& Shell;
};

std::uint8_t STavroGameShell::GetPage() const {
    return static_cast<std::uint8_t>(Page);
}

bool STavroGameShell::HasSavePageFocusWidget() const {
    // The page alone isn't enough: the name box may not have been built yet.
    return Page == ETavroShellPage::SaveGame && GetSaveNameBox() != nullptr;
}

void STavroGameShell::SetPage(std::uint8_t NewPage, bool bFromPlay) {
    if (bFromPlay) {
        // The flag is only ever raised here. Passing false leaves an earlier true in place, so
        // moving between pages doesn't lose where the menu was opened from.
        bMenuFromPlay = true;
    }
    SetPage(static_cast<ETavroShellPage>(NewPage));
}

platform::Reply STavroGameShell::SetPage(ETavroShellPage NewPage) {
    // Entering the setup from the title starts from the defaults; back from the rules it keeps the choices.
    if (NewPage == ETavroShellPage::CampaignSetup && Page == ETavroShellPage::TitleMenu &&
        CampaignSetup.bEraOnePreset) {
        ResetCampaignSetup();
    }
    // Page changes only after the test above, which needs to know the page being left.
    Page = NewPage;
    if (NewPage == ETavroShellPage::TitleMenu || NewPage == ETavroShellPage::SavedGames ||
        NewPage == ETavroShellPage::GameMenu) {
        RefreshSaveList();
    }
    // Each visit to the save page proposes a fresh name, except while an overwrite is pending,
    // when the typed name must survive because it is the one to be written.
    if (NewPage == ETavroShellPage::SaveGame && PendingAction != ETavroPendingCampaignAction::OverwriteSave) {
        TypedSaveName = kUnnamedSaveName;
        if (OwnerController != nullptr) {
            const FTavroCampaignSession& Holder = *OwnerController->GetCampaignSession();
            TypedSaveName =
                MakeDefaultSaveName(Holder.GetPlayerCivilization().Civilization, Holder.GetTurn());
        }
    }
    // The screens are built last, once the page and the name are set, so they don't show values
    // from the previous page.
    BuildCampaignMenuScreens();
    if (OwnerController != nullptr) {
        OwnerController->UpdateInputMode();
    }
    return platform::Reply::handled();
}

ETavroShellPage STavroGameShell::GetBackPage() const {
    // Both flags are needed: a menu opened from play goes back to the title menu once no campaign
    // is running.
    return bMenuFromPlay && bCampaignRunning ? ETavroShellPage::GameMenu : ETavroShellPage::TitleMenu;
}

platform::Reply STavroGameShell::GoBack() {
    // A pending load takes the first step back: it is cancelled and the page stays, so a second
    // step is needed to leave the page.
    if (OwnerController != nullptr && OwnerController->HasPendingLoad()) {
        OwnerController->CancelPendingLoad();
        return platform::Reply::handled();
    }
    switch (Page) {
    case ETavroShellPage::TitleMenu:
    case ETavroShellPage::GameMenu:
        // With a campaign running, going back from a top menu returns to play. Without one, the
        // code falls through to GetBackPage.
        if (bCampaignRunning) {
            return ReturnToCampaign();
        }
        break;
    case ETavroShellPage::MatchRules:
        return SetPage(ETavroShellPage::CampaignSetup);
    case ETavroShellPage::Sound:
        return SetPage(ETavroShellPage::Settings);
    case ETavroShellPage::SaveGame:
    case ETavroShellPage::UnsavedChangesPrompt:
        // Backing out of these two pages also drops the pending action, so a load or overwrite the
        // player turned away from can't be carried out later.
        return CloseCampaignMenu();
    default:
        break;
    }
    return SetPage(GetBackPage());
}

platform::Reply STavroGameShell::CloseCampaignMenu() {
    // The action and its save are cleared before the page changes, because SetPage looks at
    // PendingAction. The menu itself isn't hidden here, only moved to its back page.
    PendingAction = ETavroPendingCampaignAction::None;
    ChosenSaveId.clear();
    return SetPage(GetBackPage());
}

platform::Reply STavroGameShell::OpenSaveDialog() {
    // With an overwrite pending the name is already known, so the action is carried out at once
    // instead of asking for a name again.
    if (PendingAction == ETavroPendingCampaignAction::OverwriteSave) {
        return ResolvePendingCampaignAction();
    }
    return SetPage(ETavroShellPage::SaveGame);
}

void STavroGameShell::ConfirmSaveDialog() {
    // One named save at a time: the page waits for the one under way.
    const std::shared_ptr<platform::EditableText> NameBox = GetSaveNameBox();
    if (OwnerController == nullptr || NameBox == nullptr || OwnerController->IsNamedSaveUnderWay()) {
        return;
    }
    const std::string Name(platform::trimmed(NameBox->text()));
    const ETavroNamedSaveStart Started = OwnerController->BeginSaveToSlot(Name, {}, false);
    // Only a save that is finished at once moves on here. For one that ends later, FinishNamedSave
    // takes the same next step.
    if (Started == ETavroNamedSaveStart::Saved) {
        ContinueAfterNamedSave(*this);
    }
}

void STavroGameShell::FinishNamedSave(bool bSaved) {
    // A failure keeps the page open with its sentence in the status line; a page left meanwhile stays left.
    if (bSaved && Page == ETavroShellPage::SaveGame) {
        ContinueAfterNamedSave(*this);
    }
}

platform::Reply STavroGameShell::RequestLoadChosenSave() {
    // Continue acts on the folder as it is now; the listing reads headers only, so the wait is short.
    RefreshSaveList();
    // The wait must come before ContinueSaveId is read, or the id could still be from the earlier
    // listing.
    WaitForSaveList();
    // With nothing to continue, the player gets the saved games page instead of a load.
    if (ContinueSaveId.empty()) {
        return SetPage(ETavroShellPage::SavedGames);
    }
    return ChooseSaveToLoad(ContinueSaveId);
}

platform::Reply STavroGameShell::ChooseSaveToLoad(const std::string& SaveId) {
    // The choice is recorded before the unsaved progress check, so that it is still there when the
    // player answers the prompt. Without unsaved progress it is resolved straight away.
    ChosenSaveId = SaveId;
    PendingAction = ETavroPendingCampaignAction::LoadSavedGame;
    if (OwnerController != nullptr && OwnerController->HasUnsavedProgress()) {
        return SetPage(ETavroShellPage::UnsavedChangesPrompt);
    }
    return ResolvePendingCampaignAction();
}

platform::Reply STavroGameShell::ResolvePendingCampaignAction() {
    FShellCampaignActionHost Host(*this);
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free function.
    saga::ResolvePendingCampaignAction(PendingAction, CampaignSetup, ChosenSaveId, TypedSaveName, Host,
                                       platform::ProcessFlags::isUnattended());
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::BeginCampaign() {
    FShellCampaignActionHost Host(*this);
    BeginCampaignFromSetup(PendingAction, CampaignSetup, Host);
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::QuitGame(bool bUnattended) {
    // An unattended run, or a shell without an exit callback, doesn't exit here, yet the reply
    // still counts as handled.
    if (!bUnattended && ExitCallback) {
        ExitCallback(false, kQuitCallSite);
    }
    return platform::Reply::handled();
}

bool STavroGameShell::HandleCampaignPageKey(const platform::KeyInput& Key) {
    if (!bMenuVisible) {
        // False leaves the key to the caller, so a hidden menu never takes keys away from play.
        return false;
    }
    // Escape steps back from every page, as the page's Back button does.
    const FTavroKeyBinding* Row = FindKeyBinding(KeyScopeOfPage(Page), {Key.key, Key.modifiers});
    if (Row != nullptr && Row->Action == ETavroKeyAction::GoBackPage) {
        // The key counts as used even if GoBack only cancelled a pending load.
        GoBack();
        return true;
    }
    // Other keys reach the panel only on campaign menu pages and only once the panel exists; its
    // answer tells whether the key was used.
    return IsCampaignMenuPage(Page) && CampaignMenuPanel != nullptr && CampaignMenuPanel->HandleKey(Key.key);
}

} // namespace tavro::saga
