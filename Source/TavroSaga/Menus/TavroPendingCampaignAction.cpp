#include "TavroSaga/Menus/TavroPendingCampaignAction.h"

#include "Rules/MatchRulesValidation.h"

#include <utility>

namespace tavro::saga {
namespace {

// Pending: the shell's page list names these pages; the numbers are the shell's page bytes.
constexpr std::uint8_t kSavedGamesPage = 5;
constexpr std::uint8_t kLoadingCampaignPage = 8;

bool IsReadyToBegin(const FTavroCampaignSetup& Setup) {
    const bool bCivilization =
        (Setup.Civilization == 1 || Setup.Civilization == 2) && Setup.bCivilizationChosen != 0;
    const bool bWorld = (Setup.WorldKind == 1 || Setup.WorldKind == 2) && Setup.bWorldValid != 0;
    return bCivilization && bWorld && !tavro::validateMatchRules(Setup.Rules).has_value();
}

} // namespace

bool ResolvePendingCampaignAction(FTavroCampaignSetup& Setup, const std::string& ChosenSaveId,
                                  const std::string& TypedSaveName, ITavroCampaignActionHost& Host,
                                  bool bUnattended) {
    const ETavroPendingCampaignAction Action =
        std::exchange(Setup.PendingAction, ETavroPendingCampaignAction::None);
    if (!Host.HasOwnerController()) {
        Host.SetPage(Host.GetBackPage());
        return true;
    }
    switch (Action) {
    case ETavroPendingCampaignAction::LoadSavedGame:
        Host.StartReplayVerification(ChosenSaveId);
        Host.SetPage(kLoadingCampaignPage);
        return true;
    case ETavroPendingCampaignAction::BeginCampaign:
        Setup.bConfirmed = 1;
        if (IsReadyToBegin(Setup)) {
            Setup.bConfirmed = 0;
            if (Host.StartDefaultCampaign(Setup.Civilization, Setup.Difficulty, Setup.WorldKind,
                                          Setup.Rules)) {
                Host.CloseMenuForCampaign();
            }
        }
        return true;
    case ETavroPendingCampaignAction::Quit:
        Host.LeaveWithoutSaving();
        Host.QuitGame(bUnattended);
        return true;
    case ETavroPendingCampaignAction::OverwriteSave:
        Host.SaveToSlot(TypedSaveName, ChosenSaveId, true);
        Host.SetPage(kSavedGamesPage);
        return true;
    case ETavroPendingCampaignAction::None:
        break;
    }
    Host.SetPage(kSavedGamesPage);
    return true;
}

} // namespace tavro::saga
