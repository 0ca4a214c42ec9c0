/*
 * Exercises the campaign menu panel by itself, with no shell behind it. The fixture gives the
 * panel callbacks that read a plain State record and callbacks that log each request as a short
 * string. A test edits State, calls Open to rebuild the panel, then presses buttons by their exact
 * caption or sends keys straight to the panel. The log grows through a test unless it is cleared,
 * so an expected list also holds the requests of earlier steps.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroCampaignMenuPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using Page = ETavroShellPage;
using Action = ETavroPendingCampaignAction;
using platform::Key;
using platform::TextShape;

FTavroSaveListEntry NamedSave(std::string Name, std::uint64_t Turn, bool bLoadable = true) {
    FTavroSaveListEntry Entry;
    // Name is read here and moved away on the next line, so the two must keep this order. "Rome"
    // gives the identifier "campaign-Rome".
    Entry.Identifier = "campaign-" + Name;
    Entry.Metadata.name = std::move(Name);
    Entry.Metadata.turn = Turn;
    Entry.bLoadable = bLoadable;
    if (!bLoadable) {
        Entry.Problem = "The save is damaged.";
    }
    return Entry;
}

// The four campaign pages alone over a plain state record, each request written down.
class CampaignMenuPanelAlone : public ::testing::Test {
protected:
    CampaignMenuPanelAlone() {
        FTavroCampaignMenuRequests Asked;
        Asked.LoadSave = [this](const std::string& Id) { Requests.push_back("load " + Id); };
        Asked.ReplaceSave = [this](const FTavroSaveListEntry& Entry, bool bKeep) {
            // The suffix records the flag, so the log tells a replacement that keeps the old name
            // from one that does not.
            Requests.push_back("replace " + Entry.Identifier + (bKeep ? " keeping the name" : ""));
        };
        // Typing is the one request that changes State and leaves no entry in the log.
        Asked.TypeSaveName = [this](const std::string& Name) { State.TypedSaveName = Name; };
        Asked.ConfirmSave = [this] { Requests.push_back("save"); };
        Asked.OpenSaveDialog = [this] { Requests.push_back("save dialog"); };
        Asked.ResolvePendingAction = [this] { Requests.push_back("resolve"); };
        Asked.CloseMenu = [this] { Requests.push_back("close"); };
        Asked.GoBack = [this] { Requests.push_back("back"); };
        Asked.ShowSavePage = [this] { Requests.push_back("save page"); };
        Asked.ContinueLatest = [this] { Requests.push_back("continue"); };
        Asked.CancelLoading = [this] { Requests.push_back("cancel load"); };
        // State and Page are read through lambdas that return the current values at each call, so
        // a test steers the panel by editing State and never has to set anything on the panel
        // itself.
        Panel = platform::makeWidget<STavroCampaignMenuPanel>(STavroCampaignMenuPanel::FArguments()
                                                                  .State([this] { return State; })
                                                                  .Page([this] { return State.Page; })
                                                                  .StatusLine([] { return "Saved."; })
                                                                  .LoadProgress([] { return 0.4f; })
                                                                  .Requests(std::move(Asked)));
        Fixture = std::make_unique<testing::PaintFixture>(Panel, platform::UiVec2{1280, 720});
    }
    // Tests call this again even for the page already shown, because a change to State has to be
    // followed by a rebuild before the new buttons are looked up.
    void Open(Page Shown) {
        State.Page = Shown;
        Panel->Rebuild();
    }
    // Paints the panel and joins its text shapes in paint order, with a space after each. The
    // result is empty only if no text shape was painted, since even an empty one would add its
    // space.
    std::string Joined() {
        std::string Text;
        for (const TextShape& Shape : testing::shapesOf<TextShape>(Fixture->paint())) {
            Text += Shape.text + " ";
        }
        return Text;
    }
    bool Shows(std::string_view Text) { return Joined().find(Text) != std::string::npos; }
    // Sends Enter to the button itself, which bypasses the panel's own HandleKey. A missing
    // caption ends only this helper, not the test that called it, so later presses still run.
    void Press(std::string_view Caption) {
        const std::shared_ptr<platform::Button> Button = Panel->FindButton(Caption);
        ASSERT_NE(Button, nullptr) << Caption;
        Button->onKeyDown(platform::WidgetGeometry{}, platform::KeyEvent{Key::Enter, {}, false});
    }

    // State and Requests are declared before the panel and the fixture, so they are destroyed
    // after them and the callbacks do not outlive what they refer to.
    FTavroCampaignMenuState State;
    std::vector<std::string> Requests;
    std::shared_ptr<STavroCampaignMenuPanel> Panel;
    std::unique_ptr<testing::PaintFixture> Fixture;
};

TEST_F(CampaignMenuPanelAlone, TheSavedGamesListLoadsAndOffersReplacementsOnlyOverACampaign) {
    State.NamedSaves = {NamedSave("Rome", 12), NamedSave("Athens", 3, false)};
    Open(Page::SavedGames);
    EXPECT_TRUE(Shows("2 of 10 saved games."));
    EXPECT_TRUE(Shows("Saved.")) << "the status line under the page";
    // With no campaign running there is nothing to write into a save, so neither the overwrite
    // button nor the save button may exist.
    EXPECT_EQ(Panel->FindButton("Overwrite with current campaign…"), nullptr);
    EXPECT_EQ(Panel->FindButton("Save game  [S]"), nullptr);
    Press("Rome");
    ASSERT_NE(Panel->FindButton("Athens"), nullptr);
    EXPECT_FALSE(Panel->FindButton("Athens")->isEnabledSelf()) << "a damaged save cannot be loaded";
    // Text and colour must match on the same shape. Shows alone would accept the message in an
    // ordinary colour.
    bool bProblemInAlert = false;
    for (const TextShape& Shape : testing::shapesOf<TextShape>(Fixture->paint())) {
        bProblemInAlert |= Shape.text == "The save is damaged." && Shape.colour == TavroUiTheme::Danger;
    }
    EXPECT_TRUE(bProblemInAlert);

    // A running campaign brings in both buttons that were absent above; the page is reopened to
    // build them.
    State.bCampaignRunning = true;
    Open(Page::SavedGames);
    Press("Overwrite with current campaign…");
    Press("Save game  [S]");
    Press("Back  ·  Esc");
    // "load campaign-Rome" comes from the press made before the campaign was running. The
    // replacement has no suffix, so this page asks without keeping the old name.
    EXPECT_EQ(Requests,
              (std::vector<std::string>{"load campaign-Rome", "replace campaign-Rome", "save page", "back"}));
    State.NamedSaves.clear();
    Open(Page::SavedGames);
    EXPECT_TRUE(Shows("No saved games yet."));
}

TEST_F(CampaignMenuPanelAlone, TheSavePageTakesANameUntilTenSavesTurnItIntoReplacements) {
    State.TypedSaveName = "Greece — Turn 4";
    Open(Page::SaveGame);
    ASSERT_NE(Panel->GetSaveNameBox(), nullptr);
    EXPECT_EQ(Panel->GetSaveNameBox()->text(), "Greece — Turn 4");
    Panel->GetSaveNameBox()->setText("Spring");
    Press("Save  [Enter]");
    // A name reported by the box goes into State and not into the log, so the button's request
    // stands alone here.
    EXPECT_EQ(Requests, std::vector<std::string>{"save"});

    // Ten saves reach the limit. The page then drops its save button and offers a replacement for
    // each save, captioned with name and turn: index 7 gives “Test 7” · turn 3.
    for (int Index = 0; Index < 10; ++Index) {
        State.NamedSaves.push_back(NamedSave("Test " + std::to_string(Index), 3));
    }
    Open(Page::SaveGame);
    EXPECT_TRUE(Shows("You have 10 saved games, the most you can keep."));
    EXPECT_EQ(Panel->FindButton("Save  [Enter]"), nullptr);
    Press("Replace  “Test 7” · turn 3");
    // Only the newest entry is compared, as "save" from the first half is still in the log. Unlike
    // the saved games list, this page asks to keep the replaced save's name.
    EXPECT_EQ(Requests.back(), "replace campaign-Test 7 keeping the name");
    Open(Page::SavedGames);
    EXPECT_EQ(Panel->GetSaveNameBox(), nullptr) << "only the save page has a name box";
}

TEST_F(CampaignMenuPanelAlone, ThePromptWordsAReplacementApartFromLeavingProgress) {
    // The two names differ only in case, and the prompt must quote the typed spelling, “rome”. A
    // really different name, “Spring”, adds the words that say what the save will be called.
    State.PendingAction = Action::OverwriteSave;
    State.ReplacedSaveName = "Rome";
    State.TypedSaveName = "rome";
    Open(Page::UnsavedChangesPrompt);
    EXPECT_TRUE(Shows("“rome” will be replaced by the game you are playing. Your"));
    // Leaving without saving makes no sense for a replacement, so that button belongs to the other
    // pending actions, such as quitting below.
    EXPECT_EQ(Panel->FindButton("Continue without saving changes  [D]"), nullptr);
    State.TypedSaveName = "Spring";
    Open(Page::UnsavedChangesPrompt);
    EXPECT_TRUE(Shows("saved as “Spring”"));
    Press("Confirm overwrite  [Enter]");

    State.PendingAction = Action::Quit;
    Open(Page::UnsavedChangesPrompt);
    EXPECT_TRUE(Shows("Keep your latest progress?"));
    Press("Save first  [Enter]");
    Press("Continue without saving changes  [D]");
    Press("Cancel  ·  Esc");
    // "save dialog" appears twice because “Confirm overwrite” and “Save first” both raise the same
    // request, one under each pending action.
    EXPECT_EQ(Requests, (std::vector<std::string>{"save dialog", "save dialog", "resolve", "close"}));
}

TEST_F(CampaignMenuPanelAlone, TheLoadingPageShowsTheVerificationAndCancels) {
    Open(Page::LoadingCampaign);
    // The fixture's fixed load progress of 0.4 is what shows as 40%.
    EXPECT_TRUE(Shows("Verifying · 40%"));
    Press("Cancel loading  ·  Esc");
    EXPECT_EQ(Requests, std::vector<std::string>{"cancel load"});
    // Settings is not one of this panel's pages, so a rebuild for it must leave no text behind.
    Open(Page::Settings);
    EXPECT_EQ(Joined(), "") << "no campaign page, nothing drawn";
}

TEST_F(CampaignMenuPanelAlone, EachPageKeepsItsOwnKeys) {
    // bUsed is the expected return of HandleKey and Asked the single request expected, null for
    // none. The two are separate because a key can be used up without asking for anything.
    struct FCase {
        Page Shown;
        Action Pending;
        bool bRunning;
        Key Pressed;
        bool bUsed;
        const char* Asked;
    };
    // Several rows differ in one condition only: S on the saved games page needs a running
    // campaign, and D on the prompt works for quitting but not for an overwrite. Q on the loading
    // page is used yet asks nothing, so it is swallowed there.
    const FCase Cases[] = {
        {Page::SavedGames, Action::None, true, Key::S, true, "save page"},
        {Page::SavedGames, Action::None, false, Key::S, false, nullptr},
        {Page::SavedGames, Action::None, false, Key::C, true, "continue"},
        {Page::SaveGame, Action::None, true, Key::Enter, true, "save"},
        {Page::SaveGame, Action::None, true, Key::S, false, nullptr},
        {Page::UnsavedChangesPrompt, Action::Quit, true, Key::S, true, "save dialog"},
        {Page::UnsavedChangesPrompt, Action::Quit, true, Key::D, true, "resolve"},
        {Page::UnsavedChangesPrompt, Action::OverwriteSave, true, Key::D, false, nullptr},
        {Page::LoadingCampaign, Action::None, true, Key::Q, true, nullptr},
        {Page::TitleMenu, Action::None, true, Key::S, false, nullptr},
    };
    for (const FCase& Each : Cases) {
        Requests.clear();
        // The panel is not rebuilt here, so HandleKey has to decide from the current State and not
        // from the buttons last built.
        State.Page = Each.Shown;
        State.PendingAction = Each.Pending;
        State.bCampaignRunning = Each.bRunning;
        EXPECT_EQ(Panel->HandleKey(Each.Pressed), Each.bUsed) << static_cast<int>(Each.Shown);
        EXPECT_EQ(Requests, Each.Asked ? std::vector<std::string>{Each.Asked} : std::vector<std::string>{})
            << static_cast<int>(Each.Shown);
    }
}

} // namespace
} // namespace tavro::saga::test
