#include "TavroSaga/Menus/TavroPendingCampaignAction.h"

#include "Rules/MatchRulesValidation.h"
#include "TavroSaga/Controller/Services/TavroShellServices.h"
#include "TavroSaga/Session/TavroCampaignState.h"

#include <utility>

namespace tavro::saga {
namespace {

constexpr std::uint8_t kSavedGamesPage = static_cast<std::uint8_t>(ETavroShellPage::SavedGames);
constexpr std::uint8_t kLoadingCampaignPage = static_cast<std::uint8_t>(ETavroShellPage::LoadingCampaign);

bool IsReadyToBegin(const FTavroCampaignSetup& Setup) {
    const bool bCivilization =
        (Setup.Civilization == 1 || Setup.Civilization == 2) && Setup.bCivilizationChosen != 0;
    const bool bWorld = (Setup.WorldKind == kGeneratedWorldKind || Setup.WorldKind == kAuthoredWorldKind) &&
                        Setup.bWorldValid != 0;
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
