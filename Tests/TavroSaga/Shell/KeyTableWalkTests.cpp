#include "OrdersAndCitiesFixture.h"

#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroInputRouting.h"
#include "TavroSaga/Controller/TavroPendingLoad.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroTechTreeBindings.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga::testing {
namespace {

// A controller that notes the shell's city and settlement requests, and writes no saves.
class FWalkController : public ATavroPlayerController {
public:
    void Autosave() override {}
    bool HasUnsavedProgress() const override { return bUnsaved; }
    void OpenSettlementDecisions() override { Asked.push_back("settlement decisions"); }
    bool ChangeSettlementFocus(tavro::EntityId, std::uint8_t Focus) override {
        Asked.push_back("focus " + std::to_string(Focus));
        return true;
    }
    bool ProcureProject(tavro::EntityId) override {
        Asked.push_back("procure");
        return true;
    }
    std::vector<std::string> Asked;
    bool bUnsaved = false;
};

// The startup campaign at turn 3 with its capital, under a shell with its menu hidden.
class FWalkGame {
public:
    FWalkGame() {
        EXPECT_TRUE(PlayStartupToTurnThree(Controller, Shell));
        Controller.bCampaignStarted = true;
    }
    ~FWalkGame() { SetInterfaceTextureLoader({}); }
    FWalkGame(const FWalkGame&) = delete;
    FWalkGame& operator=(const FWalkGame&) = delete;
    FTavroCampaignSession& Holder() { return *Controller.GetCampaignSession(); }

    // Puts the game where a scope's rows are heard; false for a scope this walk does not reach.
    bool Enter(ETavroKeyScope Scope) {
        switch (Scope) {
        case ETavroKeyScope::Map:
            return true;
        case ETavroKeyScope::MatchResult:
            test::EditRecord(Holder(),
                             [](FTavroCampaignState& State) { State.Presentation.matchOutcome = 1; });
            return Controller.IsMatchResultPending();
        case ETavroKeyScope::CityDashboard:
            Shell->SelectCity(test::kCapital);
            return Shell->IsCityDashboardOpen();
        case ETavroKeyScope::MasteryCard:
            Controller.bResearchScreenOpen = true;
            Shell->ShowMasteredArt(2);
            return Shell->IsMasteryCardOpen();
        case ETavroKeyScope::CityDecisions:
            Shell->SelectCity(test::kCapital);
            Shell->InspectSelectedCity();
            return Shell->HasInspectedCity();
        case ETavroKeyScope::Research:
            return EnterResearch();
        case ETavroKeyScope::AssaultPlanner:
            return Shell->OpenAssaultPlanner(Holder(), tavro::HexCoord{3, 3}, 0) &&
                   Shell->IsAssaultPlannerOpen();
        case ETavroKeyScope::Diplomacy:
            Controller.bDiplomacyOpen = true;
            Shell->RefreshDiplomacyScreen();
            return Controller.IsDiplomacyOpen();
        // The campaign pages, each over the game menu of the running campaign.
        case ETavroKeyScope::GameMenu:
            return ShowPage(ETavroShellPage::GameMenu);
        case ETavroKeyScope::TitleMenu:
            return ShowPage(ETavroShellPage::TitleMenu);
        case ETavroKeyScope::CampaignSetup:
            return ShowPage(ETavroShellPage::CampaignSetup);
        case ETavroKeyScope::MatchRules:
            return ShowPage(ETavroShellPage::MatchRules);
        case ETavroKeyScope::Settings:
            return ShowPage(ETavroShellPage::Settings);
        case ETavroKeyScope::Sound:
            return ShowPage(ETavroShellPage::Sound);
        case ETavroKeyScope::SaveGame:
            return ShowPage(ETavroShellPage::SaveGame);
        case ETavroKeyScope::SavedGames:
            // One named save to continue.
            return Controller.SaveToSlot("Walk", {}, false) && ShowPage(ETavroShellPage::SavedGames);
        case ETavroKeyScope::UnsavedChangesPrompt:
            // Continuing a save over unsaved progress asks first.
            Controller.bUnsaved = Controller.SaveToSlot("Walk", {}, false);
            ShowPage(ETavroShellPage::SavedGames);
            Shell->HandleShortcutKey({platform::Key::C, platform::KeyEventType::Pressed, {}});
            return Shell->GetCurrentPage() == ETavroShellPage::UnsavedChangesPrompt;
        case ETavroKeyScope::LoadGame:
            // A load under way, its page shown.
            Controller.PendingLoad = std::make_shared<FTavroPendingLoad>();
            return ShowPage(ETavroShellPage::LoadingCampaign);
        default:
            return false;
        }
    }

    bool ShowPage(ETavroShellPage Page) {
        Controller.OpenGameMenu();
        if (Page != ETavroShellPage::GameMenu) {
            Shell->SetPage(Page);
        }
        return Shell->IsMenuVisible() && Shell->GetCurrentPage() == Page;
    }

    // The research screen in era 2, on an art the campaign can research now, which no browsing row keeps.
    bool EnterResearch() {
        Controller.ToggleResearchScreen();
        STavroTechTreeScreen* Tree = Shell->GetTechTreeScreen().get();
        if (!Controller.IsResearchScreenOpen() || Tree == nullptr) {
            return false;
        }
        Tree->StepEra(+1);
        const std::vector<FTavroArtContent>& Arts = ArtContentTable();
        for (std::size_t Index = 1; Index + 1 < Arts.size(); ++Index) {
            Tree->SelectArt(Arts[Index].Id);
            if (CanResearchSelected(Tree->GetView())) {
                return true;
            }
        }
        return false;
    }

    // Every handler a shell row may end in, each saying whether it ran since the state it was made in.
    std::vector<std::pair<std::string, std::function<bool()>>> Probes() {
        const std::int32_t Turn = static_cast<std::int32_t>(Holder().GetPresentation().turn);
        const auto Yields = TavroUiTheme::GetYieldDisplayMode();
        const std::int32_t Notices = Holder().GetNoticeCount();
        const tavro::EntityId Inspected = Shell->GetInspectedCity();
        const std::vector<std::uint8_t> Queue = Controller.GetProductionQueue(test::kCapital);
        const std::uint8_t Project = CapitalProject();
        const STavroTechTreeScreen* Tree = Shell->GetTechTreeScreen().get();
        const std::string Selected = Tree != nullptr ? Tree->GetView().SelectedArt : std::string();
        const std::int32_t Era = Tree != nullptr ? Tree->GetEraIndex() : 0;
        const std::vector<std::uint8_t> Plan = Controller.ResearchPlan;
        const std::uint8_t Researching = Holder().GetResearchState().currentArt;
        Controller.Asked.clear();
        // A page shown by the key, not the one it was pressed on.
        const std::optional<ETavroShellPage> Before =
            Shell->IsMenuVisible() ? std::optional(Shell->GetCurrentPage()) : std::nullopt;
        const auto OnPage = [this, Before](ETavroShellPage Page) {
            return Shell->IsMenuVisible() && Shell->GetCurrentPage() == Page && Before != Page;
        };
        std::vector<std::pair<std::string, std::function<bool()>>> Found = {
            {"play again",
             [this, Turn] { return Holder().GetPresentation().turn < static_cast<std::uint64_t>(Turn); }},
            {"change rules", [OnPage] { return OnPage(ETavroShellPage::CampaignSetup); }},
            {"title menu", [OnPage] { return OnPage(ETavroShellPage::TitleMenu); }},
            {"yields", [Yields] { return TavroUiTheme::GetYieldDisplayMode() != Yields; }},
            {"research",
             [this, bResearch = Controller.IsResearchScreenOpen()] {
                 return Controller.IsResearchScreenOpen() != bResearch;
             }},
            {"diplomacy",
             [this, Notices, bCouncil = Controller.IsDiplomacyOpen()] {
                 return (!bCouncil && Controller.IsDiplomacyOpen()) || Holder().GetNoticeCount() != Notices;
             }},
            {"council closed",
             [this, bCouncil = Controller.IsDiplomacyOpen()] {
                 return bCouncil && !Controller.IsDiplomacyOpen();
             }},
            {"war confirmation",
             [this, bAsking = Shell->IsWarConfirmationOpen()] {
                 return !bAsking && Shell->IsWarConfirmationOpen();
             }},
            {"to the campaign", [this, Before] { return Before.has_value() && !Shell->IsMenuVisible(); }},
            {"game menu", [OnPage] { return OnPage(ETavroShellPage::GameMenu); }},
            {"settings page", [OnPage] { return OnPage(ETavroShellPage::Settings); }},
            {"save page", [OnPage] { return OnPage(ETavroShellPage::SaveGame); }},
            {"saved games", [OnPage] { return OnPage(ETavroShellPage::SavedGames); }},
            {"load",
             [this, bLoading = Controller.HasPendingLoad()] {
                 return (!bLoading && Controller.HasPendingLoad()) ||
                        Controller.StatusText.starts_with("Loaded");
             }},
            {"intro motion",
             [Motion = TavroUiTheme::IsReducedIntroMotion()] {
                 return TavroUiTheme::IsReducedIntroMotion() != Motion;
             }},
            {"narration", [Narration = IsNarrationEnabled()] { return IsNarrationEnabled() != Narration; }},
            {"theme", [Dark = TavroUiTheme::IsDarkMode()] { return TavroUiTheme::IsDarkMode() != Dark; }},
            {"travel",
             [Travel = TavroUiTheme::IsAnimatedTravel()] {
                 return TavroUiTheme::IsAnimatedTravel() != Travel;
             }},
            {"sound page", [OnPage] { return OnPage(ETavroShellPage::Sound); }},
            {"load cancelled",
             [this] {
                 return Controller.HasPendingLoad() && Controller.PendingLoad->bCancelRequested.load() != 0;
             }},
            {"treasury", [this] { return Controller.IsTreasuryOpen(); }},
            {"planner closed",
             [this, bPlanner = Shell->IsAssaultPlannerOpen()] {
                 return bPlanner && !Shell->IsAssaultPlannerOpen();
             }},
            {"mastery continued",
             [this, bCard = Shell->IsMasteryCardOpen()] { return bCard && !Shell->IsMasteryCardOpen(); }},
            {"city orders", [this, Inspected] { return Shell->GetInspectedCity() != Inspected; }},
            {"research planned",
             [this, Plan, Researching] {
                 return Controller.ResearchPlan != Plan ||
                        Holder().GetResearchState().currentArt != Researching;
             }},
            // The open research screen's browsing; a new theme builds the screens anew, so the shell's
            // current one.
            {"era", [this, Era] { return OpenTree() != nullptr && OpenTree()->GetEraIndex() != Era; }},
            {"browsed",
             [this, Selected] {
                 return OpenTree() != nullptr && OpenTree()->GetView().SelectedArt != Selected;
             }},
            // A project is set at once while the city has none, else queued behind it.
            {"queue",
             [this, Queue, Project] {
                 return Controller.GetProductionQueue(test::kCapital) != Queue || CapitalProject() != Project;
             }},
        };
        return Found;
    }
    const STavroTechTreeScreen* OpenTree() {
        return Controller.IsResearchScreenOpen() ? Shell->GetTechTreeScreen().get() : nullptr;
    }
    std::uint8_t CapitalProject() {
        for (const auto& Settlement : Holder().GetPresentation().settlements) {
            if (Settlement.id == test::kCapital) {
                return Settlement.project;
            }
        }
        return 0;
    }
    // What ran: the probes that fired and the controller's notes.
    std::vector<std::string> Ran(const std::vector<std::pair<std::string, std::function<bool()>>>& Watch) {
        std::vector<std::string> Lines = Controller.Asked;
        for (const auto& [Name, Fired] : Watch) {
            if (Fired()) {
                Lines.push_back(Name);
            }
        }
        return Lines;
    }

    UserFolderFixture Folders;
    FWalkController Controller;
    std::shared_ptr<STavroGameShell> Shell;
};

// What a shell row's action shows when it runs.
std::string Expected(const FTavroKeyBinding& Row) {
    switch (Row.Action) {
    case ETavroKeyAction::PlayAgain:
        return "play again";
    case ETavroKeyAction::ChangeRules:
        return "change rules";
    case ETavroKeyAction::OpenTitleMenu:
        return "title menu";
    case ETavroKeyAction::CycleYields:
        return "yields";
    case ETavroKeyAction::ToggleResearch:
        return "research";
    case ETavroKeyAction::ToggleDiplomacy:
        return "diplomacy";
    case ETavroKeyAction::ToggleTreasury:
        return "treasury";
    case ETavroKeyAction::OpenCityDecisions:
        return "settlement decisions";
    case ETavroKeyAction::ChangeCityOrders:
        return "city orders";
    case ETavroKeyAction::ProcureCityProject:
        return "procure";
    case ETavroKeyAction::SetCityFocus:
        return "focus " + std::to_string(Row.Value);
    case ETavroKeyAction::QueueCityProject:
        return "queue";
    case ETavroKeyAction::ContinueMastery:
        return "mastery continued";
    case ETavroKeyAction::CancelAssault:
        return "planner closed";
    case ETavroKeyAction::ShowSavePage:
    case ETavroKeyAction::OpenSaveDialog:
        return "save page";
    case ETavroKeyAction::ContinueCampaign:
        return "load";
    case ETavroKeyAction::ConfirmSave:
        return "saved games";
    case ETavroKeyAction::ResolvePendingAction:
        return "load";
    case ETavroKeyAction::CouncilWarOrPeace:
        return "war confirmation";
    case ETavroKeyAction::CouncilConfirm:
        return "council closed";
    case ETavroKeyAction::GoBackPage:
        // Back a page; the pages that open over play go back to the game menu, which goes back to play.
        switch (Row.Scope) {
        case ETavroKeyScope::TitleMenu:
        case ETavroKeyScope::GameMenu:
            return "to the campaign";
        case ETavroKeyScope::MatchRules:
            return "change rules";
        case ETavroKeyScope::Sound:
            return "settings page";
        case ETavroKeyScope::LoadGame:
            return "load cancelled";
        default:
            return "game menu";
        }
    case ETavroKeyAction::ResearchSelectedArt:
        return "research planned";
    case ETavroKeyAction::ToggleIntroMotion:
        return "intro motion";
    case ETavroKeyAction::ToggleNarration:
        return "narration";
    case ETavroKeyAction::ShowSoundPage:
        return "sound page";
    case ETavroKeyAction::ChooseTheme:
        return "theme";
    case ETavroKeyAction::ChooseTravel:
        return "travel";
    case ETavroKeyAction::PreviousEra:
    case ETavroKeyAction::NextEra:
        return "era";
    case ETavroKeyAction::FirstArt:
    case ETavroKeyAction::LastArt:
    case ETavroKeyAction::NextArt:
    case ETavroKeyAction::PreviousArt:
        return "browsed";
    default:
        return "";
    }
}

// Every row the shell runs: in its scope its key reaches exactly its own handler. A city row whose priority
// or project the screen does not show is not used and runs nothing.
TEST(KeyTableWalk, EveryShellRowRunsItsOneHandler) {
    int Walked = 0;
    int ShellRows = 0;
    // The settings' rows change the process's choices: each row gives them back.
    const bool bDark = TavroUiTheme::IsDarkMode();
    const bool bTravel = TavroUiTheme::IsAnimatedTravel();
    const bool bMotion = TavroUiTheme::IsReducedIntroMotion();
    const bool bNarration = IsNarrationEnabled();
    for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
        if (FindOrderRoute(Row.Action) != nullptr) {
            continue;
        }
        // The scopes this walk enters. The title and game menus' and the setup's own keys are walked over
        // their host's face by their own tests; their Escape is the shell's and walked here, as are the
        // settings'.
        using S = ETavroKeyScope;
        const bool bFrontEndPage = Row.Scope == S::TitleMenu || Row.Scope == S::GameMenu ||
                                   Row.Scope == S::CampaignSetup || Row.Scope == S::MatchRules ||
                                   Row.Scope == S::Settings;
        if (bFrontEndPage && Row.Scope != S::Settings && Row.Action != ETavroKeyAction::GoBackPage) {
            continue;
        }
        ShellRows += Row.Scope == S::Map || Row.Scope == S::MatchResult || Row.Scope == S::CityDashboard ||
                     Row.Scope == S::CityDecisions || Row.Scope == S::MasteryCard ||
                     Row.Scope == S::AssaultPlanner || Row.Scope == S::Diplomacy || bFrontEndPage ||
                     Row.Scope == S::Sound || Row.Scope == S::SavedGames || Row.Scope == S::SaveGame ||
                     Row.Scope == S::UnsavedChangesPrompt || Row.Scope == S::Research ||
                     Row.Scope == S::LoadGame;
        SCOPED_TRACE(std::string(Row.Hint) + " in scope " + std::to_string(static_cast<int>(Row.Scope)));
        FWalkGame Game;
        if (!Game.Enter(Row.Scope)) {
            continue;
        }
        ++Walked;
        bool bShown = true;
        if (Row.Action == ETavroKeyAction::SetCityFocus) {
            bShown = Game.Shell->GetCityProjectRowVisibility(Row.Value) == platform::Visibility::Visible;
        } else if (Row.Action == ETavroKeyAction::QueueCityProject) {
            bShown = Game.Shell->GetProductionChoiceVisibility(Row.Value) == platform::Visibility::Visible;
        } else if (Row.Action == ETavroKeyAction::ToggleIntroMotion) {
            // The intro's motion is chosen before a campaign only: over play the key is not the page's.
            bShown = false;
        } else if (Row.Action == ETavroKeyAction::CouncilAccept ||
                   Row.Action == ETavroKeyAction::CouncilDecline ||
                   Row.Action == ETavroKeyAction::CouncilCancel) {
            // At peace with nothing proposed and no confirmation open, the council leaves these keys: Escape
            // goes on to the map's cancel, which closes it.
            bShown = false;
        }
        // A choice key shows only from the other choice.
        if (Row.Action == ETavroKeyAction::ChooseTheme) {
            TavroUiTheme::SetDarkMode(Row.Value == 0, false);
        } else if (Row.Action == ETavroKeyAction::ChooseTravel) {
            TavroUiTheme::SaveAnimatedTravel(Row.Value == 0, false);
        }
        const auto Watch = Game.Probes();
        EXPECT_EQ(Game.Shell->HandleShortcutKey(
                      {Row.Chord.key, platform::KeyEventType::Pressed, Row.Chord.modifiers}),
                  bShown);
        // A key held by its screen is used and runs nothing.
        const std::string Runs = Expected(Row);
        EXPECT_EQ(Game.Ran(Watch),
                  bShown && !Runs.empty() ? std::vector<std::string>{Runs} : std::vector<std::string>{});
        TavroUiTheme::SaveYieldDisplayMode(static_cast<std::uint8_t>(ETavroYieldDisplayMode::Full), false);
        Game.Controller.PendingLoad.reset();
        TavroUiTheme::SetDarkMode(bDark, false);
        TavroUiTheme::SaveAnimatedTravel(bTravel, false);
        TavroUiTheme::SaveReducedIntroMotion(bMotion, false);
        SetNarrationEnabled(bNarration);
    }
    EXPECT_EQ(Walked, ShellRows) << "every scope of the table is entered";
}

} // namespace
} // namespace tavro::saga::testing
