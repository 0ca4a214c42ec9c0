/*
 * Connects the front-end pages to the game shell and keeps no state of its own. Most calls go to
 * the shell method that does the work; captions and the final record are formatted here from the
 * shell's save list or the campaign session. Questions about the match go through the shell's
 * player controller and have a plain answer for when there is none.
 */
#include "TavroSaga/Shell/TavroShellFrontEndHost.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Menus/TavroFinalRecord.h"
#include "TavroSaga/Menus/TavroGameMenu.h"
#include "TavroSaga/Menus/TavroSaveListTexts.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

namespace tavro::saga {

bool FTavroShellFrontEndHost::IsMenuShown() const {
    return Shell.IsMenuVisible();
}

ETavroShellPage FTavroShellFrontEndHost::GetCurrentPage() const {
    return Shell.GetCurrentPage();
}

bool FTavroShellFrontEndHost::IsMenuFromPlay() const {
    return Shell.IsMenuFromPlay();
}

// This is the shell's own flag, whereas IsHolderCampaignRunning asks the campaign session; the two
// are separate pieces of state.
bool FTavroShellFrontEndHost::IsCampaignBehindMenu() const {
    return Shell.IsCampaignRunning();
}

// Returns the shell's setup itself, so a page's edits take effect at once without a separate step
// to store them.
FTavroCampaignSetup& FTavroShellFrontEndHost::EditCampaignSetup() {
    return Shell.GetCampaignSetup();
}

bool FTavroShellFrontEndHost::HasContinueSave() const {
    return Shell.HasContinueSave();
}

bool FTavroShellFrontEndHost::HasSavedGames() const {
    return Shell.HasSavedGames();
}

// The caption needs both the list and the id of the save to continue, so it depends on the list as
// the shell last read it.
std::string FTavroShellFrontEndHost::GetContinueCaption() const {
    return MakeContinueCaption(Shell.GetSaveList(), Shell.GetContinueSaveId());
}

std::string FTavroShellFrontEndHost::GetGameMenuSubtitle() const {
    return GameMenuSubtitle(HolderOf(Shell.GetOwnerController()));
}

// With no controller the answer is false, so no result is reported as pending.
bool FTavroShellFrontEndHost::IsMatchResultPending() const {
    const ATavroPlayerController* Owner = Shell.GetOwnerController();
    return Owner != nullptr && Owner->IsMatchResultPending();
}

bool FTavroShellFrontEndHost::IsHolderCampaignRunning() const {
    const ATavroPlayerController* Owner = Shell.GetOwnerController();
    return Owner != nullptr && Owner->GetCampaignSession()->IsCampaignRunning();
}

// Without a controller the outcome is 0, so a caller cannot tell that case from a presentation
// whose outcome is 0.
std::uint8_t FTavroShellFrontEndHost::GetMatchOutcome() const {
    const ATavroPlayerController* Owner = Shell.GetOwnerController();
    return Owner != nullptr ? Owner->GetCampaignSession()->GetPresentation().matchOutcome : 0;
}

std::string FTavroShellFrontEndHost::GetFinalRecordText() const {
    return FinalRecordText(HolderOf(Shell.GetOwnerController()));
}

void FTavroShellFrontEndHost::ShowPage(ETavroShellPage Page) {
    Shell.SetPage(Page);
}

void FTavroShellFrontEndHost::GoBack() {
    Shell.GoBack();
}

// The shell's reply is dropped, since the interface returns nothing. With no running campaign the
// shell leaves the menu open, and the page is not told.
void FTavroShellFrontEndHost::ReturnToCampaign() {
    Shell.ReturnToCampaign();
}

void FTavroShellFrontEndHost::RequestLoadChosenSave() {
    Shell.RequestLoadChosenSave();
}

void FTavroShellFrontEndHost::ApplyFirstEraPreset() {
    Shell.ApplyFirstEraPreset();
}

void FTavroShellFrontEndHost::RequestQuit() {
    Shell.RequestQuit();
}

void FTavroShellFrontEndHost::ExitToTitleMenu() {
    Shell.ExitToTitleMenu();
}

void FTavroShellFrontEndHost::BeginCampaign() {
    Shell.BeginCampaign();
}

void FTavroShellFrontEndHost::PlayAgainWithSameRules() {
    Shell.PlayAgainWithSameRules();
}

void FTavroShellFrontEndHost::ChangeRulesFromResult() {
    Shell.ChangeRulesFromResult();
}

void FTavroShellFrontEndHost::OpenTitleMenu() {
    Shell.OpenTitleMenu();
}

} // namespace tavro::saga
