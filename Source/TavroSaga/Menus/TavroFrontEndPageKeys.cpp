/*
 * Turns a key press on a menu page into a request to the host or an edit of the campaign setup.
 * Each public handler settles on a key scope, looks the key up in the shared key table and runs
 * the row it finds through one switch. That switch serves several scopes, so a case that must
 * differ by page tests the row's own scope. A key with no row, or one its page refuses, returns
 * false with nothing changed.
 */
#include "TavroSaga/Menus/TavroFrontEndPageKeys.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Menus/TavroMatchRuleTexts.h"

namespace tavro::saga {
namespace {

// The handlers receive only the key, so the lookup uses an empty modifier set.
const FTavroKeyBinding* PageRow(ETavroKeyScope Scope, platform::Key Pressed) {
    return FindKeyBinding(Scope, {Pressed, platform::Modifiers::none()});
}

// A row of any front-end page over the host's face; true when the key was used.
bool RunPageRow(const FTavroKeyBinding& Row, ITavroFrontEndHost& Host) {
    // Taken by reference, so the choices below change the host's own setup and nothing has to be
    // written back.
    FTavroCampaignSetup& CampaignSetup = Host.EditCampaignSetup();
    switch (Row.Action) {
    case ETavroKeyAction::ApplyFirstEraPreset:
        Host.ApplyFirstEraPreset();
        return true;
    case ETavroKeyAction::ContinueCampaign:
        Host.RequestLoadChosenSave();
        return true;
    case ETavroKeyAction::ShowSavedGames:
        // The game menu offers the saved games only once a named save is listed; showing them lists again.
        if (Row.Scope == ETavroKeyScope::GameMenu && !Host.HasSavedGames()) {
            return false;
        }
        Host.ShowPage(ETavroShellPage::SavedGames);
        return true;
    case ETavroKeyAction::ShowSavePage:
        // The title menu can be open with no campaign to save, so its key needs this test; other
        // scopes pass straight through.
        if (Row.Scope == ETavroKeyScope::TitleMenu && !Host.IsCampaignBehindMenu()) {
            return false;
        }
        Host.ShowPage(ETavroShellPage::SaveGame);
        return true;
    case ETavroKeyAction::ShowCampaignSetup:
        Host.ShowPage(ETavroShellPage::CampaignSetup);
        return true;
    case ETavroKeyAction::ShowSettings:
        Host.ShowPage(ETavroShellPage::Settings);
        return true;
    case ETavroKeyAction::QuitGame:
        Host.RequestQuit();
        return true;
    case ETavroKeyAction::ReturnToCampaign:
        Host.ReturnToCampaign();
        return true;
    case ETavroKeyAction::ExitToTitleMenu:
        Host.ExitToTitleMenu();
        return true;
    case ETavroKeyAction::ChooseCivilization:
        // From the title menu the setup page opens first, so the player sees the choice land
        // there.
        if (Row.Scope == ETavroKeyScope::TitleMenu) {
            Host.ShowPage(ETavroShellPage::CampaignSetup);
        }
        SetCivilizationChoice(CampaignSetup, Row.Value);
        return true;
    case ETavroKeyAction::ToggleVictory:
        Host.ShowPage(ETavroShellPage::MatchRules);
        // The row's value is a condition's bit here, but a row number for CycleMatchRule below.
        ToggleVictoryCondition(CampaignSetup, Row.Value);
        return true;
    case ETavroKeyAction::CycleMatchRule:
        Host.ShowPage(ETavroShellPage::MatchRules);
        CycleMatchRule(CampaignSetup, Row.Value);
        return true;
    case ETavroKeyAction::ChooseDifficulty:
        SetDifficultyChoice(CampaignSetup, Row.Value);
        return true;
    case ETavroKeyAction::ShowMatchRules:
        Host.ShowPage(ETavroShellPage::MatchRules);
        return true;
    case ETavroKeyAction::SwapWorld:
        // World 1 becomes 2, and any other value becomes 1.
        SetWorldChoice(CampaignSetup, CampaignSetup.World == 1 ? 2 : 1);
        return true;
    case ETavroKeyAction::BeginCampaign:
        Host.BeginCampaign();
        return true;
    case ETavroKeyAction::BackToSetup:
        Host.GoBack();
        return true;
    // An action without a case here, such as GoBackPage, counts as unused.
    default:
        return false;
    }
}

bool RunPageKey(ETavroKeyScope Scope, platform::Key Pressed, ITavroFrontEndHost& Host) {
    const FTavroKeyBinding* Row = PageRow(Scope, Pressed);
    return Row != nullptr && RunPageRow(*Row, Host);
}

} // namespace

bool HandleTitleMenuKey(platform::Key Pressed, ITavroFrontEndHost& Host) {
    return RunPageKey(ETavroKeyScope::TitleMenu, Pressed, Host);
}

bool HandleGameMenuKey(platform::Key Pressed, ITavroFrontEndHost& Host) {
    return RunPageKey(ETavroKeyScope::GameMenu, Pressed, Host);
}

bool HandleSetupPageKey(platform::Key Pressed, ITavroFrontEndHost& Host) {
    // The page is read at each press. Any page other than the rules page uses the setup scope.
    return RunPageKey(Host.GetCurrentPage() == ETavroShellPage::MatchRules ? ETavroKeyScope::MatchRules
                                                                           : ETavroKeyScope::CampaignSetup,
                      Pressed, Host);
}

} // namespace tavro::saga
