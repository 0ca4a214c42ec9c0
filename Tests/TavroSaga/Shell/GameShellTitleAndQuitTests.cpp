/*
 * Drives the game shell's title menu, save dialog and quit prompt against a save folder on disk,
 * and checks painted text, current page and the process-wide quit flag. The fixture joins a
 * controller, a shell and two executors: loads queue on a manual worker until a test runs it,
 * while the save list is read at once. A test puts files in the folder or changes the campaign,
 * makes the shell, then calls the shell's own menu methods in the order a player would reach them.
 * The shell must be made after the controller and released before it.
 */
#include "Support/InterfaceTestSupport.h"
#include "Support/ManualTaskExecutor.h"
#include "Support/SaveFolderScope.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Menus/TavroFrontEndPages.h"
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Base/FaultInjectingFileSystem.h"
#include "Platform/Base/ProcessFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using Page = ETavroShellPage;

// The flag picks how named saves are written: false finishes them inside the confirming call, true
// leaves them pending until FinishPendingSaves.
class FTitleController : public ATavroPlayerController {
public:
    explicit FTitleController(platform::TaskExecutor& Worker, bool bInTheWindow = false)
        : ATavroPlayerController(MakeServices(Worker, bInTheWindow)) {}

private:
    // Static because it runs while the base class is still being initialized, before this object
    // has usable members of its own. The worker is kept by pointer, so it has to outlive the
    // controller.
    static FTavroControllerServices MakeServices(platform::TaskExecutor& Worker, bool bInTheWindow) {
        FTavroControllerServices Services;
        Services.LoadExecutor = &Worker;
        Services.bWriteNamedSavesInBackground = bInTheWindow;
        return Services;
    }
};

// The title and game menus over a real save folder and a controller whose loads wait on a manual worker.
class GameShellTitleAndQuit : public ::testing::Test {
protected:
    // The loader hands back null images, so the menus are painted without picture files. The quit
    // flag belongs to the process, so it is cleared here and again on teardown; otherwise a quit
    // requested by one test would satisfy the checks of the next.
    GameShellTitleAndQuit() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        EXPECT_TRUE(testing::CreateDefaultCampaign(*Controller.GetCampaignSession()));
        platform::ProcessFlags::clearQuitRequest();
    }
    // The controller lets go of the shell first. Members then die in reverse order of declaration,
    // so the fixture's Shell goes before the Listing pool and the Controller it was given pointers
    // to.
    ~GameShellTitleAndQuit() override {
        Controller.Shell.reset();
        platform::ProcessFlags::clearQuitRequest();
        SetInterfaceTextureLoader({});
    }
    // Each call replaces the previous shell, which lets one test look at several folder contents
    // in turn. Put the files in place before calling it.
    void MakeShell() {
        Shell = STavroGameShell::Create(STavroGameShell::FArguments()
                                            .OwnerController(&Controller)
                                            .bShowMenu(true)
                                            .SaveListExecutor(&Listing));
        Controller.Shell = Shell;
    }
    // The title menu's buttons as painted, without its title lines and the shell's close button.
    std::vector<std::string> TitleButtons() {
        // The pages alone: the HUD under their veil is not the title's.
        testing::PaintFixture Fixture(Shell->GetFrontEndPages(), {1280, 720});
        // Texts are dropped by exact match and the rest keep their paint order. Any other line on
        // the page counts as a button, which is why the autosave case also expects the campaign's
        // name and turn.
        const std::set<std::string> Fixed{"TAVRO SAGA", "Era One Edition", "Every age leaves a world behind.",
                                          "×"};
        std::vector<std::string> Out;
        for (const auto& Shape : testing::shapesOf<platform::TextShape>(Fixture.paint())) {
            if (!Fixed.contains(Shape.text)) {
                Out.push_back(Shape.text);
            }
        }
        return Out;
    }
    void SaveUnder(const std::string& Name) {
        Shell->SetPage(Page::SaveGame);
        ASSERT_NE(Shell->GetSaveNameBox(), nullptr);
        Shell->GetSaveNameBox()->setText(Name);
        Shell->ConfirmSaveDialog();
    }

    // Declaration order matters: Worker has to exist before Controller is built from it, and the
    // save folder, declared first, outlasts them all.
    test::FSaveFolderScope Saves;
    testing::FManualTaskExecutor Worker;
    FTitleController Controller{Worker};
    // The folder is listed at once on the test's thread, so the pages read the rows right after.
    platform::TaskPool Listing{0};
    std::shared_ptr<STavroGameShell> Shell;
};

TEST_F(GameShellTitleAndQuit, TheTitleOffersWhatTheSaveFolderHolds) {
    const std::vector<std::uint8_t> Clean = test::MakeProbeCleanImage(2);
    const std::vector<std::uint8_t> Damaged = test::MakeTruncatedImage(3);
    // An empty Resumes means there is nothing to continue, so the load request is expected to open
    // the saved games page instead of starting a load.
    struct FCase {
        const char* Name;
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Files;
        std::vector<std::string> Buttons;
        std::string Resumes;
    };
    const std::string Previous = "Continue  [C]";
    const std::vector<FCase> Cases{
        {"an empty folder", {}, {"New campaign  [N]", "Options  [O]", "Quit game  [Q]"}, ""},
        {"named saves only",
         {{"campaign-0", Clean}},
         {"New campaign  [N]", "Saved campaigns  [L]", "Options  [O]", "Quit game  [Q]"},
         ""},
        {"an autosave",
         {{"autosave", Clean}},
         {Previous, "Test campaign", "Greece · Turn 2", "New campaign  [N]", "Options  [O]",
          "Quit game  [Q]"},
         "autosave"},
        {"the before-war checkpoint alone",
         {{"before-storm", Clean}},
         {"New campaign  [N]", "Saved campaigns  [L]", "Options  [O]", "Quit game  [Q]"},
         ""},
        {"an unloadable autosave over a loadable previous one",
         {{"autosave", Damaged}, {"autosave-previous", Clean}},
         {Previous, "Test campaign", "Greece · Turn 2", "New campaign  [N]", "Options  [O]",
          "Quit game  [Q]"},
         "autosave-previous"},
    };
    for (const FCase& Case : Cases) {
        // All cases share one folder, so each identifier used by the table is removed first.
        // Without this the autosave of the third case would still be there for the fourth, which
        // expects no Continue button. A case with a new identifier must add it here.
        for (const auto& Name : {"autosave", "autosave-previous", "campaign-0", "before-storm"}) {
            std::filesystem::remove(Saves.PathOf(Name));
        }
        for (const auto& [Identifier, Bytes] : Case.Files) {
            Saves.Put(Identifier, Bytes);
        }
        MakeShell();
        EXPECT_EQ(TitleButtons(), Case.Buttons) << Case.Name;
        // For the damaged autosave the chosen save has to be autosave-previous, so the fallback is
        // checked in the load itself as well as in the button text. The loading page can be
        // observed because the worker has not run yet.
        Shell->RequestLoadChosenSave();
        if (Case.Resumes.empty()) {
            EXPECT_EQ(Shell->GetCurrentPage(), Page::SavedGames) << Case.Name;
        } else {
            EXPECT_EQ(Shell->GetChosenSaveId(), Case.Resumes) << Case.Name;
            EXPECT_EQ(Shell->GetCurrentPage(), Page::LoadingCampaign) << Case.Name;
        }
        // The load is cancelled before the worker runs, then the queue and one tick are worked
        // off, so the next case does not begin with this one's load pending.
        Controller.CancelPendingLoad();
        Worker.RunAll();
        Controller.PlayerTick(0.016f);
    }
}

// The folder holds a loadable autosave, yet a started campaign takes precedence: Return and Save
// appear, and Continue does not.
TEST_F(GameShellTitleAndQuit, OverACampaignTheTitleReturnsAndSaves) {
    Saves.Put("autosave", test::MakeProbeCleanImage(2));
    Controller.bCampaignStarted = true;
    MakeShell();
    Shell->OpenTitleMenu();
    EXPECT_EQ(TitleButtons(), (std::vector<std::string>{"Return to campaign  [R]", "New campaign  [N]",
                                                        "Save game  [S]", "Options  [O]", "Quit game  [Q]"}));
}

TEST_F(GameShellTitleAndQuit, SaveFirstQuitsAfterTheSaveAndAFailedSaveStays) {
    Controller.bCampaignStarted = true;
    MakeShell();
    Controller.OpenGameMenu();
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    const auto& Party = Holder.GetPresentation().explorers.front();
    // Party refers into the session's presentation, so it is read only to build this move and not
    // used after Submit. The one-hex step, q to q + 1, is what gives the campaign unsaved
    // progress.
    ASSERT_TRUE(
        Holder.Submit(tavro::MoveExplorerPayload{Party.id, {Party.location.q + 1, Party.location.r}}));
    ASSERT_TRUE(Controller.HasUnsavedProgress());

    Shell->RequestQuit();
    ASSERT_EQ(Shell->GetCurrentPage(), Page::UnsavedChangesPrompt);
    Shell->OpenSaveDialog();
    ASSERT_EQ(Shell->GetCurrentPage(), Page::SaveGame);
    EXPECT_EQ(Shell->GetSaveNameBox()->text(), "Greece — Turn 0");

    // An empty name is refused: the dialog stays with the quit still waiting.
    Shell->GetSaveNameBox()->setText("   ");
    Shell->ConfirmSaveDialog();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::SaveGame);
    // The quit asked for before the prompt is still remembered after the refused name, so the next
    // confirm can complete it without a second request.
    EXPECT_EQ(Shell->GetPendingAction(), ETavroPendingCampaignAction::Quit);
    EXPECT_FALSE(platform::ProcessFlags::quitRequested());

    Shell->GetSaveNameBox()->setText("Before the pass");
    // This controller writes in the foreground, so the save and the quit are both done when the
    // call returns.
    Shell->ConfirmSaveDialog();
    EXPECT_TRUE(platform::ProcessFlags::quitRequested());
    EXPECT_FALSE(Controller.HasUnsavedProgress());
    Shell->RefreshSaveList();
    ASSERT_EQ(Shell->GetNamedSaveList().size(), 1u);
    EXPECT_EQ(Shell->GetNamedSaveList()[0].Metadata.name, "Before the pass");
}

// In the window the save is written off the frame: the quit waits for it, and a failed one never quits.
TEST_F(GameShellTitleAndQuit, InTheWindowSaveFirstQuitsOnlyOnceTheSaveHasLanded) {
    // A second controller is needed because the fixture's own one writes named saves in the
    // foreground. Being local, it dies before the fixture's Shell member would, hence the resets
    // at the end.
    FTitleController InTheWindow(Worker, true);
    EXPECT_TRUE(testing::CreateDefaultCampaign(*InTheWindow.GetCampaignSession()));
    InTheWindow.bCampaignStarted = true;
    Shell = STavroGameShell::Create(STavroGameShell::FArguments()
                                        .OwnerController(&InTheWindow)
                                        .bShowMenu(true)
                                        .SaveListExecutor(&Listing));
    InTheWindow.Shell = Shell;
    FTavroCampaignSession& Holder = *InTheWindow.GetCampaignSession();
    const auto& Party = Holder.GetPresentation().explorers.front();
    ASSERT_TRUE(
        Holder.Submit(tavro::MoveExplorerPayload{Party.id, {Party.location.q + 1, Party.location.r}}));
    // Goes from the quit request to a finished write. Between the confirm and FinishPendingSaves
    // the dialog must stay open with no quit; the caller checks what the outcome led to.
    const auto saveFirstThenQuit = [&](const std::string& Name) {
        Shell->RequestQuit();
        ASSERT_EQ(Shell->GetCurrentPage(), Page::UnsavedChangesPrompt);
        Shell->OpenSaveDialog();
        Shell->GetSaveNameBox()->setText(Name);
        Shell->ConfirmSaveDialog();
        EXPECT_EQ(Shell->GetCurrentPage(), Page::SaveGame) << Name;
        EXPECT_FALSE(platform::ProcessFlags::quitRequested()) << Name;
        // A second press while the first is written starts nothing.
        EXPECT_TRUE(InTheWindow.IsNamedSaveUnderWay());
        Shell->ConfirmSaveDialog();
        InTheWindow.FinishPendingSaves();
        EXPECT_FALSE(InTheWindow.IsNamedSaveUnderWay());
    };

    platform::LocalFileSystem Local;
    platform::FaultInjectingFileSystem Failing(Local);
    Failing.faults.failRename = 1;
    // The lambda finishes the write before returning, so the failing file system is in place for
    // the whole save and can be taken out again before the next one.
    platform::setFileSystemForTesting(&Failing);
    saveFirstThenQuit("Refused");
    platform::setFileSystemForTesting(nullptr);
    EXPECT_EQ(Shell->GetCurrentPage(), Page::SaveGame);
    EXPECT_FALSE(platform::ProcessFlags::quitRequested());
    EXPECT_TRUE(InTheWindow.bSaveFailed);

    // The failed save left its dialog open and the progress unsaved, so closing the menu lets the
    // second round meet the same prompt again.
    Shell->CloseCampaignMenu();
    saveFirstThenQuit("Before the pass");
    EXPECT_TRUE(platform::ProcessFlags::quitRequested());
    EXPECT_FALSE(InTheWindow.HasUnsavedProgress());
    Shell->RefreshSaveList();
    // One entry, not two: the refused save left nothing in the list.
    ASSERT_EQ(Shell->GetNamedSaveList().size(), 1u);
    EXPECT_EQ(Shell->GetNamedSaveList()[0].Metadata.name, "Before the pass");
    // The shell must not outlive the controller it was made for.
    InTheWindow.Shell.reset();
    Shell.reset();
}

TEST_F(GameShellTitleAndQuit, AnEleventhNamedSaveIsRefused) {
    Controller.bCampaignStarted = true;
    MakeShell();
    // Indices 0 to 9 fill the limit of ten before the save page is opened.
    for (int Index = 0; Index < 10; ++Index) {
        ASSERT_TRUE(Controller.SaveToSlot("Save " + std::to_string(Index), "", false))
            << Controller.StatusText;
    }
    Shell->SetPage(Page::SaveGame);
    // With ten named saves the page offers replacements; confirming a new name is refused.
    Shell->ConfirmSaveDialog();
    EXPECT_EQ(Shell->GetCurrentPage(), Page::SaveGame);
    EXPECT_EQ(Controller.StatusText, "You already have 10 saved games. Choose one to replace.");
    // The list is read again from the folder, so a count of ten shows that the refused confirm
    // added no file.
    Shell->RefreshSaveList();
    EXPECT_EQ(Shell->GetNamedSaveList().size(), 10u);
}

} // namespace
} // namespace tavro::saga
