/*
 * Drives the campaign menu's pages through buttons, keys and typed characters, and checks the
 * page, pending action, status text and painted words that result. The fixture shares a save
 * folder, a controller, a shell and a worker whose jobs wait until a test runs them. Tests usually
 * put save files in the folder first and then open a page or refresh the list, because the shell
 * works from a listing and not from the folder directly. Loading passes from a request, through a
 * prompt if progress is unsaved, to a worker job and its completion on the controller.
 */
#include "CampaignPagesShell.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/ManualTaskExecutor.h"
#include "Support/SaveFolderScope.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroSaveListTexts.h"
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::Visibility;
using testing::PaintFixture;
using Page = ETavroShellPage;
using Action = ETavroPendingCampaignAction;

// A button pressed as the keyboard presses it.
void Press(const std::shared_ptr<platform::Button>& Button) {
    // A failed assertion returns from this helper only; the calling test carries on and fails at
    // its later checks.
    ASSERT_NE(Button, nullptr);
    Button->onKeyDown(platform::WidgetGeometry{}, platform::KeyEvent{platform::Key::Enter, {}, false});
}

class CampaignMenuPages : public ::testing::Test, protected testing::FCampaignPagesShell {
protected:
    // Named saves the probe accepts, campaign-0 and up.
    void PutNamedSaves(int Count) {
        // The first image argument appears as the turn in the captions, so campaign-0 is turn 1
        // and campaign-9 is turn 10. The differing turns let the tests tell buttons apart.
        for (int Index = 0; Index < Count; ++Index) {
            Saves.Put("campaign-" + std::to_string(Index),
                      test::MakeProbeCleanImage(static_cast<std::uint8_t>(Index + 1), 1000 + Index));
        }
    }
    // The texts the current tree paints, over the fixed-metrics font.
    std::vector<platform::TextShape> PaintedTexts() {
        PaintFixture Fixture(Shell, {1280, 720});
        return testing::shapesOf<platform::TextShape>(Fixture.paint());
    }
    // Whether the painted lines, joined where they wrapped, hold the text.
    bool Shows(std::string_view Text) {
        std::string Joined;
        for (const auto& Shape : PaintedTexts()) {
            // The added space stands in for the one lost at a wrap, so a sentence broken between
            // two words is still found whole.
            Joined += Shape.text + " ";
        }
        return Joined.find(Text) != std::string::npos;
    }
    // Types into the save page's name box as the keyboard does, after emptying it.
    void Type(const std::string& Text) {
        const auto& Box = Shell->GetSaveNameBox();
        ASSERT_NE(Box, nullptr);
        // End puts the caret behind the last character, because Backspace removes what stands
        // before it. The length is read once, before the text starts to shrink.
        Box->onKeyDown(platform::WidgetGeometry{}, platform::KeyEvent{platform::Key::End, {}, false});
        for (std::size_t Left = Box->text().size(); Left > 0; --Left) {
            Box->onKeyDown(platform::WidgetGeometry{},
                           platform::KeyEvent{platform::Key::Backspace, {}, false});
        }
        // Each char is sent as one whole character, so the text must be plain ASCII; a multi-byte
        // UTF-8 character would arrive in pieces.
        for (const char Each : Text) {
            Box->onCharacter(platform::WidgetGeometry{},
                             platform::CharacterEvent{static_cast<char32_t>(Each), {}});
        }
    }
    // Looks up exact captions for turns 0 to 19 and adds one for each that is found. Two buttons
    // with the same turn would count once, and turn 20 or later not at all, so saves under test
    // need distinct turns within that range.
    std::size_t CountButtonsStartingWith(std::string_view Start) const {
        std::size_t Count = 0;
        for (int Index = 0; Index < 20; ++Index) {
            Count += Shell->FindCampaignMenuButton(std::string(Start) + "“Test campaign” · turn " +
                                                   std::to_string(Index)) != nullptr;
        }
        return Count;
    }
};

TEST_F(CampaignMenuPages, BackLeadsWhereTheMenuCameFrom) {
    // bRunning starts a campaign in the shell and bFromPlay is the origin handed to SetPage. The
    // saved games rows show the origin at work: with a campaign running in both, true leads back
    // to the game menu and false to the title. The game menu row keeps its page but hides the
    // menu, which returns to play.
    const struct {
        const char* Name;
        Page From;
        bool bRunning;
        bool bFromPlay;
        Page To;
        bool bMenuAfter;
    } Cases[] = {
        {"title without a campaign", Page::TitleMenu, false, false, Page::TitleMenu, true},
        {"game menu over a campaign", Page::GameMenu, true, true, Page::GameMenu, false},
        {"match rules", Page::MatchRules, false, false, Page::CampaignSetup, true},
        {"sound", Page::Sound, false, false, Page::Settings, true},
        {"saved games from play", Page::SavedGames, true, true, Page::GameMenu, true},
        {"saved games from the title", Page::SavedGames, true, false, Page::TitleMenu, true},
        {"save page", Page::SaveGame, true, true, Page::GameMenu, true},
        {"prompt", Page::UnsavedChangesPrompt, false, true, Page::TitleMenu, true},
    };
    for (const auto& Case : Cases) {
        // A new shell for each row keeps the page, origin and pending action of the last one from
        // leaking in.
        Shell = STavroGameShell::Create(
            STavroGameShell::FArguments().OwnerController(&Controller).bShowMenu(true));
        if (Case.bRunning) {
            Shell->ResetForCampaign();
        }
        Shell->SetPage(static_cast<std::uint8_t>(Case.From), Case.bFromPlay);
        Shell->SetPendingAction(Action::LoadSavedGame);
        EXPECT_TRUE(Shell->GoBack().isHandled()) << Case.Name;
        EXPECT_EQ(Shell->GetCurrentPage(), Case.To) << Case.Name;
        EXPECT_EQ(Shell->IsMenuVisible(), Case.bMenuAfter) << Case.Name;
        // Compares two truths, so it checks both directions: leaving the save page or the prompt
        // must clear the pending action, while leaving, say, the sound page must keep
        // LoadSavedGame.
        const bool bClosesDialog = Case.From == Page::SaveGame || Case.From == Page::UnsavedChangesPrompt;
        EXPECT_EQ(Shell->GetPendingAction() == Action::None, bClosesDialog) << Case.Name;
    }
}

TEST_F(CampaignMenuPages, BackDuringALoadOnlyCancelsItAndTheLoadingPageSwallowsOtherKeys) {
    Saves.Put("campaign-0", test::MakeProbeCleanImage(1));
    Shell->SetPage(Page::LoadingCampaign);
    Controller.StartReplayVerification("campaign-0");
    // S does nothing here, yet it must report as handled so that it goes no further while the load
    // runs.
    EXPECT_TRUE(Shell->HandleShortcutKey({platform::Key::S, platform::KeyEventType::Pressed, {}}));
    EXPECT_TRUE(Shell->HandleShortcutKey({platform::Key::Escape, platform::KeyEventType::Pressed, {}}));
    EXPECT_EQ(Shell->GetCurrentPage(), Page::LoadingCampaign) << "the page waits for the result";
    EXPECT_EQ(Controller.PendingLoad->bCancelRequested.load(), 1);
    // Escape only raised the cancel flag. The page moves on once the worker has run its job and
    // the controller has collected the result, in that order.
    Worker.RunAll();
    Controller.CompleteCampaignLoad();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::SavedGames);
    EXPECT_EQ(Controller.StatusText, "Load cancelled. Your current campaign is unchanged.");
}

TEST_F(CampaignMenuPages, TheSavePageNamesTheSaveUnlessAReplacementIsPending) {
    Shell->SetPage(Page::SaveGame);
    EXPECT_EQ(Shell->GetTypedSaveName(), "Greece — Turn 0");
    ASSERT_NE(Shell->GetSaveNameBox(), nullptr);
    EXPECT_EQ(Shell->GetSaveNameBox()->text(), "Greece — Turn 0");
    EXPECT_TRUE(Shell->HasSavePageFocusWidget());
    Type("Spring of 480");
    Shell->SetPendingAction(Action::OverwriteSave);
    // Opening the page normally fills in a name from the campaign. With an overwrite pending the
    // typed name must survive, since the player may come back to this page in the middle of a
    // replacement.
    Shell->SetPage(Page::SaveGame);
    EXPECT_EQ(Shell->GetTypedSaveName(), "Spring of 480");

    // Without a controller there is no campaign to take a nation or turn from, so a general name
    // is used.
    auto Alone = STavroGameShell::Create(STavroGameShell::FArguments().bShowMenu(true));
    Alone->SetPage(Page::SaveGame);
    EXPECT_EQ(Alone->GetTypedSaveName(), "My campaign");
}

TEST_F(CampaignMenuPages, TenNamedSavesTurnTheSavePageIntoTenReplacements) {
    PutNamedSaves(10);
    Shell->ResetForCampaign();
    Shell->SetPage(Page::SavedGames);
    Shell->SetPage(Page::SaveGame);
    EXPECT_EQ(CountButtonsStartingWith("Replace  "), 10u);
    // At the limit of ten the plain save button is gone, leaving replacement as the only way to
    // save from this page.
    EXPECT_EQ(Shell->FindCampaignMenuButton("Save  [Enter]"), nullptr);
    EXPECT_TRUE(Shows("You have 10 saved games, the most you can keep. Name this save, then choose one to "
                      "replace."));
    // Enter is still handled at the limit, but it only explains the refusal in the status text and
    // leaves the page as it is.
    EXPECT_TRUE(Shell->HandleShortcutKey({platform::Key::Enter, platform::KeyEventType::Pressed, {}}));
    EXPECT_EQ(Controller.StatusText, "You already have 10 saved games. Choose one to replace.");
    EXPECT_EQ(Shell->GetCurrentPage(), Page::SaveGame);

    // A new name typed first, then one chosen: the two-name sentence.
    Type("Marathon");
    // Turn 3 belongs to campaign-2, as the images are numbered from 1.
    Press(Shell->FindCampaignMenuButton("Replace  “Test campaign” · turn 3"));
    EXPECT_EQ(Shell->GetCurrentPage(), Page::UnsavedChangesPrompt);
    EXPECT_EQ(Shell->GetPendingAction(), Action::OverwriteSave);
    EXPECT_TRUE(
        Shows("“Test campaign” will be replaced by the game you are playing, saved as “Marathon”. Your "
              "other saved games are not changed."));
    // Going on without saving makes sense before a load, not when the pending action is itself a
    // save.
    EXPECT_EQ(Shell->FindCampaignMenuButton("Continue without saving changes  [D]"), nullptr);
    EXPECT_NE(Shell->FindCampaignMenuButton("Confirm overwrite  [Enter]"), nullptr);
}

TEST_F(CampaignMenuPages, ADamagedSaveIsListedDisabledInTheAlertColourAndStillReplaceable) {
    Saves.Put("campaign-0", test::MakeTruncatedImage(1));
    Shell->ResetForCampaign();
    Shell->SetPage(Page::SavedGames);
    ASSERT_EQ(Shell->GetNamedSaveList().size(), 1u);
    const auto Row = Shell->FindCampaignMenuButton("campaign-0");
    ASSERT_NE(Row, nullptr) << "a damaged save shows its identifier";
    EXPECT_FALSE(Row->isEnabledSelf());
    const auto Texts = PaintedTexts();
    // The problem text is looked up among the painted shapes because its colour is checked too,
    // which the joined text of Shows would lose.
    const auto Problem = std::find_if(Texts.begin(), Texts.end(), [](const auto& Shape) {
        return Shape.text.find("truncated") != std::string::npos;
    });
    ASSERT_NE(Problem, Texts.end());
    EXPECT_EQ(Problem->colour, TavroUiTheme::Danger);
    // The damaged file still takes up one of the ten places.
    EXPECT_TRUE(
        Shows("1 of 10 saved games. Choose one to return to; the whole game is verified before it loads."));

    Press(Shell->FindCampaignMenuButton("Overwrite with current campaign…"));
    EXPECT_EQ(Shell->GetPendingAction(), Action::OverwriteSave);
    EXPECT_EQ(Shell->GetChosenSaveId(), "campaign-0");
    // No new name was typed, so the sentence leaves out the "saved as" part that appears when the
    // name differs.
    EXPECT_TRUE(
        Shows("“campaign-0” will be replaced by the game you are playing. Your other saved games are not "
              "changed."));
    Press(Shell->FindCampaignMenuButton("Confirm overwrite  [Enter]"));
    EXPECT_EQ(Shell->GetCurrentPage(), Page::SavedGames);
    // Still one save, now loadable: the overwrite went into the damaged save's own place instead
    // of adding a second file.
    ASSERT_EQ(Shell->GetNamedSaveList().size(), 1u);
    EXPECT_TRUE(Shell->GetNamedSaveList()[0].bLoadable) << Controller.StatusText;
}

TEST_F(CampaignMenuPages, TheCheckpointHasARowOfItsOwnNeverCountedAmongTheNamedSaves) {
    // Turn 15 lies outside the turns 1 to 10 of the named saves, so its captions cannot be
    // mistaken for theirs.
    Saves.Put("before-storm", test::MakeProbeCleanImage(15));
    PutNamedSaves(10);
    Shell->ResetForCampaign();
    Shell->SetPage(Page::SavedGames);
    EXPECT_TRUE(
        Shows("10 of 10 saved games. Choose one to return to; the whole game is verified before it loads."));
    const auto Row = Shell->FindCampaignMenuButton("Before the war · Turn 15");
    ASSERT_NE(Row, nullptr);
    EXPECT_TRUE(Row->isEnabledSelf());
    EXPECT_TRUE(Shell->GetContinueSaveId().empty()) << "Continue resumes the autosaves only";

    Shell->SetPage(Page::SaveGame);
    // The count reaches up to turn 19, so a replace button for the checkpoint at turn 15 would
    // raise it to 11.
    EXPECT_EQ(CountButtonsStartingWith("Replace  "), 10u);
    EXPECT_EQ(Shell->FindCampaignMenuButton("Replace  “Test campaign” · turn 15"), nullptr);

    // Its row loads it as a list row does: here the unsaved progress asks first.
    Shell->SetPage(Page::SavedGames);
    Press(Shell->FindCampaignMenuButton("Before the war · Turn 15"));
    EXPECT_EQ(Shell->GetChosenSaveId(), "before-storm");
    EXPECT_EQ(Shell->GetPendingAction(), Action::LoadSavedGame);
    EXPECT_EQ(Shell->GetCurrentPage(), Page::UnsavedChangesPrompt);
}

TEST_F(CampaignMenuPages, TheSavedGamesPageShowsItsRowsWhenTheListingLands) {
    Saves.Put("campaign-0", test::MakeProbeCleanImage(1));
    testing::FManualTaskExecutor Lister;
    // The fixture's shell is replaced by one whose listing waits in Lister, which makes the moment
    // before the rows arrive visible.
    Shell = STavroGameShell::Create(
        STavroGameShell::FArguments().OwnerController(&Controller).bShowMenu(true).SaveListExecutor(&Lister));
    Controller.Shell = Shell;
    Shell->SetPage(Page::SavedGames);
    EXPECT_TRUE(Shell->IsListingSaves());
    EXPECT_FALSE(Shell->HasSavedGames());
    EXPECT_TRUE(Shows("0 of 10 saved games."));
    // RunAll does the listing and the tick lets the shell take up its result. The limit of four
    // frames turns a listing that never lands into a failed check instead of an endless loop.
    for (int Frame = 0; Frame < 4 && Shell->IsListingSaves(); ++Frame) {
        Lister.RunAll();
        Shell->tick(platform::WidgetGeometry{}, 1.0f / 60);
    }
    EXPECT_FALSE(Shell->IsListingSaves());
    EXPECT_TRUE(Shell->HasSavedGames());
    EXPECT_TRUE(Shows("1 of 10 saved games."));
    EXPECT_NE(Shell->FindCampaignMenuButton("Test campaign"), nullptr);
    // Lister is local to this test and is destroyed before the fixture's members. Both handles are
    // released here so that the shell does not outlive the executor it was given.
    Controller.Shell.reset();
    Shell.reset();
}

TEST_F(CampaignMenuPages, ContinueTakesTheAutosaveThenThePreviousOneElseTheList) {
    Saves.Put("autosave-previous", test::MakeProbeCleanImage(2));
    Saves.Put("campaign-0", test::MakeProbeCleanImage(1));
    Shell->RefreshSaveList();
    // The named save is passed over although it is loadable, because Continue considers autosaves
    // only.
    EXPECT_EQ(Shell->GetContinueSaveId(), "autosave-previous");
    Saves.Put("autosave", test::MakeProbeCleanImage(3));
    Shell->RefreshSaveList();
    EXPECT_EQ(Shell->GetContinueSaveId(), "autosave");
    EXPECT_EQ(Shell->GetNamedSaveList().size(), 1u) << "autosaves are reached through Continue only";

    // The list is not refreshed after the files are removed, so the load request itself has to
    // find out that they are gone. It then opens the list and queues no job.
    std::filesystem::remove(Saves.PathOf("autosave"));
    std::filesystem::remove(Saves.PathOf("autosave-previous"));
    Shell->RequestLoadChosenSave();
    EXPECT_EQ(MakeContinueCaption(Shell->GetSaveList(), Shell->GetContinueSaveId()), "No saved campaign");
    EXPECT_EQ(Shell->GetCurrentPage(), Page::SavedGames);
    EXPECT_TRUE(Worker.Jobs.empty());
}

TEST_F(CampaignMenuPages, UnsavedProgressAsksFirstAndAConfirmedLoadStartsIt) {
    Saves.Put("autosave", test::MakeProbeCleanImage(3));
    // Saving sets the state that later progress is measured against.
    ASSERT_TRUE(Controller.SaveToSlot("Start", "", false)) << Controller.StatusText;
    EXPECT_FALSE(Controller.HasUnsavedProgress());
    Controller.ResearchPlan.push_back(2);
    EXPECT_TRUE(Controller.HasUnsavedProgress()) << "a plan lives only in the payload";
    // Emptying the plan makes the progress count as saved again, so the check compares contents
    // and does not just remember that something was touched.
    Controller.ResearchPlan.clear();
    EXPECT_FALSE(Controller.HasUnsavedProgress());
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    const auto& Party = Holder.GetPresentation().explorers.front();
    // Moves one step along q, from (q, r) to (q + 1, r). The order must be accepted, or the state
    // would not differ from the save.
    ASSERT_TRUE(Holder.Submit(tavro::MoveExplorerPayload{Party.id, {Party.location.q + 1, Party.location.r}}))
        << Holder.GetStatusText();
    EXPECT_TRUE(Controller.HasUnsavedProgress()) << "a move changes the state";

    Shell->RequestLoadChosenSave();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::UnsavedChangesPrompt);
    EXPECT_TRUE(Shows("Keep your latest progress?"));
    // No job may be queued while the question is open; D then answers it by going on without
    // saving, and exactly one job appears.
    EXPECT_TRUE(Worker.Jobs.empty());
    EXPECT_TRUE(Shell->HandleShortcutKey({platform::Key::D, platform::KeyEventType::Pressed, {}}));
    EXPECT_EQ(Shell->GetCurrentPage(), Page::LoadingCampaign);
    EXPECT_EQ(Worker.Jobs.size(), 1u);
    EXPECT_TRUE(Shows("Returning to your world"));
    // The job is queued but has not been run, so the progress still stands at zero.
    EXPECT_TRUE(Shows("Verifying · 0%"));
}

TEST_F(CampaignMenuPages, AnEmptyNameIsRefusedAndTheSavePageStays) {
    Shell->SetPage(Page::SaveGame);
    // A name of blanks alone counts as empty. It is refused before a file is written, and the page
    // stays open for another try.
    Type("   ");
    Press(Shell->FindCampaignMenuButton("Save  [Enter]"));
    EXPECT_EQ(Shell->GetCurrentPage(), Page::SaveGame);
    EXPECT_EQ(Controller.StatusText, "Save name or data exceeds its supported limit.");
    EXPECT_TRUE(Saves.FileNames().empty());

    // The blanks around the name must be trimmed before it is stored, which the metadata check
    // below confirms.
    Type("  Thermopylae ");
    // Enter in the name box, which keeps the key for itself, saves as the button does.
    Shell->GetSaveNameBox()->onKeyDown(platform::WidgetGeometry{},
                                       platform::KeyEvent{platform::Key::Enter, {}, false});
    EXPECT_EQ(Shell->GetCurrentPage(), Page::SavedGames);
    ASSERT_EQ(Shell->GetNamedSaveList().size(), 1u);
    EXPECT_EQ(Shell->GetNamedSaveList()[0].Metadata.name, "Thermopylae");
}

TEST_F(CampaignMenuPages, TheBannerShowsPausedOrdersOverPlayAndResumesThem) {
    const auto& Party = Controller.GetCampaignSession()->GetPresentation().explorers.front();
    const FTavroSavedOrder Journey{Party.id, 1, Party.location.q + 2, Party.location.r};
    // The payload is placed on the controller directly, in the form the save sidecar writer
    // produces, so no save has to be loaded to get paused orders.
    Controller.PausedSavePayload = WriteSaveSidecar(std::vector<FTavroSavedOrder>{Journey});
    EXPECT_EQ(Shell->GetSavedOrdersBannerVisibility(), Visibility::Collapsed) << "not over the menu";
    Shell->ResetForCampaign();
    Shell->SetMenuVisible(false);
    EXPECT_EQ(Shell->GetSavedOrdersBannerVisibility(), Visibility::Visible);
    // Never over a screen laid over the map, whose buttons it would hide.
    for (const auto& Toggle :
         {&ATavroPlayerController::ToggleTreasury, &ATavroPlayerController::ToggleResearchScreen,
          &ATavroPlayerController::ToggleAtlas}) {
        (Controller.*Toggle)();
        // The first call opens the screen and the second closes it, so the banner must hide and
        // come back for each of the three. The orders stay paused throughout.
        EXPECT_EQ(Shell->GetSavedOrdersBannerVisibility(), Visibility::Collapsed);
        (Controller.*Toggle)();
        EXPECT_EQ(Shell->GetSavedOrdersBannerVisibility(), Visibility::Visible);
    }
    // The text gives the absolute destination, not the distance: a party at (3, 4) would read
    // "travel to (5, 4)".
    EXPECT_EQ(SavedOrdersBannerText(Shell->GetOwnerController()),
              "Settler #" + std::to_string(Party.id) + ": travel to (" +
                  std::to_string(Journey.DestinationQ) + ", " + std::to_string(Journey.DestinationR) + ")");
    // Resuming hands the orders back to play, so there is nothing left for the banner to offer and
    // it collapses.
    EXPECT_TRUE(Shell->ResumeSavedOrders().isHandled());
    EXPECT_EQ(Shell->GetSavedOrdersBannerVisibility(), Visibility::Collapsed);
    EXPECT_EQ(Controller.StatusText, "Saved orders resumed through normal movement and visibility checks.");
}

} // namespace
} // namespace tavro::saga
