#include "Controller/ControllerFakes.h"
#include "ControllerOverPack.h"
#include "Session/HolderFixture.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Framework/TavroAtlasBasePack.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Research/TavroUnitCatalogRow.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"

#include "Platform/Base/ContentFolder.h"
#include "Platform/UI/ScrollBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace tavro::saga::testing {
namespace {

using Action = ETavroKeyAction;

// Everything a key of the card may change.
struct FCardState {
    bool bCardShown = false;
    float Scroll = 0;
    bool bNarrationOn = false;
    bool bSpeaking = false;
    bool bPaused = false;
    bool bAtlasOpen = false;
    std::string AtlasEntry;
    tavro::EntityId SelectedUnit = 0;
    bool bResearchOpen = false;
    std::uint64_t Turn = 0;
    bool operator==(const FCardState&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const FCardState& State) {
    return Out << "card " << State.bCardShown << " scroll " << State.Scroll << " narration "
               << State.bNarrationOn << State.bSpeaking << State.bPaused << " atlas " << State.bAtlasOpen
               << " '" << State.AtlasEntry << "' unit " << State.SelectedUnit << " research "
               << State.bResearchOpen << " turn " << State.Turn;
}

// A campaign under the real shell with the shipped Atlas, showing the supply caravan's card over one of its
// own units, in a window short enough that the card's text scrolls.
class FCardGame {
public:
    FCardGame() {
        Controller = &SpawnControllerOverPack(Play, TAVRO_REPOSITORY_CONTENT_DIR);
        FTavroCampaignSession& Holder = *Controller->GetCampaignSession();
        // The startup campaign at turn 3, its first Warband out.
        EXPECT_TRUE(test::CreateStartupCampaign(Holder));
        test::FoundCapitalAndTrainWarbands(Holder);
        test::EndTurnsUntil(Holder, 3);
        Controller->bCampaignStarted = true;
        Shell = STavroGameShell::Create(
            STavroGameShell::FArguments().OwnerController(Controller).bShowMenu(false));
        Controller->Shell = Shell;
        Paint = std::make_unique<PaintFixture>(Shell, platform::UiVec2{1280, 420});
        // The window's focus query, as the game's viewport gives it.
        Shell->SetKeyboardFocusQuery([this](const platform::Widget& Ancestor) {
            const std::shared_ptr<platform::Widget> Focused = Paint->host.focusedWidget();
            if (Focused == nullptr) {
                return false;
            }
            for (const platform::WidgetHost::PathEntry& Entry : Paint->host.pathTo(*Focused)) {
                if (Entry.widget.get() == &Ancestor) {
                    return true;
                }
            }
            return false;
        });
        for (const auto& Unit : Holder.GetPresentation().units) {
            if (Unit.owned != 0 && Unit.id != 0) {
                Introduced = Unit.id;
                break;
            }
        }
        EXPECT_NE(Introduced, 0u) << "the campaign has a unit of its own";
        FTavroUnitIntroduction Introduction;
        Introduction.Code = kSupplyCaravanUnitCode;
        Introduction.Turn = 1;
        Introduction.IdCount = 1;
        Introduction.Ids = {Introduced};
        Controller->UnitIntroductions.Pending = {Introduction};
        Controller->bIntroductionCardOpen = true;
        Shell->PresentUnitIntroduction(Introduction, 0, true, false);
        Paint->paint();
        Paint->host.setFocus(Shell);
        Paint->paint();
    }
    ~FCardGame() {
        SetNarrationEnabled(bNarrationBefore);
        SetInterfaceTextureLoader({});
    }
    FCardGame(const FCardGame&) = delete;
    FCardGame& operator=(const FCardGame&) = delete;

    STavroUnitIntroductionCard& Card() { return *Shell->GetUnitIntroductionCard(); }

    FCardState State() {
        FCardState Now;
        Now.bCardShown = Shell->IsUnitIntroductionShown() && Card().IsPresenting();
        Now.Scroll = Card().GetScrollBox().scrollOffset();
        Now.bNarrationOn = IsNarrationEnabled();
        Now.bSpeaking = IsNarrationSpeaking();
        Now.bPaused = IsNarrationPaused();
        Now.bAtlasOpen = Controller->IsAtlasOpen();
        Now.AtlasEntry = Shell->GetAtlasWorkspace() != nullptr
                             ? Shell->GetAtlasWorkspace()->GetBrowser().GetSelectedKey()
                             : "";
        Now.SelectedUnit = Controller->GetSelectedUnitId();
        Now.bResearchOpen = Controller->IsResearchScreenOpen();
        Now.Turn = Controller->GetCampaignSession()->GetPresentation().turn;
        return Now;
    }

    // A key through the window, as the player presses it: the shell's door sees it first.
    bool Press(platform::KeyChord Chord, bool bRepeat = false) {
        const bool bUsed = Paint->host.keyPressed(platform::KeyEvent{Chord.key, Chord.modifiers, bRepeat});
        Paint->paint();
        return bUsed;
    }

    UserFolderFixture Folders;
    FControllerWorld Play{false};
    ATavroPlayerController* Controller = nullptr;
    std::shared_ptr<STavroGameShell> Shell;
    std::unique_ptr<PaintFixture> Paint;
    tavro::EntityId Introduced = 0;
    bool bNarrationBefore = IsNarrationEnabled();
};

// The card's state after its row's one operation, from the state before. The test machine has no narration
// recordings and no speech, so the rows that read aloud, pause and stop change nothing there.
FCardState AfterRow(FCardGame& Game, const FTavroKeyBinding& Row, FCardState State) {
    switch (Row.Action) {
    case Action::HoldTurnKey:
        break;
    case Action::ConfirmIntroduction:
    case Action::ContinueIntroduction:
        State.bCardShown = false;
        break;
    case Action::ReplayUnitQuote:
    case Action::ReadUnitAbout:
    case Action::ReadUnitEntry:
    case Action::PauseCardNarration:
    case Action::StopCardNarration:
        break;
    case Action::ToggleCardNarration:
        State.bNarrationOn = !State.bNarrationOn;
        break;
    case Action::ViewIntroducedUnit:
        State.bCardShown = false;
        State.SelectedUnit = Game.Introduced;
        break;
    case Action::OpenUnitAtlasPage:
        State.bCardShown = false;
        State.bAtlasOpen = true;
        State.AtlasEntry = "support:S03";
        break;
    case Action::ScrollCardUp:
        State.Scroll = std::max(0.0f, State.Scroll - 1);
        break;
    case Action::ScrollCardDown:
        State.Scroll = State.Scroll + 1;
        break;
    default:
        ADD_FAILURE() << "a card row runs an action of another screen";
        break;
    }
    return State;
}

// With the card shown, each row's key through the window runs exactly its one operation, and the card keeps
// it from the map and the screens behind: the turn does not end and F2's research stays shut.
TEST(IntroductionCardKeyWalk, EveryCardRowRunsItsOneOperation) {
    int Walked = 0;
    for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
        if (Row.Scope != ETavroKeyScope::IntroductionCard) {
            continue;
        }
        ++Walked;
        SCOPED_TRACE(std::string(Row.Hint));
        FCardGame Game;
        ASSERT_TRUE(Game.State().bCardShown);
        platform::ScrollBox& Scroll = Game.Card().GetScrollBox();
        ASSERT_GT(Scroll.endOffset(), 0.0f) << "the card's text scrolls in this window";
        if (Row.Action == Action::ScrollCardUp) {
            Scroll.setScrollOffset(Scroll.endOffset());
            Game.Paint->paint();
        }
        const FCardState Before = Game.State();
        EXPECT_TRUE(Game.Press(Row.Chord, true)) << "the card keeps its held keys";
        EXPECT_EQ(Game.State(), Before) << "a held key acts once";
        EXPECT_TRUE(Game.Press(Row.Chord));
        FCardState Expected = AfterRow(Game, Row, Before);
        const FCardState After = Game.State();
        // A page scrolls by what the window shows, so only its direction is the row's.
        if (Row.Action == Action::ScrollCardUp || Row.Action == Action::ScrollCardDown) {
            EXPECT_EQ(After.Scroll < Before.Scroll, Row.Action == Action::ScrollCardUp);
            EXPECT_NE(After.Scroll, Before.Scroll);
            Expected.Scroll = After.Scroll;
        }
        EXPECT_EQ(After, Expected);
    }
    EXPECT_EQ(Walked, 13) << "the card's rows, its held space bar among them";
}

// The keyboard focus on the card's button of this place in its focus order.
void FocusCardButton(FCardGame& Game, int Place) {
    Game.Paint->host.setFocus(Game.Shell);
    for (int Tabs = 0; Tabs < 64 && !Game.Shell->IsKeyboardFocusInside(Game.Card()); ++Tabs) {
        Game.Press({platform::Key::Tab, {}});
    }
    ASSERT_TRUE(Game.Shell->IsKeyboardFocusInside(Game.Card()));
    for (int Step = 0; Step < Place; ++Step) {
        Game.Press({platform::Key::Tab, {}});
    }
}

// Over the card's buttons Tab and the arrows move the keyboard focus and do nothing else.
TEST(IntroductionCardKeyWalk, TheFocusRowsMoveTheFocusAndNothingElse) {
    FCardGame Game;
    const FCardState Before = Game.State();
    int Walked = 0;
    for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
        if (Row.Scope != ETavroKeyScope::FocusNavigation) {
            continue;
        }
        ++Walked;
        SCOPED_TRACE(std::string(Row.Hint));
        FocusCardButton(Game, 1);
        const std::shared_ptr<platform::Widget> Was = Game.Paint->host.focusedWidget();
        EXPECT_TRUE(Game.Press(Row.Chord));
        EXPECT_NE(Game.Paint->host.focusedWidget(), Was);
        EXPECT_EQ(Game.State(), Before);
    }
    EXPECT_EQ(Walked, 5) << "Tab and the four arrows";
}

// Enter on a focused button of the card presses that button, as the button's own key does; the card's Enter
// row runs only with the focus elsewhere.
TEST(IntroductionCardKeyWalk, EnterGivesWayToTheFocusedCardButton) {
    bool bSomeButtonActs = false;
    for (int Place = 0; Place < 10; ++Place) {
        SCOPED_TRACE("card button " + std::to_string(Place));
        FCardState Before;
        FCardState ByButton;
        {
            FCardGame Game;
            FocusCardButton(Game, Place);
            Before = Game.State();
            const std::shared_ptr<platform::Widget> Button = Game.Paint->host.focusedWidget();
            ASSERT_NE(Button, nullptr);
            Button->onKeyDown(platform::WidgetGeometry{},
                              platform::KeyEvent{platform::Key::Enter, {}, false});
            Game.Paint->paint();
            ByButton = Game.State();
        }
        FCardGame Game;
        FocusCardButton(Game, Place);
        ASSERT_EQ(Game.State(), Before);
        EXPECT_TRUE(Game.Press({platform::Key::Enter, {}}));
        EXPECT_EQ(Game.State(), ByButton);
        bSomeButtonActs = bSomeButtonActs || ByButton != Before;
    }
    EXPECT_TRUE(bSomeButtonActs) << "the narration switch and the ways out act in the test";
}

} // namespace
} // namespace tavro::saga::testing
