/*
 * Drives the shell's menu pages and the match result screen without painting, and checks the page,
 * menu visibility, pending action and controller flags that each step leaves behind. A test puts
 * the controller and the campaign into a known state, calls the shell as a button or key would,
 * and reads the outcome back from both. The shell and the controller share that state: the
 * controller holds the session and the flags for a started campaign and a seen result, while the
 * shell holds the page, the setup and the action waiting for an answer. Flags left by one step
 * affect the next, so the order of calls within a test matters.
 */
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Menus/TavroGameMenu.h"
#include "TavroSaga/Menus/TavroMatchProgress.h"
#include "TavroSaga/Menus/TavroMatchResultScreen.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "Platform/Base/ProcessFlags.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using Page = ETavroShellPage;

// A controller whose unsaved progress the test decides.
class FFrontEndController : public ATavroPlayerController {
public:
    bool bUnsaved = false;
    // Replaces the controller's own answer, so a test can reach the prompt without first playing
    // turns to create unsaved progress.
    bool HasUnsavedProgress() const override { return bUnsaved; }
};

// Gives each test a default campaign and a hosted shell over it. The texture loader and the quit
// request belong to the whole process rather than to the fixture, which is why the destructor puts
// both back; otherwise a quit requested in one test would still stand in the next.
class GameShellFrontEndTest : public ::testing::Test {
protected:
    GameShellFrontEndTest() {
        // Answers every texture request with an empty pointer, so these tests do not depend on
        // image files.
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        testing::CreateDefaultCampaign(*Controller.GetCampaignSession());
        Shell = testing::MakeHostedShell(Controller, true);
    }
    ~GameShellFrontEndTest() override {
        platform::ProcessFlags::clearQuitRequest();
        SetInterfaceTextureLoader({});
    }

    // The game menu over the running campaign, as the cancel key opens it.
    void OpenGameMenuFromPlay() {
        // The order matters: the campaign is marked as started and the menu hidden before the game
        // menu opens, so that the shell counts the menu as opened from play.
        Controller.bCampaignStarted = true;
        Shell->ResetForCampaign();
        Shell->SetMenuVisible(false);
        Controller.OpenGameMenu();
        // A failed ASSERT leaves only this helper, and the calling test carries on with its next
        // line.
        ASSERT_EQ(Shell->GetCurrentPage(), Page::GameMenu);
    }

    // Members are built in this order and destroyed in reverse, so the folder fixture is there
    // before the controller and the shell and outlasts them both.
    testing::UserFolderFixture Folders;
    FFrontEndController Controller;
    std::shared_ptr<STavroGameShell> Shell;
};

TEST_F(GameShellFrontEndTest, BackLeadsWhereThePageTableSays) {
    // bFromPlay opens the game menu over a running campaign before the page is set. Expected and
    // bMenuAfter are separate because hiding the menu keeps its page: going back from the game
    // menu leaves GameMenu as the current page with the menu hidden.
    struct FCase {
        const char* Name;
        Page From;
        bool bFromPlay;
        Page Expected;
        bool bMenuAfter;
    };
    // The rows from play stand last on purpose. They mark the campaign as started on the shared
    // controller and nothing clears that again, so a row placed after them could no longer test
    // the title without a campaign.
    const std::vector<FCase> Cases{
        {"the title without a campaign stays", Page::TitleMenu, false, Page::TitleMenu, true},
        {"the rules go to the setup", Page::MatchRules, false, Page::CampaignSetup, true},
        {"the sound page goes to the settings", Page::Sound, false, Page::Settings, true},
        {"the settings go to the title", Page::Settings, false, Page::TitleMenu, true},
        {"the saved games go to the title", Page::SavedGames, false, Page::TitleMenu, true},
        {"the save dialog closes to the title", Page::SaveGame, false, Page::TitleMenu, true},
        {"the prompt closes to the title", Page::UnsavedChangesPrompt, false, Page::TitleMenu, true},
        {"the game menu returns to play", Page::GameMenu, true, Page::GameMenu, false},
        {"the saved games from play go to the game menu", Page::SavedGames, true, Page::GameMenu, true},
        {"the save dialog from play closes to the game menu", Page::SaveGame, true, Page::GameMenu, true},
    };
    for (const FCase& Case : Cases) {
        // A fresh shell for each row keeps page history from leaking between them. The controller
        // has to be pointed at it, because OpenGameMenu reaches the shell through the controller.
        Shell = STavroGameShell::Create(STavroGameShell::FArguments().OwnerController(&Controller));
        Controller.Shell = Shell;
        if (Case.bFromPlay) {
            OpenGameMenuFromPlay();
        }
        Shell->SetPage(Case.From);
        Shell->GoBack();
        EXPECT_EQ(Shell->GetCurrentPage(), Case.Expected) << Case.Name;
        EXPECT_EQ(Shell->IsMenuVisible(), Case.bMenuAfter) << Case.Name;
        EXPECT_EQ(Shell->GetPendingAction(), ETavroPendingCampaignAction::None) << Case.Name;
    }
}

TEST_F(GameShellFrontEndTest, BackOnlyCancelsALoadInProgress) {
    Shell->SetPage(Page::LoadingCampaign);
    Controller.PendingLoad = std::make_shared<FTavroPendingLoad>();
    Shell->GoBack();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::LoadingCampaign);
    // Going back only raises the cancel flag on the load; the page stays on LoadingCampaign.
    EXPECT_EQ(Controller.PendingLoad->bCancelRequested.load(), 1);
    Controller.PendingLoad.reset();
}

TEST_F(GameShellFrontEndTest, TheBackPageIsTheTitleUnlessTheMenuCameFromPlay) {
    Controller.bCampaignStarted = true;
    Shell->ResetForCampaign();
    // A started campaign alone is not enough to make the game menu the way back; the menu must
    // also have been opened from play.
    EXPECT_EQ(Shell->GetBackPage(), Page::TitleMenu);
    OpenGameMenuFromPlay();
    EXPECT_EQ(Shell->GetBackPage(), Page::GameMenu);
}

TEST_F(GameShellFrontEndTest, TheSetupFromTheTitleStartsAfreshAndKeepsItsChoicesFromTheRules) {
    Shell->SetPage(Page::CampaignSetup);
    Shell->GetCampaignSetup().Civilization = 2;
    Shell->GetCampaignSetup().Rules.eraPacing = 4;
    Shell->SetPage(Page::MatchRules);
    // The rules page edits the same setup as the page before it, so going back must keep both the
    // civilization and the changed rule.
    Shell->GoBack();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::CampaignSetup);
    EXPECT_EQ(Shell->GetCampaignSetup().Civilization, 2);
    EXPECT_EQ(Shell->GetCampaignSetup().Rules.eraPacing, 4);

    Shell->GoBack();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::TitleMenu);
    Shell->SetPage(Page::CampaignSetup);
    // Compares the whole setup with a fresh one, so a choice left over in any compared field would
    // show, not just the two changed above.
    EXPECT_EQ(Shell->GetCampaignSetup(), FTavroCampaignSetup{});
}

TEST_F(GameShellFrontEndTest, TheSaveDialogStartsWithTheCivilizationAndTurn) {
    // The turn is set before the page opens, since opening the save dialog is what fills in the
    // suggested name.
    testing::EditCampaign(Controller, [](FTavroCampaignState& State) { State.Presentation.turn = 12; });
    Shell->SetPage(Page::SaveGame);
    EXPECT_EQ(Shell->GetTypedSaveName(), "Greece — Turn 12");

    // A shell without a controller has no campaign to name the save after and falls back to a
    // fixed text.
    auto Alone = STavroGameShell::Create(STavroGameShell::FArguments());
    Alone->SetPage(Page::SaveGame);
    EXPECT_EQ(Alone->GetTypedSaveName(), "My campaign");
}

TEST_F(GameShellFrontEndTest, BeginAsksOverUnsavedProgressAndTheAnswerBegins) {
    Controller.bCampaignStarted = true;
    Shell->ResetForCampaign();
    Controller.bUnsaved = true;
    Shell->SetPage(Page::CampaignSetup);
    // A civilization of 0 means none is chosen yet. That check comes before the one for unsaved
    // progress, so the first BeginCampaign does not even open the prompt.
    EXPECT_FALSE(Shell->CanBeginCampaign());
    Shell->BeginCampaign();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::CampaignSetup) << "nothing without a civilization";

    Shell->GetCampaignSetup().Civilization = 2;
    Shell->BeginCampaign();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::UnsavedChangesPrompt);
    EXPECT_EQ(Shell->GetPendingAction(), ETavroPendingCampaignAction::BeginCampaign);

    // Answering the prompt carries out the kept action with the setup chosen before it, which is
    // why civilization 2 is found in the new session.
    Shell->ResolvePendingCampaignAction();
    EXPECT_FALSE(Shell->IsMenuVisible());
    EXPECT_TRUE(Shell->IsCampaignRunning());
    EXPECT_EQ(Controller.GetCampaignSession()->GetPlayerCivilization().Civilization, 2);
    // The confirmation is used up by this one start and must not carry over to a later campaign.
    EXPECT_FALSE(Shell->GetCampaignSetup().bUnsavedChangesConfirmed);
}

TEST_F(GameShellFrontEndTest, ANewCampaignFromTheTitleBeginsAtOnce) {
    Shell->SetPage(Page::CampaignSetup);
    Shell->GetCampaignSetup().Civilization = 1;
    Shell->GetCampaignSetup().World = 2;
    // bUnsaved is still false here, so no prompt comes between the setup and play.
    Shell->BeginCampaign();
    EXPECT_FALSE(Shell->IsMenuVisible());
    EXPECT_TRUE(Shell->IsCampaignRunning());
    EXPECT_TRUE(Controller.bCampaignStarted);
    EXPECT_EQ(Controller.GetCampaignSession()->GetWorldKind(), 2);
}

TEST_F(GameShellFrontEndTest, ExitToTheTitleKeepsTheCampaignRunning) {
    OpenGameMenuFromPlay();
    EXPECT_EQ(GameMenuSubtitle(Controller.GetCampaignSession()), "Greece  ·  Turn 0");
    Shell->ExitToTitleMenu();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::TitleMenu);
    EXPECT_TRUE(Shell->IsCampaignRunning());
    // The title menu no longer counts as opened from play, although the campaign is still running
    // and ReturnToCampaign can go back to it.
    EXPECT_FALSE(Shell->IsMenuFromPlay());
    Shell->ReturnToCampaign();
    EXPECT_FALSE(Shell->IsMenuVisible());
}

TEST_F(GameShellFrontEndTest, QuittingAsksOnlyOverUnsavedProgress) {
    // The quit flag is shared by the whole process, so it is cleared first to make the later
    // checks speak for this test alone.
    platform::ProcessFlags::clearQuitRequest();
    OpenGameMenuFromPlay();
    Controller.bUnsaved = true;
    Shell->RequestQuit();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::UnsavedChangesPrompt);
    EXPECT_EQ(Shell->GetPendingAction(), ETavroPendingCampaignAction::Quit);
    EXPECT_FALSE(platform::ProcessFlags::quitRequested());

    // Save first: the dialog with the action kept.
    Shell->OpenSaveDialog();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::SaveGame);
    EXPECT_EQ(Shell->GetPendingAction(), ETavroPendingCampaignAction::Quit);

    // Continue without saving: quits without the leaving autosave.
    Shell->ResolvePendingCampaignAction();
    EXPECT_TRUE(platform::ProcessFlags::quitRequested());
    EXPECT_TRUE(Controller.bLeaveWithoutSaving);

    // All three flags are put back before the second half. A quit request or a
    // leave-without-saving mark kept from above would make the checks below meaningless.
    platform::ProcessFlags::clearQuitRequest();
    Controller.bUnsaved = false;
    Controller.bLeaveWithoutSaving = false;
    Shell->RequestQuit();
    EXPECT_TRUE(platform::ProcessFlags::quitRequested()) << "no progress to lose quits at once";
    EXPECT_FALSE(Controller.bLeaveWithoutSaving);
}

TEST_F(GameShellFrontEndTest, TheResultShowsItsOutcomeAndItsWaysOn) {
    Controller.bCampaignStarted = true;
    Shell->ResetForCampaign();
    Shell->SetMenuVisible(false);
    testing::EditCampaign(Controller, [](FTavroCampaignState& State) {
        State.Presentation.matchOutcome = 1;
        // The same six values are expected again in the setup after ChangeRulesFromResult and in
        // the session after PlayAgainWithSameRules, which shows that the rules travel whole.
        State.Match.rules = {1, 250, 3, 1, 1, 22};
        State.Match.winningCondition = 1;
        State.Match.winner = State.Player.Polity;
        State.Difficulty = 3;
        State.WorldKind = 2;
    });
    ASSERT_TRUE(Controller.IsMatchResultPending());
    const auto& Screen = Shell->GetMatchResultScreen();
    EXPECT_EQ(Screen->GetHeadline(), "VICTORY");
    EXPECT_TRUE(Screen->ShowsVictoryBackdrop());
    // The state above has neither an ending turn nor final standings, and the screen says so
    // instead of showing empty figures.
    EXPECT_EQ(Screen->GetRecordText(), "The final record is unavailable.");
    testing::EditCampaign(Controller,
                          [](FTavroCampaignState& State) { State.Presentation.matchOutcome = 2; });
    // The screen was fetched once, before this edit, so the changed headline shows that it reads
    // the campaign on each call and keeps no copy.
    EXPECT_EQ(Screen->GetHeadline(), "DEFEAT");
    EXPECT_FALSE(Screen->ShowsVictoryBackdrop());

    Shell->ChangeRulesFromResult();
    // Starts from a default setup and changes only what the result must carry over, so any other
    // compared field has to come back at its default.
    FTavroCampaignSetup Expected;
    Expected.Civilization = 1;
    Expected.Difficulty = 3;
    Expected.World = 2;
    Expected.Rules = {1, 250, 3, 1, 1, 22};
    EXPECT_EQ(Shell->GetCampaignSetup(), Expected);
    EXPECT_EQ(Shell->GetCurrentPage(), Page::CampaignSetup);
    EXPECT_TRUE(Shell->IsMenuVisible());
    EXPECT_FALSE(Controller.IsMatchResultPending());

    // Changing the rules marked the result as seen. Clearing the mark makes it pending again, so
    // the second way on starts from an open result.
    Controller.bMatchResultShown = false;
    Shell->PlayAgainWithSameRules();
    EXPECT_FALSE(Shell->IsMenuVisible());
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(Controller.GetCampaignSession()->GetMatchRules(), (tavro::MatchRules{1, 250, 3, 1, 1, 22}));
    EXPECT_EQ(Controller.GetCampaignSession()->GetPresentation().matchOutcome, 0);
}

// The result screen's keys, through the shell's door as a pressed key comes: Enter plays again, R changes
// the rules, M goes to the title menu; any other key leaves the result where it is.
TEST_F(GameShellFrontEndTest, TheResultScreensKeysLeadOn) {
    // After is compared only in rows where the menu ends up visible, since a hidden menu's page
    // says nothing about what the player sees.
    struct Case {
        const char* Name;
        platform::Key Pressed;
        bool bUsed;
        bool bStillPending;
        bool bMenuVisible;
        Page After;
    };
    const Case Cases[] = {
        {"Enter plays again", platform::Key::Enter, true, false, false, Page::TitleMenu},
        {"R changes the rules", platform::Key::R, true, false, true, Page::CampaignSetup},
        {"M opens the title menu", platform::Key::M, true, false, true, Page::TitleMenu},
        {"another key stays", platform::Key::Z, false, true, false, Page::TitleMenu},
    };
    for (const Case& Row : Cases) {
        // Each row rebuilds the whole starting state, because the row before may have begun a new
        // campaign, opened the menu or marked the result as seen. Starting from the title page
        // also makes the move to the setup visible in the R row.
        Controller.bCampaignStarted = true;
        Shell->ResetForCampaign();
        Shell->SetPage(Page::TitleMenu);
        Shell->SetMenuVisible(false);
        Controller.bMatchResultShown = false;
        testing::EditCampaign(Controller,
                              [](FTavroCampaignState& State) { State.Presentation.matchOutcome = 2; });
        ASSERT_TRUE(Controller.IsMatchResultPending()) << Row.Name;
        EXPECT_EQ(
            Shell->HandleShortcutKey(platform::KeyInput{Row.Pressed, platform::KeyEventType::Pressed, {}}),
            Row.bUsed)
            << Row.Name;
        EXPECT_EQ(Controller.IsMatchResultPending(), Row.bStillPending) << Row.Name;
        EXPECT_EQ(Shell->IsMenuVisible(), Row.bMenuVisible) << Row.Name;
        if (Row.bMenuVisible) {
            EXPECT_EQ(Shell->GetCurrentPage(), Row.After) << Row.Name;
        }
    }
}

// Escape hides the result to look at the map; while the match stays concluded the turn button and the
// space bar bring it back, so the result is never lost.
TEST_F(GameShellFrontEndTest, AHiddenResultComesBackFromTheTurnButtonAndTheSpaceBar) {
    Controller.bCampaignStarted = true;
    Shell->ResetForCampaign();
    Shell->SetMenuVisible(false);
    testing::EditCampaign(Controller,
                          [](FTavroCampaignState& State) { State.Presentation.matchOutcome = 2; });
    ASSERT_TRUE(Controller.IsMatchResultPending());
    // Sends a key through the shell's preview handler and tells whether the shell used it.
    const auto Door = [&](platform::Key Pressed) {
        return Shell->OnPreviewKeyDown(platform::KeyEvent{Pressed, {}, false}).isHandled();
    };
    EXPECT_TRUE(Door(platform::Key::Escape));
    // Only the pending mark goes. The outcome stays at 2, and that is what turns the button's
    // caption into MATCH RESULT.
    EXPECT_FALSE(Controller.IsMatchResultPending());
    EXPECT_EQ(TurnButtonCaption(ReadTurnButtonFacts(&Controller)), "MATCH RESULT");
    EXPECT_TRUE(Door(platform::Key::Space));
    EXPECT_TRUE(Controller.IsMatchResultPending());
    EXPECT_TRUE(Door(platform::Key::Escape));
    Shell->OnTurnButtonClicked();
    EXPECT_TRUE(Controller.IsMatchResultPending());
    // Another screen over the map keeps the result where it is.
    EXPECT_TRUE(Door(platform::Key::Escape));
    Controller.bTreasuryOpen = true;
    Shell->OnTurnButtonClicked();
    EXPECT_FALSE(Controller.IsMatchResultPending());
}

TEST_F(GameShellFrontEndTest, TheTitleMenuResetsTheSetupAndMarksTheResultSeen) {
    Controller.bCampaignStarted = true;
    testing::EditCampaign(Controller,
                          [](FTavroCampaignState& State) { State.Presentation.matchOutcome = 2; });
    ASSERT_TRUE(Controller.IsMatchResultPending());
    // Opening the title menu must drop this choice and mark the result as seen, yet leave the
    // campaign running.
    Shell->GetCampaignSetup().Civilization = 2;
    Shell->OpenTitleMenu();
    EXPECT_FALSE(Controller.IsMatchResultPending());
    EXPECT_EQ(Shell->GetCampaignSetup().Civilization, 0);
    EXPECT_TRUE(Shell->IsCampaignRunning());
    EXPECT_EQ(Shell->GetCurrentPage(), Page::TitleMenu);
}

TEST_F(GameShellFrontEndTest, ThePresetOpensTheSetupWithTheFirstEraRules) {
    // The preset has to throw this limit away. The setup then equals a default one, so the first
    // era rules are the same as the default rules.
    Shell->GetCampaignSetup().Rules.turnLimit = 400;
    Shell->ApplyFirstEraPreset();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::CampaignSetup);
    EXPECT_EQ(Shell->GetCampaignSetup(), FTavroCampaignSetup{});
}

TEST_F(GameShellFrontEndTest, TheProgressLineReadsTheRunningCampaign) {
    const std::string Line = MatchProgressLine(Controller.GetCampaignSession());
    // Only the fixed parts of the line are checked, so the score itself may change with the
    // default campaign.
    EXPECT_TRUE(Line.starts_with("SCORE ")) << Line;
    EXPECT_NE(Line.find("   ·   CONQUEST · "), std::string::npos) << Line;
    EXPECT_EQ(MatchProgressLine(nullptr), "");
}

} // namespace
} // namespace tavro::saga
