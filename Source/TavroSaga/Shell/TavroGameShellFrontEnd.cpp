/*
 * Moves the shell between the title menu, campaign setup, the quit prompt and a finished match's
 * result. The menu pages and the result screen talk to one shared host, made on first use.
 * CampaignSetup is the state passed along: resets, presets and the finished match write to it, and
 * BeginCampaign is called once it is filled. Page changes are made before UpdateInputMode, so the
 * controller reacts to the page now shown.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Menus/TavroFrontEndPages.h"
#include "TavroSaga/Menus/TavroMatchResultScreen.h"
#include "TavroSaga/Shell/TavroShellFrontEndHost.h"

#include "Platform/Base/ProcessFlags.h"

namespace tavro::saga {
namespace {

// The first-era preset is the fresh setup's own: Conquest or Score at turn 150, Swift research, Era One
// only, the latest revision, Chill.
constexpr FTavroCampaignSetup kFirstEraPreset{};

} // namespace

ITavroFrontEndHost& STavroGameShell::GetFrontEndHost() {
    // Made on first request because the widgets are built at different moments and need the same
    // host. The shell owns it, so callers keep only the address.
    if (!FrontEndHost) {
        FrontEndHost = std::make_unique<FTavroShellFrontEndHost>(*this);
    }
    return *FrontEndHost;
}

std::shared_ptr<STavroFrontEndPages> BuildFrontEndPages(STavroGameShell& Shell,
                                                        std::shared_ptr<platform::Widget> CampaignMenuPanel) {
    return platform::makeWidget<STavroFrontEndPages>(
        STavroFrontEndPages::FArguments()
            .Host(&Shell.GetFrontEndHost())
            .Look(Shell.GetMenuLook())
            .CampaignMenuPanel(std::move(CampaignMenuPanel))
            .OnThemeChosen([&Shell](bool bDark) { Shell.ApplyDarkMode(bDark); }));
}

std::shared_ptr<STavroMatchResultScreen> BuildMatchResultScreen(STavroGameShell& Shell) {
    return platform::makeWidget<STavroMatchResultScreen>(
        STavroMatchResultScreen::FArguments().Host(&Shell.GetFrontEndHost()).Look(Shell.GetMenuLook()));
}

void STavroGameShell::ResetCampaignSetup() {
    // The saga:: prefix is needed: inside the class the plain name means this method, which takes
    // no argument.
    saga::ResetCampaignSetup(CampaignSetup);
}

bool STavroGameShell::CanBeginCampaign() const {
    return saga::CanBeginCampaign(CampaignSetup);
}

void STavroGameShell::OpenTitleMenu() {
    StopAtlasNarration();
    ResetCampaignSetup();
    bAtlasFocusReleased = false;
    Page = ETavroShellPage::TitleMenu;
    bMenuFromPlay = false;
    if (OwnerController != nullptr) {
        // Both conditions are needed, and the session is read only once the controller says a
        // campaign has started. Without a controller the old value stays.
        bCampaignRunning =
            OwnerController->bCampaignStarted && OwnerController->GetCampaignSession()->IsCampaignRunning();
    }
    bMenuVisible = true;
    RefreshSaveList();
    if (OwnerController != nullptr) {
        // The result no longer covers the title.
        OwnerController->DismissMatchResult();
        OwnerController->UpdateInputMode();
    }
}

// Unlike OpenTitleMenu, this keeps the campaign setup and the match result. The menu screens are
// rebuilt after the save list is refreshed, so they are built over the new listing.
platform::Reply STavroGameShell::ExitToTitleMenu() {
    Page = ETavroShellPage::TitleMenu;
    bMenuFromPlay = false;
    RefreshSaveList();
    BuildCampaignMenuScreens();
    if (OwnerController != nullptr) {
        OwnerController->UpdateInputMode();
    }
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::RequestQuit() {
    if (OwnerController != nullptr && OwnerController->HasUnsavedProgress()) {
        // The pending action is remembered so that the prompt's answer can carry on with the quit.
        // The menu is made visible because the request may come from the map.
        PendingAction = ETavroPendingCampaignAction::Quit;
        bMenuVisible = true;
        return SetPage(ETavroShellPage::UnsavedChangesPrompt);
    }
    return QuitGame(platform::ProcessFlags::isUnattended());
}

platform::Reply STavroGameShell::ApplyFirstEraPreset() {
    // The reset comes first because only the rules, the preset mark and the difficulty are set
    // below; every other choice keeps its reset value.
    ResetCampaignSetup();
    SetPage(ETavroShellPage::CampaignSetup);
    CampaignSetup.Rules = kFirstEraPreset.Rules;
    CampaignSetup.bEraOnePreset = true;
    CampaignSetup.Difficulty = kFirstEraPreset.Difficulty;
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::ChangeRulesFromResult() {
    if (OwnerController != nullptr) {
        const FTavroCampaignSession& Holder = *OwnerController->GetCampaignSession();
        // The finished match is copied into the setup before DismissMatchResult is called. The
        // rival count is not read from the match but set to 1.
        CampaignSetup.Rules = Holder.GetMatchSummary().rules;
        CampaignSetup.Civilization = Holder.GetPlayerCivilization().Civilization;
        CampaignSetup.Difficulty = Holder.GetDifficulty();
        CampaignSetup.World = Holder.GetWorldKind();
        CampaignSetup.bDifficultyChosen = true;
        CampaignSetup.RivalCount = 1;
    }
    bMenuVisible = true;
    Page = ETavroShellPage::CampaignSetup;
    if (OwnerController != nullptr) {
        OwnerController->DismissMatchResult();
        OwnerController->UpdateInputMode();
    }
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::PlayAgainWithSameRules() {
    // This call fills the setup that BeginCampaign starts from, so the order matters. It also
    // leaves the menu visible on the setup page.
    ChangeRulesFromResult();
    return BeginCampaign();
}

} // namespace tavro::saga
