/*
 * Checks the widget tree a game shell builds: which layer stands where, what the bindings answer
 * with and without a controller, and how the close button, hover hint and saved orders banner
 * react. Tests make their shells through the fixture's MakeShell, which also links the shell back
 * to its controller. They then drive it by direct calls, by setting the controller's public flags,
 * or by painting it in a PaintFixture and sending pointer events to the host. A campaign has to be
 * started before a city or party can be used.
 */
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroTileYieldOverlay.h"
#include "TavroSaga/Map/TavroUnitSupplyOverlay.h"
#include "TavroSaga/Realm/TavroAssaultPlanner.h"
#include "TavroSaga/Realm/TavroDiplomacyScreen.h"
#include "TavroSaga/Research/TavroMasteryCard.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::HorizontalAlignment;
using platform::UiMargin;
using platform::VerticalAlignment;
using platform::Visibility;
using testing::PaintFixture;
using testing::PointerAt;

// A controller that hears its interface cues and can stand in for a selected supply caravan.
class FShellController : public ATavroPlayerController {
public:
    // MakeServices is static because it runs while the base class is still being built, before
    // this object's own members exist. The service keeps Cues by reference, so the vector must
    // outlive the controller.
    explicit FShellController(std::vector<std::string>& Cues) : ATavroPlayerController(MakeServices(Cues)) {}
    bool IsSupplyCaravanSelected() const override { return bSupplyCaravanSelected; }
    bool bSupplyCaravanSelected = false;

private:
    static FTavroControllerServices MakeServices(std::vector<std::string>& Cues) {
        FTavroControllerServices Services;
        // The cue arrives as a view, so it is copied into a string before it is stored.
        Services.PlayUiCue = [&Cues](std::string_view Cue, float) { Cues.emplace_back(Cue); };
        return Services;
    }
};

// Each test gets its own folders, cue list and controller, but makes its shells itself. The
// declaration order matters: Cues has to be built before Controller, which refers to it, and
// destroyed after it.
class GameShellLayoutTest : public ::testing::Test {
protected:
    // Answers each texture request with a null image, so the layout does not depend on picture
    // files. The loader is set for the whole process, not for one shell, which is why the
    // destructor takes it out again.
    GameShellLayoutTest() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
    }
    ~GameShellLayoutTest() override { SetInterfaceTextureLoader({}); }

    // A null Owner is allowed and gives a shell without a controller. With one, Owner->Shell is
    // set by hand after Create; a second call with the same controller points it at the newer
    // shell. The studio intro is asked for only with bIntro, and then gets a plain generated image
    // as its logo.
    std::shared_ptr<STavroGameShell> MakeShell(ATavroPlayerController* Owner, bool bShowMenu = false,
                                               bool bIntro = false) {
        auto Arguments = STavroGameShell::FArguments().OwnerController(Owner).bShowMenu(bShowMenu);
        if (bIntro) {
            Arguments.bPlayStudioIntro(true).StudioLogo(testing::SolidImage(4, 255));
        }
        auto Shell = STavroGameShell::Create(Arguments);
        if (Owner != nullptr) {
            Owner->Shell = Shell;
        }
        return Shell;
    }
    // Reports failure as false and does not stop the test, so callers wrap it in ASSERT_TRUE.
    bool StartCampaign() { return testing::CreateDefaultCampaign(*Controller.GetCampaignSession()); }
    // Needs a started campaign. Callers take an id of 0 to mean that no city was founded.
    tavro::EntityId FoundCapital() { return testing::FoundCapital(*Controller.GetCampaignSession()); }

    testing::UserFolderFixture Folders;
    std::vector<std::string> Cues;
    FShellController Controller{Cues};
};

// The expected alignment and margin of one slot. Padding is written left, top, right, bottom: {0,
// 12, 14, 0} on a layer aligned right and top puts it 14 in from the right edge and 12 down.
struct FLayer {
    HorizontalAlignment Horizontal;
    VerticalAlignment Vertical;
    UiMargin Padding;
};

// The overlay from the map up to the hover hint, bottom first.
const FLayer kLayers[] = {
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // tile yields
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // supply markers
    {HorizontalAlignment::Fill, VerticalAlignment::Top, {}},                     // top bar
    {HorizontalAlignment::Left, VerticalAlignment::Fill, {16, 100, 0, 16}},      // inspector
    {HorizontalAlignment::Right, VerticalAlignment::Bottom, {0, 100, 386, 16}},  // notices
    {HorizontalAlignment::Right, VerticalAlignment::Top, {0, 200, 386, 0}},      // chronicle
    {HorizontalAlignment::Left, VerticalAlignment::Center, {2, 0, 0, 0}},        // inspector button
    {HorizontalAlignment::Right, VerticalAlignment::Center, {0, 0, 2, 0}},       // chronicle button
    {HorizontalAlignment::Left, VerticalAlignment::Bottom, {16, 0, 0, 16}},      // map panel
    {HorizontalAlignment::Right, VerticalAlignment::Bottom, {0, 0, 16, 16}},     // command card
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, UiMargin::all(8)},      // Atlas
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {16, 16, 64, 16}},      // evidence
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // city dashboard
    {HorizontalAlignment::Center, VerticalAlignment::Bottom, {290, 0, 386, 72}}, // saved orders
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // city decisions
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // match result
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // front-end pages
    {HorizontalAlignment::Left, VerticalAlignment::Top, {16, 78, 0, 0}},         // screen tabs
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // research
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // mastery card
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // introduction card
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // treasury
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // diplomacy
    {HorizontalAlignment::Fill, VerticalAlignment::Fill, {}},                    // assault planner
    {HorizontalAlignment::Right, VerticalAlignment::Top, {0, 12, 14, 0}},        // close button
    {HorizontalAlignment::Left, VerticalAlignment::Top, {18, 20, 0, 0}},         // hover hint, never placed
};

// Compares the root overlay with kLayers slot by slot, then checks that chosen slots hold the very
// widgets the shell's getters return. A layer inserted into the table shifts the fixed indices
// below, which must then be changed too. An ASSERT here leaves just this function, and the calling
// test goes on to its next shell; Name tells which shell failed.
void ExpectLayers(const STavroGameShell& Shell, bool bIntroOnTop, const char* Name) {
    const auto& Slots = Shell.GetRootOverlay()->slots();
    // The table has 26 entries, so 26 slots are expected, or 27 with the intro. The check is fatal
    // because the loop and the fixed indices would otherwise read past the end of a shorter list.
    ASSERT_EQ(Slots.size(), std::size(kLayers) + (bIntroOnTop ? 1 : 0)) << Name;
    for (std::size_t Index = 0; Index < std::size(kLayers); ++Index) {
        // Messages count layers from 1 and indices from 0, so a failure at layer 10 concerns
        // Slots[9], the command card.
        EXPECT_EQ(Slots[Index].horizontal_, kLayers[Index].Horizontal) << Name << " layer " << Index + 1;
        EXPECT_EQ(Slots[Index].vertical_, kLayers[Index].Vertical) << Name << " layer " << Index + 1;
        EXPECT_EQ(Slots[Index].padding_.get(), kLayers[Index].Padding) << Name << " layer " << Index + 1;
    }
    EXPECT_EQ(Slots[0].content_, Shell.GetTileYieldOverlay()) << Name;
    EXPECT_EQ(Slots[1].content_, Shell.GetSupplyOverlay()) << Name;
    // Where the minimap shows, the shell's picture tells.
    EXPECT_NE(Shell.GetMinimap(), nullptr) << Name;
    EXPECT_EQ(Slots[9].content_, Shell.GetCommandCardBox()) << Name;
    EXPECT_EQ(Slots[10].content_, Shell.GetAtlasWorkspaceHost()) << Name;
    ASSERT_NE(Shell.GetAtlasWorkspace(), nullptr) << Name;
    EXPECT_TRUE(Shell.HasAtlasWorkspace()) << Name;
    EXPECT_EQ(Shell.GetAtlasWorkspaceHost()->content(), Shell.GetAtlasWorkspace()) << Name;
    EXPECT_EQ(Slots[13].content_, Shell.GetSavedOrdersBanner()) << Name;
    // The mastery card stands inside a Box in its slot, as do the introduction card and the
    // diplomacy screen. The cast gives null for another widget type, and the ASSERT then stops
    // before content() is called on it.
    const auto* MasteryBox = dynamic_cast<const platform::Box*>(Slots[19].content_.get());
    ASSERT_NE(MasteryBox, nullptr) << Name;
    ASSERT_NE(Shell.GetMasteryCard(), nullptr) << Name;
    EXPECT_EQ(MasteryBox->content(), Shell.GetMasteryCard()) << Name;
    const auto* IntroductionBox = dynamic_cast<const platform::Box*>(Slots[20].content_.get());
    ASSERT_NE(IntroductionBox, nullptr) << Name;
    ASSERT_NE(Shell.GetUnitIntroductionCard(), nullptr) << Name;
    EXPECT_EQ(IntroductionBox->content(), Shell.GetUnitIntroductionCard()) << Name;
    const auto* DiplomacyBox = dynamic_cast<const platform::Box*>(Slots[22].content_.get());
    ASSERT_NE(DiplomacyBox, nullptr) << Name;
    ASSERT_NE(Shell.GetDiplomacyScreen(), nullptr) << Name;
    EXPECT_EQ(DiplomacyBox->content(), Shell.GetDiplomacyScreen()) << Name;
    ASSERT_NE(Shell.GetAssaultPlanner(), nullptr) << Name;
    // The planner is the slot's direct content, with no Box between.
    EXPECT_EQ(Slots[23].content_, Shell.GetAssaultPlanner()) << Name;
    EXPECT_EQ(Slots[24].content_, Shell.GetCloseButton()) << Name;
    // The intro comes one slot after the table's last entry, so it is drawn over the hover hint
    // too.
    if (bIntroOnTop) {
        EXPECT_EQ(Slots.back().content_, Shell.GetStudioIntro()) << Name;
    }
}

// One table has to hold for all three kinds of shell: a missing controller may leave a layer with
// nothing to show, but may not remove its slot.
TEST_F(GameShellLayoutTest, EveryLayerStandsAtItsPlaceWithAndWithoutAController) {
    ASSERT_TRUE(StartCampaign());
    ExpectLayers(*MakeShell(&Controller), false, "with a controller");
    ExpectLayers(*MakeShell(nullptr), false, "without one");
    ExpectLayers(*MakeShell(nullptr, true, true), true, "with the intro");
    auto Shell = MakeShell(&Controller);
    EXPECT_EQ(Shell->GetAtlasIndex(), Controller.GetAtlas());
    EXPECT_EQ(Shell->GetCloseButton()->tag(), "TavroCloseButton");
    EXPECT_EQ(Shell->ProgressBarStyle.background.tint, TavroUiTheme::Night);
    EXPECT_EQ(Shell->ProgressBarStyle.background.cornerRadius, 3);
    EXPECT_EQ(Shell->ProgressBarStyle.fill.tint, platform::UiColour::white());
}

// These bindings normally read the controller or its campaign, and each has to cope with a null
// owner. The paint at the end then shows that the widgets can draw themselves from the fallbacks
// alone.
TEST_F(GameShellLayoutTest, WithoutAControllerEveryBindingAnswersItsFallback) {
    auto Shell = MakeShell(nullptr);
    for (const Visibility Shown :
         {Shell->GetModalOverlayVisibility(), Shell->GetSavedOrdersBannerVisibility(),
          Shell->GetAtlasWorkspaceVisibility(), Shell->GetResearchScreenVisibility(),
          Shell->GetMasteryCardVisibility(), Shell->GetUnitIntroductionVisibility(),
          Shell->GetTreasuryScreenVisibility(), Shell->GetDiplomacyScreenVisibility(),
          Shell->GetHoverHintVisibility()}) {
        EXPECT_EQ(Shown, Visibility::Collapsed);
    }
    EXPECT_EQ(StatusLineText(Shell->GetOwnerController()), "");
    EXPECT_EQ(SavedOrdersBannerText(Shell->GetOwnerController()), "");
    EXPECT_EQ(MatchOutcomeLabel(HolderOf(Shell->GetOwnerController())), "");
    // Not every fallback is empty: the research status counts as shown, and the revision below is
    // 1, not 0.
    EXPECT_TRUE(ShouldShowResearchStatus(Shell->GetOwnerController()));
    EXPECT_EQ(GameplayRevision(Shell->GetOwnerController()), 1);
    EXPECT_EQ(PlayerCivilizationAttribute(Shell->GetOwnerController()), 0);
    EXPECT_EQ(Shell->GetAtlasIndex(), nullptr);
    EXPECT_FALSE(Shell->HasInspectedCity());
    EXPECT_FALSE(Shell->IsCityDashboardOpen());
    // With no controller there is nothing to change, yet each request is still reported as
    // handled. The calls run in the order listed, on the same shell.
    for (const bool bHandled :
         {Shell->OnCloseButtonClicked().isHandled(), Shell->ToggleTreasury().isHandled(),
          Shell->ToggleDiplomacy().isHandled(), Shell->ToggleResearchScreen().isHandled(),
          Shell->StepRetreatThreshold(5).isHandled(), Shell->DiscardSavedOrders().isHandled(),
          Shell->ResumeSavedOrders().isHandled(), Shell->ShowEvidencePanel().isHandled()}) {
        EXPECT_TRUE(bHandled);
    }
    // Only the HUD's fallbacks show: the game's name on the top bar and the two panels' sentences.
    PaintFixture Fixture(Shell, {1280, 720});
    std::vector<std::string> Shown;
    for (const platform::TextShape& Text : testing::shapesOf<platform::TextShape>(Fixture.paint())) {
        Shown.push_back(Text.text);
    }
    for (const char* Expected : {"TAVRO SAGA", "No tile selected.", "No events.", "Replay unavailable."}) {
        EXPECT_NE(std::find(Shown.begin(), Shown.end(), Expected), Shown.end()) << Expected;
    }
    EXPECT_EQ(std::find(Shown.begin(), Shown.end(), "×"), Shown.end()) << "no close button";
}

// BuildLayout replaces the widgets but has to carry over what the shell remembers. The
// introduction card is the exception: the rebuild clears the controller's flag for it.
TEST_F(GameShellLayoutTest, ARebuildKeepsTheShellsStateAndClosesTheIntroductionCard) {
    ASSERT_TRUE(StartCampaign());
    const tavro::EntityId Capital = FoundCapital();
    ASSERT_NE(Capital, 0u);
    auto Shell = MakeShell(&Controller, false, true);
    // The intro holds the map's input while it plays.
    Shell->GetStudioIntro()->Finish();
    // The flag is set before the toggle so that the menu has a caravan to open for. The ASSERT
    // confirms that it opened, or the check after the rebuild would prove nothing.
    Controller.bSupplyCaravanSelected = true;
    Shell->ToggleSupplyCaravanMenu();
    ASSERT_TRUE(Shell->IsSupplyRouteMenuOpen());
    Shell->SelectCity(Capital);
    Shell->SetInspectedCity(Capital);
    Shell->SetRetreatStepperShown(true);
    // The reset clears the selected and the inspected city, so both are set a second time below.
    // The supply menu and the retreat stepper are set once, before it, and are therefore shown to
    // survive the reset as well as the rebuild.
    Shell->ResetForCampaign();
    Shell->SelectCity(Capital);
    Shell->SetInspectedCity(Capital);
    // Set after the reset, which would clear it too, so that the false value checked below is the
    // work of BuildLayout.
    Controller.bIntroductionCardOpen = true;
    const auto OldTree = Shell->GetRootOverlay();
    const auto OldCard = Shell->GetCommandCardBox();

    // Dark mode is shared static state. It is on for the rebuild alone and switched off before the
    // checks, so it does not carry over into later tests.
    TavroUiTheme::SetDarkMode(true, false);
    Shell->BuildLayout();
    TavroUiTheme::SetDarkMode(false, false);

    EXPECT_NE(Shell->GetRootOverlay(), OldTree);
    EXPECT_NE(Shell->GetCommandCardBox(), OldCard);
    EXPECT_EQ(Shell->GetSelectedCity(), Capital);
    EXPECT_EQ(Shell->GetInspectedCity(), Capital);
    EXPECT_TRUE(Shell->IsCityDashboardOpen());
    EXPECT_TRUE(Shell->IsRetreatStepperShown());
    EXPECT_TRUE(Shell->IsSupplyRouteMenuOpen());
    EXPECT_TRUE(Shell->IsCampaignRunning());
    EXPECT_FALSE(Shell->IsMenuVisible());
    EXPECT_FALSE(Controller.bIntroductionCardOpen);
    // Finish ends the playing of the intro but does not take it out: the rebuilt tree still has it
    // as the last slot.
    EXPECT_EQ(Shell->GetRootOverlay()->slots().back().content_, Shell->GetStudioIntro());
}

// With the menu visible, the button depends on a running campaign to return to; with the menu
// hidden, on an open screen. So the treasury open under a menu with no campaign gives a collapsed
// button, and a click leaves both as they were.
TEST_F(GameShellLayoutTest, TheCloseButtonReturnsFromTheMenuOrClosesTheScreen) {
    ASSERT_TRUE(StartCampaign());
    // The first three flags are the starting state, Expected is the button's visibility, and the
    // last two are the state after one click.
    struct Case {
        const char* Name;
        bool bCampaignRunning;
        bool bMenuVisible;
        bool bTreasuryOpen;
        Visibility Expected;
        bool bMenuAfterClick;
        bool bTreasuryAfterClick;
    };
    const Case Cases[] = {
        {"game menu over a campaign", true, true, false, Visibility::Visible, false, false},
        {"title menu without a campaign", false, true, false, Visibility::Collapsed, true, false},
        {"treasury with the menu hidden", true, false, true, Visibility::Visible, false, false},
        {"treasury under the menu", false, true, true, Visibility::Collapsed, true, true},
        {"nothing open", true, false, false, Visibility::Collapsed, false, false},
    };
    for (const Case& C : Cases) {
        // The shell is new for each case but the controller is shared, so its treasury flag is
        // written for every row and nothing carries over.
        auto Shell = MakeShell(&Controller, C.bMenuVisible);
        if (C.bCampaignRunning) {
            // Marks the campaign as running and leaves the menu as MakeShell was told to show it.
            Shell->ResetForCampaign();
        }
        Controller.bTreasuryOpen = C.bTreasuryOpen;
        EXPECT_EQ(Shell->GetModalOverlayVisibility(), C.Expected) << C.Name;
        PaintFixture Fixture(Shell, {1280, 720});
        const auto Texts = testing::shapesOf<platform::TextShape>(Fixture.paint());
        // The cross is looked for among the painted texts, which proves that the visibility
        // reaches the drawing and not just the getter.
        const bool bCrossShown = std::any_of(
            Texts.begin(), Texts.end(), [](const platform::TextShape& Text) { return Text.text == "×"; });
        EXPECT_EQ(bCrossShown, C.Expected == Visibility::Visible) << C.Name;
        // This direct call also runs in the rows where the button is hidden; there it must be
        // handled and change nothing.
        EXPECT_TRUE(Shell->OnCloseButtonClicked().isHandled()) << C.Name;
        EXPECT_EQ(Shell->IsMenuVisible(), C.bMenuAfterClick) << C.Name;
        EXPECT_EQ(Controller.IsTreasuryOpen(), C.bTreasuryAfterClick) << C.Name;
    }
}

// Covers the path that the table of cases skips: the pointer events enter at the host and have to
// find their way to the button and its handler.
TEST_F(GameShellLayoutTest, TheCloseButtonsClickReachesTheShell) {
    ASSERT_TRUE(StartCampaign());
    auto Shell = MakeShell(&Controller, true);
    Shell->ResetForCampaign();
    PaintFixture Fixture(Shell, {1280, 720});
    Fixture.paint();
    // The button stands 14 in from the right edge and 12 down.
    Fixture.host.pointerPressed(PointerAt(1280 - 24, 24, platform::Key::MouseLeft));
    // The button's right edge lies at 1280 - 14 = 1266 and its top at 12, so the point (1256, 24)
    // is 10 and 12 inside. Press and release at one point make the click.
    Fixture.host.pointerReleased(PointerAt(1280 - 24, 24, platform::Key::MouseLeft));
    EXPECT_FALSE(Shell->IsMenuVisible());
}

TEST_F(GameShellLayoutTest, TheHoverHintShowsOneCharacterAndHidesForNone) {
    ASSERT_TRUE(StartCampaign());
    auto Shell = MakeShell(&Controller);
    PaintFixture Fixture(Shell, {1280, 720});
    Shell->ShowHoverHint("x", {400, 300}, {1280, 720});
    // Paints anew on each call, so the count reflects the shell's state at that moment.
    auto CountHints = [&Fixture] {
        const auto Texts = testing::shapesOf<platform::TextShape>(Fixture.paint());
        return std::count_if(Texts.begin(), Texts.end(),
                             [](const platform::TextShape& Text) { return Text.text == "x"; });
    };
    EXPECT_EQ(CountHints(), 1);
    EXPECT_EQ(Shell->GetHoverHintVisibility(), Visibility::HitTestInvisible);
    // The cursor plus 18 right and 20 down: (400, 300) becomes (418, 320).
    EXPECT_EQ(Shell->GetHoverHintOffset(), (UiMargin{418, 320, 0, 0}));

    // Rescaled to a larger window: the hint keeps its place relative to the map.
    Fixture.host.setViewportSize({2560, 1440});
    Fixture.paint();
    // The cursor point doubles with the window to (800, 600), while the distance of 18 and 20
    // stays the same. Scaling the finished offset would give (836, 640) instead.
    EXPECT_EQ(Shell->GetHoverHintOffset(), (UiMargin{818, 620, 0, 0}));

    Shell->ShowHoverHint("", {400, 300}, {1280, 720});
    EXPECT_EQ(CountHints(), 0);
    Shell->ShowHoverHint("x", {400, 300}, {1280, 720});
    Shell->HideHoverHint();
    EXPECT_EQ(Shell->GetHoverHintVisibility(), Visibility::Collapsed);
}

// Once a card shows, the hint's left edge moves from 818 to 1280 - 684 = 596. The height stays at
// 500 + 20 = 520, as the hint gives way sideways only.
TEST_F(GameShellLayoutTest, TheHoverHintStepsLeftOfAVisibleCommandCardAndHidesOverIt) {
    ASSERT_TRUE(StartCampaign());
    auto Shell = MakeShell(&Controller);
    PaintFixture Fixture(Shell, {1280, 720});
    Shell->ShowHoverHint("x", {800, 500}, {1280, 720});
    Fixture.paint();
    EXPECT_EQ(Shell->GetHoverHintOffset(), (UiMargin{818, 520, 0, 0})) << "no card yet";

    // The settlers' card at the bottom right.
    Controller.SelectParty(Controller.GetCampaignSession()->GetFirstSettlerPartyId(), false);
    Fixture.paint();
    EXPECT_EQ(Shell->GetHoverHintOffset(), (UiMargin{1280 - 684, 520, 0, 0}));

    // The point (1180, 620) lies over the card, where the hint collapses. Moving back onto the map
    // brings it out again without another ShowHoverHint.
    Fixture.host.pointerMoved(PointerAt(1280 - 100, 720 - 100));
    EXPECT_EQ(Shell->GetHoverHintVisibility(), Visibility::Collapsed);
    Fixture.host.pointerMoved(PointerAt(300, 300));
    EXPECT_EQ(Shell->GetHoverHintVisibility(), Visibility::HitTestInvisible);
    // The hint never takes the map's clicks.
    Fixture.paint();
    const auto Path = Fixture.host.hitTest({600, 560});
    EXPECT_TRUE(std::none_of(Path.begin(), Path.end(), [&](const auto& Entry) {
        return Entry.widget == Shell->GetHoverHintTextBlock();
    }));
}

// Stored bytes alone do not bring out the banner; they have to decode. This is checked with the
// menu hidden and with it visible, so neither state may show it.
TEST_F(GameShellLayoutTest, TheSavedOrdersBannerStaysHiddenForBytesThatDoNotDecode) {
    ASSERT_TRUE(StartCampaign());
    auto Shell = MakeShell(&Controller);
    Controller.PausedSavePayload = {1, 2, 3};
    EXPECT_EQ(Shell->GetSavedOrdersBannerVisibility(), Visibility::Collapsed);
    Shell->SetMenuVisible(true);
    EXPECT_EQ(Shell->GetSavedOrdersBannerVisibility(), Visibility::Collapsed);
    // Discarding works on bytes that do not decode, too. It empties the payload and leaves its
    // message in StatusText, where the status line picks it up.
    EXPECT_TRUE(Shell->DiscardSavedOrders().isHandled());
    EXPECT_TRUE(Controller.PausedSavePayload.empty());
    EXPECT_EQ(Controller.StatusText, "Saved orders discarded. All units remain under manual control.");
    EXPECT_EQ(StatusLineText(Shell->GetOwnerController()), Controller.StatusText);
}

} // namespace
} // namespace tavro::saga
