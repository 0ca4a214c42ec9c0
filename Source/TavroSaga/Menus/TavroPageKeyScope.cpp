/*
 * Maps a shell page to the key scope that is active on it, with the title menu's scope as the
 * fallback.
 */
#include "TavroSaga/Menus/TavroPageKeyScope.h"

namespace tavro::saga {

ETavroKeyScope KeyScopeOfPage(ETavroShellPage Page) {
    switch (Page) {
    case ETavroShellPage::CampaignSetup:
        return ETavroKeyScope::CampaignSetup;
    case ETavroShellPage::MatchRules:
        return ETavroKeyScope::MatchRules;
    case ETavroShellPage::Settings:
        return ETavroKeyScope::Settings;
    case ETavroShellPage::Sound:
        return ETavroKeyScope::Sound;
    case ETavroShellPage::SavedGames:
        return ETavroKeyScope::SavedGames;
    case ETavroShellPage::SaveGame:
        return ETavroKeyScope::SaveGame;
    case ETavroShellPage::UnsavedChangesPrompt:
        return ETavroKeyScope::UnsavedChangesPrompt;
    // The one page whose scope has a different name.
    case ETavroShellPage::LoadingCampaign:
        return ETavroKeyScope::LoadGame;
    case ETavroShellPage::GameMenu:
        return ETavroKeyScope::GameMenu;
    case ETavroShellPage::TitleMenu:
        // Leaves the switch for the shared return below, which also answers for a value outside
        // the listed pages. Without a default label, compilers can warn when a new page has no
        // case.
        break;
    }
    return ETavroKeyScope::TitleMenu;
}

} // namespace tavro::saga
