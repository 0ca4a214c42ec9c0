/*
 * Drives a game shell and its controller with made-up key presses and checks which page, screen or
 * turn step every press ends in. Keys enter by three routes: HandleShortcutKey takes a KeyInput,
 * OnPreviewKeyDown takes a KeyEvent and answers with a reply, and the controller's InputKey passes
 * a key on to the shell. A fixture joins shell and controller in both directions and creates a
 * campaign without starting it, so tests of play call EnterPlay before anything else. Theme and
 * narration choices are read through functions that belong to no fixture object, so tests compare
 * them with a value read beforehand or put them back.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Audio/TavroNarration.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"
#include "TavroSaga/Units/TavroUnitIntroductionTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::Key;

// A controller that counts the steps the shell's doors may end in.
class FKeyController : public ATavroPlayerController {
public:
    // The base method is not called, so a test can ask for a turn's end repeatedly without a turn
    // being played; the number counts requests.
    void OnEndTurn() override { ++EndTurns; }
    // Unlike the turn step, this one still runs the base method after counting, so menus and
    // screens close as they do in the game.
    void CloseMenusAndFocusMap() override {
        ++MapFocuses;
        ATavroPlayerController::CloseMenusAndFocusMap();
    }
    int EndTurns = 0;
    int MapFocuses = 0;
};

// Builds a plain first press without modifiers for HandleShortcutKey and InputKey. Repeats on that
// route are written out as a KeyInput of type Repeat.
platform::KeyInput Press(Key Pressed) {
    return platform::KeyInput{Pressed, platform::KeyEventType::Pressed, {}};
}

// Builds the event for OnPreviewKeyDown. The repeat flag comes before the modifiers here but after
// them in KeyEvent, so a chord has to spell out false for the repeat.
platform::KeyEvent Event(Key Pressed, bool bRepeat = false, platform::Modifiers Held = {}) {
    return platform::KeyEvent{Pressed, Held, bRepeat};
}

// Members are destroyed in reverse order, so the fixture lets go of its Shell before the
// Controller whose address the shell was given, and the user folders outlast both. Keep Folders
// first and Shell last.
class KeyRouting : public ::testing::Test {
protected:
    KeyRouting() {
        // Every texture request gets a null image, so building the widgets needs no picture files.
        // The loader is set globally, which is why the destructor replaces it with an empty one.
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
        // A gtest ASSERT cannot be used in a constructor, so the result is kept for a test to
        // assert.
        bCampaign = Holder.CreateCampaign(909, 14, 2, 1, 2, 1, kDefaultCampaignRules);
        Shell = STavroGameShell::Create(
            STavroGameShell::FArguments().OwnerController(&Controller).bShowMenu(true));
        // The shell already points to the controller; this is the way back, which InputKey needs
        // to reach the shell's door.
        Controller.Shell = Shell;
    }
    ~KeyRouting() override { SetInterfaceTextureLoader({}); }

    // The campaign entered: the menu hidden over a running campaign.
    void EnterPlay() {
        // The constructor has already created the campaign, so entering play means setting the
        // started flag, resetting the shell for it and hiding the menu. Tests that need a menu
        // page in play show the menu again afterwards.
        Controller.bCampaignStarted = true;
        Shell->ResetForCampaign();
        Shell->SetMenuVisible(false);
    }

    testing::UserFolderFixture Folders;
    FKeyController Controller;
    bool bCampaign = false;
    std::shared_ptr<STavroGameShell> Shell;
};

TEST_F(KeyRouting, ThePagesAnswerTheirOwnKeys) {
    using P = ETavroShellPage;
    // bUsed is the expected return value and After the expected page. They are separate because a
    // key can be used without moving: R on the title returns true and stays on TitleMenu.
    struct Case {
        const char* Name;
        P Start;
        bool bInPlay;
        Key Pressed;
        bool bUsed;
        P After;
    };
    // The rows share one shell and run in order. Once a row in play has set bCampaignStarted,
    // nothing in the loop clears it, so rows that depend on having no campaign, such as S and R on
    // the title, must stand before the first row in play.
    const Case Cases[] = {
        {"title P opens the setup", P::TitleMenu, false, Key::P, true, P::CampaignSetup},
        {"title N", P::TitleMenu, false, Key::N, true, P::CampaignSetup},
        {"title O", P::TitleMenu, false, Key::O, true, P::Settings},
        {"title L", P::TitleMenu, false, Key::L, true, P::SavedGames},
        {"title S needs a campaign", P::TitleMenu, false, Key::S, false, P::TitleMenu},
        {"title R is used without a campaign", P::TitleMenu, false, Key::R, true, P::TitleMenu},
        {"title letter unused", P::TitleMenu, false, Key::Z, false, P::TitleMenu},
        {"setup V", P::CampaignSetup, false, Key::V, true, P::MatchRules},
        {"setup F8 goes to the rules", P::CampaignSetup, false, Key::F8, true, P::MatchRules},
        {"setup L goes to the rules", P::CampaignSetup, false, Key::L, true, P::MatchRules},
        {"rules Enter goes back", P::MatchRules, false, Key::Enter, true, P::CampaignSetup},
        {"rules Escape goes back", P::MatchRules, false, Key::Escape, true, P::CampaignSetup},
        {"settings U", P::Settings, false, Key::U, true, P::Sound},
        {"settings letter unused", P::Settings, false, Key::Z, false, P::Settings},
        {"settings R from play", P::Settings, true, Key::R, false, P::Settings},
        {"sound V", P::Sound, false, Key::V, false, P::Sound},
        {"sound G", P::Sound, false, Key::G, false, P::Sound},
        {"sound Enter", P::Sound, false, Key::Enter, false, P::Sound},
        {"sound F7", P::Sound, false, Key::F7, false, P::Sound},
        {"sound Escape", P::Sound, false, Key::Escape, true, P::Settings},
        {"loading swallows letters", P::LoadingCampaign, false, Key::G, true, P::LoadingCampaign},
        {"loading swallows Enter", P::LoadingCampaign, false, Key::Enter, true, P::LoadingCampaign},
        {"game menu L without a named save", P::GameMenu, true, Key::L, false, P::GameMenu},
        {"game menu O", P::GameMenu, true, Key::O, true, P::Settings},
        {"game menu S", P::GameMenu, true, Key::S, true, P::SaveGame},
        {"game menu M", P::GameMenu, true, Key::M, true, P::TitleMenu},
    };
    ASSERT_TRUE(bCampaign);
    for (const Case& Row : Cases) {
        if (Row.bInPlay) {
            EnterPlay();
        }
        // EnterPlay hides the menu, so it has to be shown again before the start page is set;
        // otherwise a row in play would test the keys of the map.
        Shell->SetMenuVisible(true);
        Shell->SetPage(static_cast<std::uint8_t>(Row.Start), Row.bInPlay);
        EXPECT_EQ(Shell->HandleShortcutKey(Press(Row.Pressed)), Row.bUsed) << Row.Name;
        EXPECT_EQ(Shell->GetCurrentPage(), Row.After) << Row.Name;
        EXPECT_TRUE(Shell->IsMenuVisible()) << Row.Name;
    }
}

TEST_F(KeyRouting, TheSetupKeysEditTheChoices) {
    Shell->SetPage(ETavroShellPage::TitleMenu);
    // The same press opens the setup and picks a civilization. It is asserted because the keys
    // that follow mean something else on the title page.
    ASSERT_TRUE(Shell->HandleShortcutKey(Press(Key::P)));
    EXPECT_EQ(Shell->GetCampaignSetup().Civilization, 2) << "one press chooses Persia";
    EXPECT_TRUE(Shell->HandleShortcutKey(Press(Key::G)));
    EXPECT_EQ(Shell->GetCampaignSetup().Civilization, 1);

    struct Digit {
        Key Pressed;
        std::uint8_t Difficulty;
    };
    // Digit0 sets difficulty 4, not 0, while Digit1 and Digit3 set their own number. Starting with
    // 4 makes every later row a real change.
    for (const Digit& Row : {Digit{Key::Digit0, 4}, Digit{Key::Digit1, 1}, Digit{Key::Digit3, 3}}) {
        EXPECT_TRUE(Shell->HandleShortcutKey(Press(Row.Pressed)));
        EXPECT_EQ(Shell->GetCampaignSetup().Difficulty, Row.Difficulty) << platform::keyName(Row.Pressed);
    }
    // Q steps through the worlds in a cycle of two: one press must leave the starting value and
    // the second must return to it. The start is read, not assumed.
    const std::uint8_t World = Shell->GetCampaignSetup().World;
    EXPECT_TRUE(Shell->HandleShortcutKey(Press(Key::Q)));
    EXPECT_NE(Shell->GetCampaignSetup().World, World);
    EXPECT_TRUE(Shell->HandleShortcutKey(Press(Key::Q)));
    EXPECT_EQ(Shell->GetCampaignSetup().World, World);

    // F7 moves to the rules and flips Score; a second press flips it back.
    const std::uint8_t Victories = Shell->GetCampaignSetup().Rules.victorySet;
    EXPECT_TRUE(Shell->HandleShortcutKey(Press(Key::F7)));
    EXPECT_EQ(Shell->GetCurrentPage(), ETavroShellPage::MatchRules);
    // Score is the bit with value 2, and the exclusive or flips it alone. A set of 7 would become
    // 5 and then 7 again. The first press is made on the setup page and the second on the rules
    // page, so F7 is checked on both.
    EXPECT_EQ(Shell->GetCampaignSetup().Rules.victorySet, Victories ^ 2u);
    EXPECT_TRUE(Shell->HandleShortcutKey(Press(Key::F7)));
    EXPECT_EQ(Shell->GetCampaignSetup().Rules.victorySet, Victories);
}

TEST_F(KeyRouting, TheSettingsKeysChangeTheirChoiceAtOnce) {
    struct Case {
        Key Pressed;
        // A pointer to the getter, not its value, so the choice is read after the key has been
        // pressed.
        bool (*Read)();
        bool bAfter;
    };
    // D and L, like A and S, set a fixed value, so their results are written out. R and N are
    // toggles: their expected values are the opposite of what the getters return while this table
    // is built, before any key is pressed.
    const Case Cases[] = {
        {Key::D, &TavroUiTheme::IsDarkMode, true},
        {Key::L, &TavroUiTheme::IsDarkMode, false},
        {Key::A, &TavroUiTheme::IsAnimatedTravel, true},
        {Key::S, &TavroUiTheme::IsAnimatedTravel, false},
        {Key::R, &TavroUiTheme::IsReducedIntroMotion, !TavroUiTheme::IsReducedIntroMotion()},
        {Key::N, &IsNarrationEnabled, !IsNarrationEnabled()},
    };
    Shell->SetPage(ETavroShellPage::Settings);
    for (const Case& Row : Cases) {
        EXPECT_TRUE(Shell->HandleShortcutKey(Press(Row.Pressed))) << platform::keyName(Row.Pressed);
        EXPECT_EQ(Row.Read(), Row.bAfter) << platform::keyName(Row.Pressed);
        EXPECT_EQ(Shell->GetCurrentPage(), ETavroShellPage::Settings);
    }
    // The table flipped narration and reduced motion once each, so one more flip restores what the
    // test found.
    SetNarrationEnabled(!IsNarrationEnabled());
    TavroUiTheme::SaveReducedIntroMotion(!TavroUiTheme::IsReducedIntroMotion(), false);
}

TEST_F(KeyRouting, TheSaveChordSavesOnlyWithACampaign) {
    const platform::KeyEvent Save = Event(Key::S, false, platform::Modifiers::ctrl());
    Shell->SetPage(ETavroShellPage::TitleMenu);
    // The session already holds the campaign made by the constructor. Having one is not enough for
    // the chord; it acts after EnterPlay.
    EXPECT_FALSE(Shell->OnPreviewKeyDown(Save).isHandled()) << "S passes on before any campaign";
    EXPECT_EQ(Shell->GetCurrentPage(), ETavroShellPage::TitleMenu);

    EnterPlay();
    // EnterPlay hid the menu, so finding it visible on the SaveGame page shows that the chord
    // itself opened it. Command is used here and Control above, which covers both modifiers.
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::S, false, platform::Modifiers::cmd())).isHandled());
    EXPECT_TRUE(Shell->IsMenuVisible());
    EXPECT_EQ(Shell->GetCurrentPage(), ETavroShellPage::SaveGame);
}

// Control+F (or Command+F) through the shell's door carries the Atlas's own focus move to its search box;
// Escape there hands the keys back to the workspace.
TEST_F(KeyRouting, ControlFThroughTheShellsDoorFocusesTheAtlasSearch) {
    EnterPlay();
    Shell->ToggleAtlas();
    ASSERT_TRUE(Controller.IsAtlasOpen());
    const auto& Workspace = Shell->GetAtlasWorkspace();
    ASSERT_NE(Workspace, nullptr);
    for (const platform::Modifiers Held : {platform::Modifiers::ctrl(), platform::Modifiers::cmd()}) {
        const platform::Reply Reply = Shell->OnPreviewKeyDown(Event(Key::F, false, Held));
        EXPECT_TRUE(Reply.isHandled());
        // A null request would also differ from the workspace and pass the next check, so it is
        // ruled out first.
        ASSERT_NE(Reply.focusRequest(), nullptr);
        EXPECT_NE(Reply.focusRequest().get(), static_cast<platform::Widget*>(Workspace.get()))
            << "the focus goes to the search box";
    }
    EXPECT_TRUE(Controller.IsAtlasOpen());
}

TEST_F(KeyRouting, TheAtlasClosesOnEscapeAndOnTabOnlyAfterAnEvidenceLink) {
    EnterPlay();
    Shell->ToggleAtlas();
    ASSERT_TRUE(Controller.IsAtlasOpen());
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Escape)).isHandled());
    EXPECT_FALSE(Controller.IsAtlasOpen());

    Shell->ToggleAtlas();
    // Following an evidence link while the Atlas is open releases its focus, and that release is
    // what lets Tab close it.
    Shell->ShowEvidencePanel();
    ASSERT_TRUE(Shell->IsAtlasFocusReleased());
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Tab)).isHandled());
    EXPECT_FALSE(Controller.IsAtlasOpen());

    // The released flag outlives a close made elsewhere; Tab is then the map's Atlas key, run once.
    Shell->ToggleAtlas();
    Shell->ShowEvidencePanel();
    // Clearing the flag directly closes the Atlas behind the shell's back, so the shell gets no
    // chance to reset its released state.
    Controller.bAtlasOpen = false;
    ASSERT_TRUE(Shell->IsAtlasFocusReleased());
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Tab)).isHandled());
    // Open is the proof that the key ran once. A second toggle from the same press would take the
    // flag from true back to false.
    EXPECT_TRUE(Controller.IsAtlasOpen());
}

TEST_F(KeyRouting, TheSpaceBarEndsTheTurnOnlyWithTheMapFree) {
    EnterPlay();
    ASSERT_TRUE(Controller.GetCampaignSession()->IsCampaignRunning());
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Space)).isHandled());
    EXPECT_EQ(Controller.EndTurns, 1);
    // Holding it ends no more turns.
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Space, true)).isHandled());
    EXPECT_EQ(Controller.EndTurns, 1);
    // Over a screen it is swallowed: it ends nothing and presses no focused button.
    Controller.bTreasuryOpen = true;
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Space)).isHandled());
    EXPECT_EQ(Controller.EndTurns, 1);
    // The treasury flag is cleared before the menu is shown, so the menu alone has to hold back
    // the turn. Here the test checks the count and leaves open whether the key was handled.
    Controller.bTreasuryOpen = false;
    Shell->SetMenuVisible(true);
    Shell->OnPreviewKeyDown(Event(Key::Space));
    EXPECT_EQ(Controller.EndTurns, 1);
}

TEST_F(KeyRouting, TheTableHearsPressesOnlyThroughTheShellsDoor) {
    EnterPlay();
    // The display mode outlives a single shell, so the test takes whatever mode it finds and
    // checks that it changes, not which one comes next.
    const auto Mode = TavroUiTheme::GetYieldDisplayMode();
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Y)).isHandled());
    const auto Cycled = TavroUiTheme::GetYieldDisplayMode();
    EXPECT_NE(Cycled, Mode);
    // A held Y is passed on unhandled, whereas a held Space is reported as handled. Both act once,
    // but their replies differ.
    EXPECT_FALSE(Shell->OnPreviewKeyDown(Event(Key::Y, true)).isHandled()) << "a held key acts once";
    EXPECT_EQ(TavroUiTheme::GetYieldDisplayMode(), Cycled);
}

TEST_F(KeyRouting, WithTheCouncilOpenTheYieldsStayAndItsHandlerSeesTheKeysFirst) {
    EnterPlay();
    Controller.bDiplomacyOpen = true;
    const auto Mode = TavroUiTheme::GetYieldDisplayMode();
    // With the council open, Y is neither used nor allowed to change the yields, although the same
    // key cycles them on the free map.
    EXPECT_FALSE(Shell->HandleShortcutKey(Press(Key::Y)));
    EXPECT_EQ(TavroUiTheme::GetYieldDisplayMode(), Mode);
    // The rival's declaration holds the council's letters.
    Shell->SetDiplomacyNotices(false, true);
    Shell->RefreshDiplomacyScreen();
    EXPECT_TRUE(Shell->HandleShortcutKey(Press(Key::W)));
    EXPECT_TRUE(Controller.IsDiplomacyOpen());
    // F4 passes the council's handler and stays a screen key; the treasury does not open over the council.
    EXPECT_TRUE(Shell->HandleShortcutKey(Press(Key::F4)));
    EXPECT_FALSE(Controller.IsTreasuryOpen());
    EXPECT_TRUE(Controller.IsDiplomacyOpen());
}

TEST_F(KeyRouting, TheResearchKeysAreTheScreensRowsRunThroughItsOperations) {
    EnterPlay();
    Controller.ToggleResearchScreen();
    ASSERT_TRUE(Controller.IsResearchScreenOpen());
    STavroTechTreeScreen& Tree = *Shell->GetTechTreeScreen();
    const std::vector<FTavroArtContent>& Arts = ArtContentTable();
    // The root art is not a row of the table; it stands before the first one. The browsing order
    // is therefore Root, Arts[0], Arts[1] and on to the last row, and the test needs at least two
    // rows.
    const std::string Root(TheHearthArtId), First(Arts.front().Id), Second(Arts[1].Id), Last(Arts.back().Id);
    struct Case {
        Key Pressed;
        std::string From;
        std::string To;
    };
    // Right, Down and Tab step forward, Left and Up step back, and Home and End jump to the two
    // ends. From Root, Right gives Arts[0]; from Arts[0], Up gives Root again.
    for (const Case& Row :
         {Case{Key::Right, Root, First}, Case{Key::Down, First, Second}, Case{Key::Tab, First, Second},
          Case{Key::Left, Second, First}, Case{Key::Up, First, Root}, Case{Key::Home, Second, Root},
          Case{Key::End, Root, Last}}) {
        // Every row sets its own starting art, so a wrong step in one row does not shift the rows
        // after it.
        Tree.SelectArt(Row.From);
        EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Row.Pressed)).isHandled())
            << platform::keyName(Row.Pressed);
        EXPECT_EQ(Tree.GetView().SelectedArt, Row.To) << platform::keyName(Row.Pressed);
    }
    // The arrows browse on every repeat; Tab and the page keys act once a press.
    Tree.SelectArt(Root);
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Right, true)).isHandled());
    EXPECT_EQ(Tree.GetView().SelectedArt, First) << "a held arrow steps again";
    Shell->OnPreviewKeyDown(Event(Key::Tab, true));
    EXPECT_EQ(Tree.GetView().SelectedArt, First) << "a held Tab does not";
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::PageDown)).isHandled());
    // The first PageDown lands on era 2, the held one leaves it at 2, and PageUp brings it to 1.
    // If the repeat had counted, the index would have moved past 2.
    EXPECT_EQ(Tree.GetEraIndex(), 2);
    Shell->OnPreviewKeyDown(Event(Key::PageDown, true));
    EXPECT_EQ(Tree.GetEraIndex(), 2);
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::PageUp)).isHandled());
    EXPECT_EQ(Tree.GetEraIndex(), 1);
    // Enter researches the selection; Escape goes on to the cancel step, which closes the screen.
    Tree.SelectArt(First);
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Enter)).isHandled());
    const tavro::ResearchStatus& Research = Controller.GetCampaignSession()->GetResearchState();
    // A current art or a plan with entries both count, so the check does not depend on whether
    // Enter starts the art at once or queues it.
    EXPECT_TRUE(Research.currentArt != 0 || !Controller.ResearchPlan.empty()) << "researched";
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Escape)).isHandled());
    EXPECT_FALSE(Controller.IsResearchScreenOpen());
}

TEST_F(KeyRouting, AKeyTakesTheShellsDoorOnceWhicheverWidgetHeardItFirst) {
    EnterPlay();
    bool bShellFocused = false;
    // The lambda holds the local by reference, so changing bShellFocused later changes the shell's
    // answer without setting a new query.
    Shell->SetKeyboardFocusQuery([&](const platform::Widget&) { return bShellFocused; });
    const auto Mode = TavroUiTheme::GetYieldDisplayMode();
    // The game viewport's key goes to the door through the controller.
    EXPECT_TRUE(Controller.InputKey(Press(Key::Y)));
    const auto Cycled = TavroUiTheme::GetYieldDisplayMode();
    EXPECT_NE(Cycled, Mode);
    // Over the shell's focus the preview was the door; the key the interface leaves on is not run again.
    bShellFocused = true;
    Controller.InputKey(Press(Key::Y));
    EXPECT_EQ(TavroUiTheme::GetYieldDisplayMode(), Cycled);
    Controller.InputKey(Press(Key::Space));
    EXPECT_EQ(Controller.EndTurns, 0);
    bShellFocused = false;
    // The same key that did nothing a moment ago now ends a turn, which shows that the shell's
    // focus was what held it back.
    EXPECT_TRUE(Controller.InputKey(Press(Key::Space)));
    EXPECT_EQ(Controller.EndTurns, 1);
    // A held key follows the repeat column on the way in too.
    EXPECT_TRUE(Controller.InputKey(platform::KeyInput{Key::Space, platform::KeyEventType::Repeat, {}}));
    EXPECT_EQ(Controller.EndTurns, 1);
}

TEST_F(KeyRouting, ThePlannerTakesEscapeToTheMapAndHoldsEveryKeyButTheFocusKeys) {
    EnterPlay();
    ASSERT_TRUE(Shell->OpenAssaultPlanner(*Controller.GetCampaignSession(), tavro::HexCoord{3, 3}, 0));
    // On the free map these keys would end the turn, cycle the yields and open the research
    // screen. The planner must report them as handled and let none of that happen.
    for (const Key Pressed : {Key::Space, Key::Y, Key::F2}) {
        EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Pressed)).isHandled()) << platform::keyName(Pressed);
    }
    EXPECT_EQ(Controller.EndTurns, 0);
    EXPECT_FALSE(Controller.IsResearchScreenOpen());
    EXPECT_TRUE(Shell->IsAssaultPlannerOpen());
    EXPECT_FALSE(Shell->OnPreviewKeyDown(Event(Key::Tab)).isHandled()) << "the focus moves among its rows";
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Escape, true)).isHandled());
    EXPECT_TRUE(Shell->IsAssaultPlannerOpen()) << "a held Escape is only held";
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Escape)).isHandled());
    EXPECT_FALSE(Shell->IsAssaultPlannerOpen());
    // The count covers the whole test, so 1 also shows that neither the held Escape nor the
    // earlier keys sent the player to the map.
    EXPECT_EQ(Controller.MapFocuses, 1);
}

TEST_F(KeyRouting, TheIntroductionCardKeepsLettersAndLetsFocusMove) {
    EnterPlay();
    bool bFocusInside = false;
    // The shell must ask about the card and not about itself, so the query checks which widget it
    // is given before it answers.
    Shell->SetKeyboardFocusQuery([&](const platform::Widget& Card) {
        EXPECT_EQ(&Card, Shell->GetUnitIntroductionCard().get());
        return bFocusInside;
    });
    // The controller's flag and the presented card are two separate states, so the test sets both
    // to match a card that is really open.
    Controller.bIntroductionCardOpen = true;
    FTavroUnitIntroduction Introduction;
    Introduction.Code = kSupplyCaravanUnitCode;
    Introduction.IdCount = 1;
    Introduction.Ids = {77};
    Shell->PresentUnitIntroduction(Introduction, 0, true, false);
    ASSERT_TRUE(Shell->GetUnitIntroductionCard()->IsPresenting());

    // False means the key is passed on, so Tab and the arrows can move the focus. True means the
    // card keeps the key, even one that has no use there, such as Z.
    struct Case {
        Key Pressed;
        bool bHandled;
    };
    for (const Case& Row : {Case{Key::Tab, false}, Case{Key::Up, false}, Case{Key::Right, false},
                            Case{Key::Z, true}, Case{Key::Y, true}, Case{Key::F2, true}}) {
        EXPECT_EQ(Shell->OnPreviewKeyDown(Event(Row.Pressed)).isHandled(), Row.bHandled)
            << platform::keyName(Row.Pressed);
    }
    EXPECT_TRUE(Shell->GetUnitIntroductionCard()->IsPresenting());
    EXPECT_FALSE(Controller.IsResearchScreenOpen()) << "F2 stays on the card";

    // Enter depends on where the focus is. Inside the card it is passed on to the focused button
    // and the card stays; outside, a fresh press dismisses the card itself.
    bFocusInside = true;
    EXPECT_FALSE(Shell->OnPreviewKeyDown(Event(Key::Enter)).isHandled())
        << "Enter goes on to the focused button";
    EXPECT_TRUE(Shell->GetUnitIntroductionCard()->IsPresenting());
    bFocusInside = false;
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Enter, true)).isHandled());
    EXPECT_TRUE(Shell->GetUnitIntroductionCard()->IsPresenting()) << "a repeat is swallowed";
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Event(Key::Enter)).isHandled());
    EXPECT_FALSE(Shell->GetUnitIntroductionCard()->IsPresenting());
}

} // namespace
} // namespace tavro::saga

namespace tavro::saga {
namespace {

TEST_F(KeyRouting, ATypedSaveNameSurvivesChoosingASaveToReplace) {
    EnterPlay();
    Shell->SetMenuVisible(true);
    Shell->SetPage(ETavroShellPage::SaveGame);
    ASSERT_NE(Shell->GetSaveNameBox(), nullptr);
    // The suggested name is read, not spelled out, so the test holds whatever the shell proposes.
    const std::string Default = Shell->GetTypedSaveName();
    // The letter goes through the box's own character handler, so it counts as typed by the player
    // and is added at the end of the suggestion.
    Shell->GetSaveNameBox()->onCharacter(platform::WidgetGeometry{}, platform::CharacterEvent{U'X', {}});
    ASSERT_EQ(Shell->GetTypedSaveName(), Default + "X");

    FTavroSaveListEntry Entry;
    // The identifier and the display name differ on purpose: the first must end up as the chosen
    // save and the second as the typed name, and a mix-up would show.
    Entry.Identifier = "campaign-thermopylae";
    Entry.Metadata.name = "Thermopylae";
    Shell->ChooseSaveToReplace(Entry, true);
    EXPECT_EQ(Shell->GetTypedSaveName(), Default + "X");
    EXPECT_EQ(Shell->GetChosenSaveId(), "campaign-thermopylae");
    // Choosing a save does not overwrite it yet. The action is left pending and the prompt page is
    // shown, so the player still has to confirm.
    EXPECT_EQ(Shell->GetPendingAction(), ETavroPendingCampaignAction::OverwriteSave);
    EXPECT_EQ(Shell->GetCurrentPage(), ETavroShellPage::UnsavedChangesPrompt);
    // Without keeping the typed name the save's own name is taken.
    Shell->ChooseSaveToReplace(Entry, false);
    EXPECT_EQ(Shell->GetTypedSaveName(), "Thermopylae");
}

} // namespace
} // namespace tavro::saga
