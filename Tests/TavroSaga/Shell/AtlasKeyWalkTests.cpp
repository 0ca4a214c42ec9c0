/*
 * Presses the Atlas's keys through a real window and checks what they do. A fixture builds a
 * controller, the shell and a painted window with the Atlas open, and can write down the visible
 * state as one string. The main test walks the key table: for each Atlas row it runs the operation
 * by hand in one game, presses the key in another that was prepared alike, and compares the two
 * strings. The remaining tests play short sequences, such as searching, closing and saving.
 * Narration and the texture loader belong to the process, so each game must put them back before
 * the next one starts.
 */
#include "Controller/ControllerFakes.h"
#include "ControllerOverPack.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Framework/TavroAtlasBasePack.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Base/ContentFolder.h"
#include "Platform/UI/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tavro::saga::testing {
namespace {

using platform::Key;
using Action = ETavroKeyAction;

// The shipped pack under the real shell, the Atlas open and the window's keyboard on its workspace.
class FAtlasKeyGame {
public:
    FAtlasKeyGame() {
        // The order matters here: the shell is created with the controller, and the controller is
        // then given the shell, before the Atlas is toggled and the window painted.
        Controller = &SpawnControllerOverPack(Play, TAVRO_REPOSITORY_CONTENT_DIR);
        Shell = STavroGameShell::Create(
            STavroGameShell::FArguments().OwnerController(Controller).bShowMenu(false));
        Controller->Shell = Shell;
        Shell->ToggleAtlas();
        EXPECT_TRUE(Controller->IsAtlasOpen());
        Paint = std::make_unique<PaintFixture>(Shell, platform::UiVec2{1280, 720});
        Paint->paint();
        // Keys go to whatever holds the window's focus. Without this line the presses below would
        // not start at the Atlas workspace.
        Paint->host.setFocus(Shell->GetAtlasWorkspace());
    }
    ~FAtlasKeyGame() {
        // Some rows switch narration for the whole process. Leaving it changed would give the next
        // game a different starting state and break the comparison between games.
        SetNarrationEnabled(bNarrationBefore);
        SetInterfaceTextureLoader({});
    }
    FAtlasKeyGame(const FAtlasKeyGame&) = delete;
    FAtlasKeyGame& operator=(const FAtlasKeyGame&) = delete;

    STavroAtlasWorkspace& Workspace() { return *Shell->GetAtlasWorkspace(); }
    FTavroAtlasBrowser& Browser() { return Workspace().GetBrowser(); }

    // A key through the window, as the player presses it.
    bool Press(platform::KeyChord Chord, bool bRepeat = false) {
        // The result tells whether the window used the key, which the tests check apart from what
        // changed. The paint after it brings the screen up to date before a caller reads texts or
        // state.
        const bool bUsed = Paint->host.keyPressed(platform::KeyEvent{Chord.key, Chord.modifiers, bRepeat});
        Paint->paint();
        return bUsed;
    }
    // A text matches only if it begins with the wanted words. The pointer leads into Painted,
    // which the next call replaces, so it must not be kept across calls.
    const platform::TextShape* FindText(std::string_view Wanted) {
        Painted = shapesOf<platform::TextShape>(Paint->paint());
        const auto Found =
            std::find_if(Painted.begin(), Painted.end(),
                         [&](const platform::TextShape& Shape) { return Shape.text.find(Wanted) == 0; });
        return Found != Painted.end() ? &*Found : nullptr;
    }

    // Everything an Atlas key may change, in one line.
    std::string State() {
        FTavroAtlasBrowser& Atlas = Browser();
        std::string Compared;
        for (const std::string& Code : Atlas.GetCompareUnitCodes()) {
            Compared += Code + ",";
        }
        // The walk compares only this string. An effect that is not written here would go
        // unnoticed, so a new key that changes something else needs a new field.
        return "topic " + std::to_string(static_cast<int>(Atlas.GetTopic())) + " view " +
               std::to_string(static_cast<int>(Atlas.GetPageView())) + " entry " + Atlas.GetSelectedKey() +
               " search '" + Atlas.GetSearchText() + "' back " +
               std::to_string(Atlas.GetBackHistory().size()) + " forward " +
               std::to_string(Atlas.GetForwardHistory().size()) + " compare " + Compared + " scroll " +
               std::to_string(Atlas.GetViewState().PageScrollOffset) + " narration " +
               std::to_string(IsNarrationEnabled()) + std::to_string(Atlas.HasStartedNarration()) +
               " typing " + std::to_string(Workspace().IsSearchBoxFocused()) +
               std::to_string(Workspace().IsSearchTextSelected()) + " page focus " +
               std::to_string(Workspace().hasKeyboardFocus()) + " atlas " +
               std::to_string(Controller->IsAtlasOpen()) + std::to_string(Shell->IsAtlasFocusReleased()) +
               " research " + std::to_string(Controller->IsResearchScreenOpen());
    }

    // The Atlas where the row's key can act: history both ways on a unit's page, and the row's own start.
    void Prepare(const FTavroKeyBinding& Row) {
        // Going back after opening the next entry is what fills the forward history. Without it
        // the row for going forward would have nowhere to go, and its key would prove nothing.
        FTavroAtlasBrowser& Atlas = Browser();
        Atlas.SetTopic(ETavroAtlasTopic::Research);
        Atlas.SetTopic(ETavroAtlasTopic::Units);
        Atlas.OpenEntryAtIndex(+1);
        Atlas.GoBack();
        Paint->paint();
        switch (Row.Action) {
        case Action::ChooseAtlasTopic:
            // Starts on the topic after the one the key chooses, so that the press changes
            // something. For topic 2 the start is 3, and for 7 it wraps round to 0.
            Atlas.SetTopic(static_cast<ETavroAtlasTopic>((Row.Value + 1) % 8));
            break;
        case Action::ChooseAtlasView:
            // The same step for the three views: the key for view 2 starts from view 0.
            Atlas.SetPageView(static_cast<ETavroAtlasPageView>((Row.Value + 1) % 3));
            break;
        case Action::OpenAtlasArtInResearch:
            Atlas.SetTopic(ETavroAtlasTopic::Research);
            break;
        case Action::ScrollAtlasPageUp:
        case Action::ScrollAtlasPageToStart:
            // From the top of the page neither of these keys could move it, so they start from the
            // end.
            Workspace().ScrollPageToEnd();
            break;
        case Action::LeaveAtlasSearch:
            Paint->host.setFocus(Workspace().GetSearchBox());
            break;
        case Action::SelectAtlasSearchText:
            Paint->host.setFocus(Workspace().GetSearchBox());
            // Selecting needs some text in the box; an empty search would leave nothing to select.
            Atlas.SetSearchText("war");
            break;
        default:
            break;
        }
        // The inspector's rows apply while the evidence panel is up. The focus then moves from the
        // workspace to the shell, after the switch above, so that no earlier choice of focus wins.
        if (Row.Scope == ETavroKeyScope::EvidenceInspector) {
            Shell->ShowEvidencePanel();
            Paint->host.setFocus(Shell);
        }
        Paint->paint();
    }

    // Members are destroyed from the last to the first: the painted window goes before the shell
    // it shows, the shell before the world its controller lives in, and the user folder last.
    UserFolderFixture Folders;
    FControllerWorld Play{false};
    ATavroPlayerController* Controller = nullptr;
    std::shared_ptr<STavroGameShell> Shell;
    std::unique_ptr<PaintFixture> Paint;
    std::vector<platform::TextShape> Painted;
    // Read before the constructor's body runs, and so before the controller and the shell exist.
    bool bNarrationBefore = IsNarrationEnabled();
};

// The one operation a row of the Atlas's scopes stands for, run by hand; false where it cannot act.
bool RunByHand(FAtlasKeyGame& Game, const FTavroKeyBinding& Row) {
    FTavroAtlasBrowser& Atlas = Game.Browser();
    STavroAtlasWorkspace& Workspace = Game.Workspace();
    // The returned value becomes the expected result of the key press. Cases that return true can
    // act from any prepared start, while the others pass on the Atlas's own answer, which may be a
    // refusal.
    switch (Row.Action) {
    case Action::CloseAtlas:
        Game.Shell->ToggleAtlas();
        return true;
    case Action::ChooseAtlasTopic:
        Atlas.SetTopic(static_cast<ETavroAtlasTopic>(Row.Value));
        return true;
    case Action::ScrollAtlasPageUp:
        Workspace.ScrollPageBy(-1);
        return true;
    case Action::ScrollAtlasPageDown:
        Workspace.ScrollPageBy(+1);
        return true;
    case Action::ScrollAtlasPageToStart:
        Workspace.ScrollPageToStart();
        return true;
    case Action::ScrollAtlasPageToEnd:
        Workspace.ScrollPageToEnd();
        return true;
    case Action::OpenPreviousAtlasEntry:
        Atlas.OpenEntryAtIndex(-1);
        return true;
    case Action::OpenNextAtlasEntry:
        Atlas.OpenEntryAtIndex(+1);
        return true;
    case Action::AtlasBack:
        return Atlas.GoBack();
    case Action::AtlasForward:
        return Atlas.GoForward();
    case Action::ChooseAtlasView:
        return Atlas.SetPageView(static_cast<ETavroAtlasPageView>(Row.Value));
    case Action::PauseAtlasNarration:
        return Atlas.ToggleNarrationPause();
    case Action::StopAtlasNarration:
        return Atlas.StopPageNarration();
    case Action::ToggleAtlasNarration:
        return Atlas.ToggleNarrationEnabled();
    case Action::PlayAtlasNarration:
        return Atlas.PlayPageNarration();
    case Action::ToggleAtlasCompare:
        return Atlas.ToggleCompare();
    case Action::OpenAtlasArtInResearch:
        return Atlas.OpenSelectedArtInResearch();
    case Action::FocusAtlasSearch:
        // Entering and leaving the search box are moves of the window's focus, so by hand they are
        // done on the window and not through the browser.
        Game.Paint->host.setFocus(Workspace.GetSearchBox());
        return true;
    case Action::LeaveAtlasSearch:
        Game.Paint->host.setFocus(Game.Shell->GetAtlasWorkspace());
        return true;
    case Action::SelectAtlasSearchText:
        Workspace.SelectSearchText();
        return true;
    default:
        // A row added to an Atlas scope with an action not handled above lands here and fails the
        // walk, which is the reminder to add its operation.
        ADD_FAILURE() << "an Atlas row runs an action of another screen";
        return false;
    }
}

bool IsAtlasScope(ETavroKeyScope Scope) {
    // These three scopes match the three slots the walk fills. A scope added here needs a slot of
    // its own there, or it would be counted as the inspector.
    return Scope == ETavroKeyScope::Atlas || Scope == ETavroKeyScope::AtlasSearch ||
           Scope == ETavroKeyScope::EvidenceInspector;
}

// With the Atlas open, each row's key through the window does exactly what its one operation does by hand,
// and changes something wherever that operation can act. A held key acts again only where its row says so.
TEST(AtlasKeyWalk, EveryAtlasRowRunsItsOneOperation) {
    // One mark for each scope. They are checked at the end because a table without rows for a
    // scope would otherwise pass without testing anything.
    std::vector<int> Walked(3, 0);
    for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
        if (!IsAtlasScope(Row.Scope)) {
            continue;
        }
        const std::size_t Scope = Row.Scope == ETavroKeyScope::Atlas         ? 0
                                  : Row.Scope == ETavroKeyScope::AtlasSearch ? 1
                                                                             : 2;
        Walked[Scope] = 1;
        // Adds the row's hint and scope to each failure below, which otherwise could not be told
        // apart inside the loop.
        SCOPED_TRACE(std::string(Row.Hint) + " in scope " + std::to_string(static_cast<int>(Row.Scope)));
        // Narration's switch is the process's: each game gives it back as it found it.
        std::string Before;
        std::string AfterByHand;
        bool bActs = false;
        {
            // This game lives in a block of its own so that it is gone, and the narration switch
            // restored, before the next game starts.
            FAtlasKeyGame ByHand;
            ByHand.Prepare(Row);
            Before = ByHand.State();
            // Run before the key is tried, since its answer and the state after it are what the
            // key must reproduce.
            bActs = RunByHand(ByHand, Row);
            ByHand.Paint->paint();
            AfterByHand = ByHand.State();
        }
        const bool bRepeats = Row.Repeat == ETavroKeyRepeat::WithRepeats;
        {
            FAtlasKeyGame Pressed;
            Pressed.Prepare(Row);
            // The two games must start alike, or comparing their end states would mean nothing, so
            // the test stops here if they differ.
            ASSERT_EQ(Pressed.State(), Before);
            if (!bRepeats) {
                // On a row that does not repeat, a held key is used up yet changes nothing. It is
                // sent first, in the same game, which also shows that it does not spoil the real
                // press that follows.
                EXPECT_TRUE(Pressed.Press(Row.Chord, true)) << "the Atlas keeps its held keys";
                EXPECT_EQ(Pressed.State(), Before) << "a held key acts once";
            }
            // Where the operation refuses by hand, the window must report the key as unused too.
            EXPECT_EQ(Pressed.Press(Row.Chord), bActs);
            EXPECT_EQ(Pressed.State(), AfterByHand);
            if (bActs) {
                // Equal end states are not enough: if the key and the operation both did nothing
                // they would still agree. This catches a row whose prepared start leaves it no
                // work.
                EXPECT_NE(Pressed.State(), Before) << "the key changes nothing where it can act";
            }
        }
        if (bRepeats) {
            // A fresh game, because a second press in the one above would act twice, for example
            // scrolling two steps, and no longer match the single operation by hand.
            FAtlasKeyGame Held;
            Held.Prepare(Row);
            EXPECT_EQ(Held.Press(Row.Chord, true), bActs);
            EXPECT_EQ(Held.State(), AfterByHand) << "a held key acts on every repeat";
        }
    }
    EXPECT_EQ(Walked, std::vector<int>({1, 1, 1})) << "the Atlas, its search box and the inspector have rows";
}

TEST(AtlasKeyWalk, KeysSwitchTopicsViewsAndClose) {
    FAtlasKeyGame Game;
    EXPECT_TRUE(Game.Press({Key::Digit3, {}}));
    EXPECT_NE(Game.FindText("CIVILIZATIONS · 2 RESULTS"), nullptr);
    EXPECT_TRUE(Game.Press({Key::Digit1, {}}));
    // The civilization page's HISTORY view carries over to the unit.
    EXPECT_EQ(Game.Browser().GetPageView(), ETavroAtlasPageView::HistoryView);
    // Comparing is refused in the HISTORY view, and the key counts as unused. After G has changed
    // to GAMEPLAY the same key works.
    EXPECT_FALSE(Game.Press({Key::C, {}}));
    EXPECT_TRUE(Game.Press({Key::G, {}}));
    EXPECT_TRUE(Game.Press({Key::C, {}}));
    EXPECT_NE(Game.FindText("REMOVE COMPARE  [C]"), nullptr);
    EXPECT_EQ(Game.Browser().ComposeComparisonText(), "Warband — CURRENT · Move 4 · Range 1 · Strength 10");
    // One step back returns to HISTORY, so the change of view made by G was a step in the history
    // and adding the unit to the comparison was not.
    EXPECT_TRUE(Game.Press({Key::B, {}}));
    EXPECT_EQ(Game.Browser().GetPageView(), ETavroAtlasPageView::HistoryView);
    EXPECT_TRUE(Game.Press({Key::Escape, {}}));
    EXPECT_FALSE(Game.Controller->IsAtlasOpen());
}

// The letters typed after Ctrl+F go to the box, never to the page's keys; Escape leaves the box with the
// Atlas open, and only the next one closes it.
TEST(AtlasKeyWalk, CtrlFFocusesTheSearchAndEscapeHandsKeysBack) {
    for (const platform::Modifiers Held : {platform::Modifiers::ctrl(), platform::Modifiers::cmd()}) {
        FAtlasKeyGame Game;
        // With the filter on All, status does not narrow the search, and the word typed below can
        // select its unit.
        Game.Browser().SetStatusFilter(ETavroAtlasStatusFilter::All);
        // Kept because G, the first letter typed, is also the key of a view. The view must be the
        // same after the typing.
        const ETavroAtlasPageView View = Game.Browser().GetPageView();
        EXPECT_TRUE(Game.Press({Key::F, Held}));
        EXPECT_TRUE(Game.Workspace().IsSearchBoxFocused());
        // Each of these letters is also a key of the page.
        const std::pair<Key, char32_t> Typed[] = {{Key::G, U'g'}, {Key::A, U'a'}, {Key::L, U'l'},
                                                  {Key::L, U'l'}, {Key::E, U'e'}, {Key::Y, U'y'}};
        // A typed letter reaches the window as two events. The key event is where a page key would
        // act, and the character event is what fills the box. Its result is not checked, only that
        // nothing on the page changed.
        for (const auto& [Letter, Character] : Typed) {
            Game.Press({Letter, {}});
            Game.Paint->host.characterTyped({Character, {}});
        }
        EXPECT_EQ(Game.Browser().GetSearchText(), "galley");
        EXPECT_EQ(Game.Browser().GetSelectedKey(), "unit:U009");
        EXPECT_EQ(Game.Browser().GetPageView(), View);
        EXPECT_FALSE(Game.Browser().HasStartedNarration());
        // The first Escape belongs to the search box and the second to the Atlas. The search text
        // outlives both.
        EXPECT_TRUE(Game.Press({Key::Escape, {}}));
        EXPECT_FALSE(Game.Workspace().IsSearchBoxFocused());
        EXPECT_TRUE(Game.Controller->IsAtlasOpen());
        EXPECT_TRUE(Game.Press({Key::Escape, {}}));
        EXPECT_FALSE(Game.Controller->IsAtlasOpen());
        EXPECT_EQ(Game.Browser().GetSearchText(), "galley");
    }
}

// Ctrl+A in the box selects the search; the next letter starts a new one.
TEST(AtlasKeyWalk, CtrlASelectsTheSearchSoTheNextLetterStartsANewOne) {
    FAtlasKeyGame Game;
    EXPECT_TRUE(Game.Press({Key::F, platform::Modifiers::ctrl()}));
    // The text is set directly, since only the selection and the letter after it are under test
    // here. The box already has the focus from Ctrl+F.
    Game.Browser().SetSearchText("galley");
    EXPECT_TRUE(Game.Press({Key::A, platform::Modifiers::ctrl()}));
    EXPECT_TRUE(Game.Workspace().IsSearchTextSelected());
    Game.Press({Key::W, {}});
    Game.Paint->host.characterTyped({U'w', {}});
    // The letter replaced the selected word; without the selection the text would have been longer
    // than "w".
    EXPECT_EQ(Game.Browser().GetSearchText(), "w");
    EXPECT_TRUE(Game.Controller->IsAtlasOpen());
}

// The page's plain S does not take Ctrl+S or Cmd+S from the campaign: the save page opens over the Atlas.
TEST(AtlasKeyWalk, TheSaveChordPassesThePagesPlainKey) {
    for (const platform::Modifiers Held : {platform::Modifiers::ctrl(), platform::Modifiers::cmd()}) {
        FAtlasKeyGame Game;
        // Marks a campaign as started, so that there is something for the save chord to act on.
        Game.Controller->bCampaignStarted = true;
        EXPECT_TRUE(Game.Press({Key::S, Held}));
        // Plain S would have changed the view to SOURCES. The view staying at GAMEPLAY shows that
        // the modifier kept the page's key from acting.
        EXPECT_EQ(Game.Browser().GetPageView(), ETavroAtlasPageView::GameplayView);
        EXPECT_TRUE(Game.Shell->IsMenuVisible());
        EXPECT_EQ(Game.Shell->GetCurrentPage(), ETavroShellPage::SaveGame);
    }
}

// The captions name the keys of the Atlas's rows, as they always read.
TEST(AtlasKeyWalk, TheCaptionsNameTheTablesKeys) {
    FAtlasKeyGame Game;
    // Texts are matched from their beginning, so "[1]" must open its own text. The filled circle
    // before GAMEPLAY marks the view that is open at the start.
    for (const char* Caption : {"CLOSE  [ESC]", "BACK  [B]", "FORWARD  [F]", "Search\u2026 Ctrl/Cmd+F", "[1]",
                                "[8]", "\u25CF GAMEPLAY  [G]", "HISTORY  [H]", "SOURCES  [S]", "STOP [X]",
                                "ADD COMPARE  [C]", "Page: PgUp / PgDn", "Home / End"}) {
        EXPECT_NE(Game.FindText(Caption), nullptr) << Caption;
    }
    // The table's hint is the bare key name; the brackets around it belong to the caption.
    EXPECT_EQ(KeyHintFor(ETavroKeyScope::Atlas, Action::CloseAtlas), "ESC");
}

} // namespace
} // namespace tavro::saga::testing
