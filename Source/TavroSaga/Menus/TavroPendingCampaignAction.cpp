/*
 * Runs campaign actions that may need the player's confirmation first. BeginCampaignFromSetup
 * either starts the campaign or records itself in PendingAction and shows the prompt;
 * ResolvePendingCampaignAction later takes the action out, marks the setup as confirmed and calls
 * it again, so the second pass gets by the unsaved progress check. Both work on state the caller
 * owns.
 */
#include "TavroSaga/Menus/TavroPendingCampaignAction.h"

#include "TavroSaga/Controller/Services/TavroShellServices.h"

#include <utility>

namespace tavro::saga {
namespace {

constexpr std::uint8_t PageByte(ETavroShellPage Page) {
    return static_cast<std::uint8_t>(Page);
}

} // namespace

void BeginCampaignFromSetup(ETavroPendingCampaignAction& PendingAction, FTavroCampaignSetup& Setup,
                            ITavroCampaignActionHost& Host) {
    if (!CanBeginCampaign(Setup) || !Host.HasOwnerController()) {
        return;
    }
    if (!Setup.bUnsavedChangesConfirmed && Host.HasUnsavedProgress()) {
        PendingAction = ETavroPendingCampaignAction::BeginCampaign;
        Host.SetPage(PageByte(ETavroShellPage::UnsavedChangesPrompt));
        return;
    }
    // The confirmation is used up before the start is tried, so it covers one attempt: after a
    // failed start, unsaved progress prompts again.
    Setup.bUnsavedChangesConfirmed = false;
    if (Host.StartDefaultCampaign(Setup.Civilization, Setup.Difficulty, Setup.World, Setup.Rules)) {
        Host.CloseMenuForCampaign();
    }
}

bool ResolvePendingCampaignAction(ETavroPendingCampaignAction& PendingAction, FTavroCampaignSetup& Setup,
                                  const std::string& ChosenSaveId, const std::string& TypedSaveName,
                                  ITavroCampaignActionHost& Host, bool bUnattended) {
    // Cleared before any branch, so the action cannot run twice and is dropped even when no
    // controller is there to carry it out.
    const ETavroPendingCampaignAction Action =
        std::exchange(PendingAction, ETavroPendingCampaignAction::None);
    if (!Host.HasOwnerController()) {
        Host.SetPage(Host.GetBackPage());
        return true;
    }
    switch (Action) {
    case ETavroPendingCampaignAction::LoadSavedGame:
        Host.StartReplayVerification(ChosenSaveId);
        Host.SetPage(PageByte(ETavroShellPage::LoadingCampaign));
        return true;
    case ETavroPendingCampaignAction::BeginCampaign:
        // Must be set before the call below, which would otherwise find the unsaved progress again
        // and return to the prompt.
        Setup.bUnsavedChangesConfirmed = true;
        BeginCampaignFromSetup(PendingAction, Setup, Host);
        return true;
    case ETavroPendingCampaignAction::Quit:
        Host.LeaveWithoutSaving();
        Host.QuitGame(bUnattended);
        return true;
    case ETavroPendingCampaignAction::OverwriteSave:
        Host.SaveToSlot(TypedSaveName, ChosenSaveId, true);
        Host.SetPage(PageByte(ETavroShellPage::SavedGames));
        return true;
    case ETavroPendingCampaignAction::None:
        break;
    }
    // Reached when nothing was pending: the reply then just leads to the saved games page.
    Host.SetPage(PageByte(ETavroShellPage::SavedGames));
    return true;
}

} // namespace tavro::saga
