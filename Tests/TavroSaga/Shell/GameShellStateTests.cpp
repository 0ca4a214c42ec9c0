/*
 * Checks the state a hosted game shell keeps and the requests it passes on: selection, notices,
 * the retreat threshold, keys and the screens over the map. The fixture starts a campaign, founds
 * a capital and makes one shell. A test then sets the controller's public fields or edits the
 * campaign record through EditCampaign, and reads the result back from the shell. Research and
 * diplomacy data are pushed, so a Refresh call comes between the change and the check, whereas the
 * visibility getters follow the controller's flags without one.
 */
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Realm/TavroAssaultPlanner.h"
#include "TavroSaga/Realm/TavroDiplomacyScreen.h"
#include "TavroSaga/Realm/TavroRealmSessionViews.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroMasteryCard.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"
#include "TavroSaga/Units/TavroUnitIntroductionTexts.h"

#include "Rules/Arts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

// Appends each interface cue the controller plays to the test's own list, so a test can tell an
// action that sounds from one that is silent.
class FCueController : public ATavroPlayerController {
public:
    // The service refers to Cues for as long as the controller lives, so the vector has to outlive
    // the controller.
    explicit FCueController(std::vector<std::string>& Cues) : ATavroPlayerController(MakeServices(Cues)) {}

private:
    static FTavroControllerServices MakeServices(std::vector<std::string>& Cues) {
        FTavroControllerServices Services;
        Services.PlayUiCue = [&Cues](std::string_view Cue, float) { Cues.emplace_back(Cue); };
        return Services;
    }
};

// The member order matters: Shell is last and is released first, and Cues stands before Controller
// so that it is still there while the controller is destroyed.
class GameShellStateTest : public ::testing::Test {
protected:
    // ASSERT cannot be used in a constructor, so a campaign that fails to start leaves Capital at
    // 0 and the shell is made anyway. The null texture loader is set before the shell is made, so
    // it is already in force while the widgets are built.
    GameShellStateTest() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
        if (testing::CreateDefaultCampaign(Holder)) {
            Capital = testing::FoundCapital(Holder);
        }
        Shell = testing::MakeHostedShell(Controller, false);
    }
    // Takes the null loader out again, since it is set for the whole process and would otherwise
    // stay for later tests.
    ~GameShellStateTest() override { SetInterfaceTextureLoader({}); }

    // Edits the holder's campaign record in place, as a refresh would replace it.

    testing::UserFolderFixture Folders;
    std::vector<std::string> Cues;
    FCueController Controller{Cues};
    tavro::EntityId Capital = 0;
    std::shared_ptr<STavroGameShell> Shell;
};

// SelectCity accepts an id only if the campaign's snapshot lists it as the player's own. A refusal
// leaves the selection at 0, keeps the dashboard closed and plays no cue.
TEST_F(GameShellStateTest, OnlyAnOwnCityOfTheSnapshotIsSelected) {
    ASSERT_NE(Capital, 0u);
    // An id offset from the capital's own, given below to a settlement that is listed but not
    // owned.
    const tavro::EntityId Enemy = Capital + 1000;
    testing::EditCampaign(Controller, [&](FTavroCampaignState& State) {
        // The first settlement is copied by value, so the changes below leave the capital's own
        // entry alone. The list is not empty here, because the capital was founded.
        auto Foreign = State.Presentation.settlements.front();
        Foreign.id = Enemy;
        Foreign.owned = 0;
        State.Presentation.settlements.push_back(Foreign);
    });
    // Three ways to be refused: listed but foreign, not listed at all, and the id 0 that stands
    // for no city.
    for (const tavro::EntityId Refused : {Enemy, Capital + 2000, tavro::EntityId{0}}) {
        Shell->SelectCity(Refused);
        EXPECT_EQ(Shell->GetSelectedCity(), 0u) << Refused;
        EXPECT_FALSE(Shell->IsCityDashboardOpen()) << Refused;
    }
    // Checked before the accepted selection, so that the single cue counted at the end can only
    // come from that one.
    EXPECT_TRUE(Cues.empty());

    Shell->SelectCity(Capital);
    EXPECT_EQ(Shell->GetSelectedCity(), Capital);
    ASSERT_NE(Shell->FindSelectedCity(), nullptr);
    EXPECT_EQ(Shell->FindSelectedCity()->id, Capital);
    EXPECT_TRUE(Controller.IsCityDashboardOpen());
    EXPECT_EQ(Cues.size(), 1u) << "the open cue";
}

// Unlike SelectCity, SetInspectedCity takes an id without looking it up: no settlement was added
// for 77, yet it is kept. The test then fills several pieces of state and expects one
// ResetForCampaign to clear them all while it marks the campaign as running.
TEST_F(GameShellStateTest, AnyInspectedCityIsKeptUntilTheReset) {
    Shell->SetInspectedCity(77);
    EXPECT_TRUE(Shell->HasInspectedCity());
    EXPECT_TRUE(Controller.IsInspectingCity());
    EXPECT_EQ(Cues.size(), 1u);
    Shell->SelectCity(Capital);
    // A first contact makes the greeting pending, which gives the reset something to clear.
    Shell->SetDiplomacyNotices(true, false);
    Shell->ShowHoverHint("Hill", {10, 10}, {800, 600});
    Controller.bIntroductionCardOpen = true;
    Shell->ResetForCampaign();
    EXPECT_EQ(Shell->GetInspectedCity(), 0u);
    EXPECT_EQ(Shell->GetSelectedCity(), 0u);
    EXPECT_FALSE(Shell->IsRivalGreetingPending());
    EXPECT_FALSE(Shell->IsHoverHintVisible());
    EXPECT_FALSE(Controller.bIntroductionCardOpen);
    EXPECT_TRUE(Shell->IsCampaignRunning());
}

// War outranks first contact: with both given, only the declaration is pending. All rows use the
// same shell, so they also show that each call replaces the earlier notices and does not add to
// them; the last row, with neither, clears the declaration left by the row before.
TEST_F(GameShellStateTest, TheTwoAnnouncementsAreNeverBothSet) {
    struct Case {
        bool bFirstContact;
        bool bWar;
        bool bGreeting;
        bool bDeclaration;
    };
    for (const Case& C : {Case{true, false, true, false}, Case{false, true, false, true},
                          Case{true, true, false, true}, Case{false, false, false, false}}) {
        Shell->SetDiplomacyNotices(C.bFirstContact, C.bWar);
        EXPECT_EQ(Shell->IsRivalGreetingPending(), C.bGreeting) << C.bFirstContact << C.bWar;
        EXPECT_EQ(Shell->IsWarDeclarationPending(), C.bDeclaration) << C.bFirstContact << C.bWar;
    }
    Shell->SetDiplomacyNotices(false, true);
    Shell->ClearDiplomacyNotices();
    EXPECT_FALSE(Shell->IsWarDeclarationPending());
}

// The step is added and the result held between 1 and 99: 98 + 5 = 103 becomes 99, and 3 - 5 = -2
// becomes 1. The second case guards the signed arithmetic, since the threshold is unsigned: there
// 3 - 5 would wrap to 4294967294 and end at 99 instead of 1.
TEST_F(GameShellStateTest, TheRetreatStepperStaysWithinOneTo99) {
    struct Case {
        std::uint32_t Threshold;
        std::int32_t Step;
        std::uint32_t Expected;
    };
    for (const Case& C : {Case{98, 5, 99}, Case{3, -5, 1}, Case{1, -1, 1}, Case{50, 1, 51}, Case{50, -5, 45},
                          Case{99, 1, 99}}) {
        Controller.RetreatThresholdHp = C.Threshold;
        EXPECT_TRUE(Shell->StepRetreatThreshold(C.Step).isHandled());
        EXPECT_EQ(Controller.RetreatThresholdHp, C.Expected) << C.Threshold << " by " << C.Step;
    }
}

// The edits build on one another, since each changes only the fields it names and the rest of the
// record stays as the step before left it.
TEST_F(GameShellStateTest, TheResearchStatusHidesOnceTheCampaignsArtsAreMasteredOrTheMatchEnds) {
    EXPECT_TRUE(ShouldShowResearchStatus(Shell->GetOwnerController())) << "arts of the era remain";
    const std::uint64_t InScope = Controller.GetCampaignSession()->GetKnownArtMask();
    // If the campaign covered every art, the next check could not tell "all arts in scope" from
    // "all arts there are".
    ASSERT_NE(InScope, tavro::artsThrough(tavro::kLastArt)) << "an era-one campaign leaves later arts out";
    testing::EditCampaign(Controller, [&](FTavroCampaignState& State) {
        // The current art has to be cleared as well, because an art under research keeps the
        // status shown even when everything in scope is mastered.
        State.Research.currentArt = 0;
        State.Research.masteredArts = InScope;
    });
    EXPECT_FALSE(ShouldShowResearchStatus(Shell->GetOwnerController()))
        << "later arts stay unmastered but out of scope";
    testing::EditCampaign(Controller, [](FTavroCampaignState& State) { State.Research.currentArt = 2; });
    EXPECT_TRUE(ShouldShowResearchStatus(Shell->GetOwnerController())) << "an art under research";
    // The current art is still 2 from the edit above, so the status now hides because of the
    // outcome alone: the end of the match outranks running research.
    testing::EditCampaign(Controller, [](FTavroCampaignState& State) {
        State.Presentation.matchOutcome = tavro::kMatchPlayerWon;
    });
    EXPECT_FALSE(ShouldShowResearchStatus(Shell->GetOwnerController())) << "the match is over";
}

// The label is empty until the match is decided. After that it compares the winner with the
// player's polity, so an id one higher than the player's reads as a defeat.
TEST_F(GameShellStateTest, TheOutcomeLabelNamesTheWinner) {
    EXPECT_EQ(MatchOutcomeLabel(Controller.GetCampaignSession()), "");
    const tavro::EntityId Player = Controller.GetCampaignSession()->GetPlayerCivilization().Polity;
    testing::EditCampaign(Controller, [&](FTavroCampaignState& State) {
        State.Match.winningCondition = 1;
        State.Match.winner = Player;
    });
    EXPECT_EQ(MatchOutcomeLabel(Controller.GetCampaignSession()), "VICTORY");
    // The winning condition is still set from the edit above, so the changed winner alone turns
    // the label.
    testing::EditCampaign(Controller, [&](FTavroCampaignState& State) { State.Match.winner = Player + 1; });
    EXPECT_EQ(MatchOutcomeLabel(Controller.GetCampaignSession()), "DEFEAT");
}

// Counterpart to the fallbacks a shell without a controller gives: here the values come from the
// campaign. A civilization of 1 cannot be mistaken for the fallback, which is 0.
TEST_F(GameShellStateTest, TheCampaignsRevisionAndCivilizationReachTheBindings) {
    EXPECT_EQ(GameplayRevision(Shell->GetOwnerController()), kDefaultCampaignRules.gameplayRevision);
    EXPECT_EQ(PlayerCivilizationAttribute(Shell->GetOwnerController()), 1) << "the campaign's Greeks";
}

// The shell's toggles change the controller's flags, and the shell's visibility getters read those
// flags back, so one call is seen on both sides. The treasury is closed again before the research
// screen is opened.
TEST_F(GameShellStateTest, TheScreenTogglesReachTheController) {
    Shell->ToggleTreasury();
    EXPECT_TRUE(Controller.IsTreasuryOpen());
    EXPECT_EQ(Shell->GetTreasuryScreenVisibility(), platform::Visibility::Visible);
    Shell->ToggleTreasury();
    Shell->ToggleResearchScreen();
    EXPECT_TRUE(Controller.IsResearchScreenOpen());
    EXPECT_EQ(Shell->GetResearchScreenVisibility(), platform::Visibility::Visible);
    EXPECT_EQ(Shell->GetMasteryCardVisibility(), platform::Visibility::Collapsed) << "no card is showing";
}

// Showing the evidence hides the workspace without closing the Atlas: once the request is cleared,
// the workspace is visible again though nothing has set the controller's flag a second time.
TEST_F(GameShellStateTest, TheEvidencePanelReleasesTheAtlasFocusUntilTheRequestIsCleared) {
    Controller.bAtlasOpen = true;
    EXPECT_EQ(Shell->GetAtlasWorkspaceVisibility(), platform::Visibility::Visible);
    EXPECT_TRUE(Shell->ShowEvidencePanel().isHandled());
    EXPECT_TRUE(Shell->IsAtlasFocusReleased());
    EXPECT_EQ(Shell->GetAtlasWorkspaceVisibility(), platform::Visibility::Collapsed);
    Shell->ClearAtlasSearchFocusRequest();
    EXPECT_FALSE(Shell->IsAtlasFocusReleased());
    EXPECT_EQ(Shell->GetAtlasWorkspaceVisibility(), platform::Visibility::Visible);
}

// The shell does not take the focus itself. It hands the widget to the handler its host installed,
// and for ETavroShellFocus::Shell that widget is the shell.
TEST_F(GameShellStateTest, TheKeyboardGoesToTheShellThroughItsHost) {
    std::shared_ptr<platform::Widget> Focused;
    Shell->SetKeyboardFocusHandler([&](std::shared_ptr<platform::Widget> Widget) { Focused = Widget; });
    Shell->FocusKeyboard(ETavroShellFocus::Shell);
    EXPECT_EQ(Focused, Shell);
}

// RefreshTechTree copies the controller's plan into the screen's view, turning art numbers into
// the art names the screen works with. Its argument becomes the selected art, while the current
// art comes from the campaign's research state.
TEST_F(GameShellStateTest, TheResearchScreenTakesTheCampaignsResearchAndThePlan) {
    ASSERT_NE(Shell->GetTechTreeScreen(), nullptr);
    Controller.ResearchPlan = {3, 4};
    Controller.ResearchPlanStatusText = "Plan paused.";
    Shell->RefreshTechTree(4);
    const FTavroResearchView& View = Shell->GetTechTreeScreen()->GetView();
    EXPECT_EQ(View.Plan, (std::vector<std::string>{std::string(FindResearchArtByNumber(3)),
                                                   std::string(FindResearchArtByNumber(4))}));
    EXPECT_EQ(View.PlanStatus, "Plan paused.");
    EXPECT_EQ(View.SelectedArt, FindResearchArtByNumber(4));
    EXPECT_EQ(View.CurrentArt,
              FindResearchArtByNumber(Controller.GetCampaignSession()->GetResearchState().currentArt));

    // Without an owner the push does nothing.
    auto Lone = STavroGameShell::Create(STavroGameShell::FArguments().bShowMenu(false));
    // The view is there but stays empty, so a shell without a controller can take the call without
    // a check by its caller.
    Lone->RefreshTechTree(4);
    EXPECT_TRUE(Lone->GetTechTreeScreen()->GetView().Plan.empty());
}

// HandleShortcutKey returns true when the key was used up and false when it is left to others.
// PageDown goes to the research screen only if that is open and neither the Atlas nor the menu
// stands over it.
TEST_F(GameShellStateTest, TheResearchScreenTakesItsKeysOnlyWhileItIsOpenAndNothingIsOver) {
    Shell->SetMenuVisible(false);
    const platform::KeyInput PageDown{platform::Key::PageDown, platform::KeyEventType::Pressed, {}};
    EXPECT_FALSE(Shell->HandleShortcutKey(PageDown));
    Controller.bResearchScreenOpen = true;
    const std::int32_t Era = Shell->GetTechTreeScreen()->GetEraIndex();
    EXPECT_TRUE(Shell->HandleShortcutKey(PageDown));
    EXPECT_NE(Shell->GetTechTreeScreen()->GetEraIndex(), Era);
    Controller.bAtlasOpen = true;
    EXPECT_FALSE(Shell->HandleShortcutKey(PageDown));
    // Closed again before the menu is shown, so that the last refusal is due to the menu alone.
    Controller.bAtlasOpen = false;
    Shell->SetMenuVisible(true);
    EXPECT_FALSE(Shell->HandleShortcutKey(PageDown));
}

// The diplomacy screen gets its data from two places: the civilizations and the war state from the
// campaign, the greeting from the shell's own notices. The expected values are built by
// MakeDiplomacyRefresh from the same session and the same two notices.
TEST_F(GameShellStateTest, TheCouncilTakesTheCampaignAndTheShellsGreeting) {
    ASSERT_NE(Shell->GetDiplomacyScreen(), nullptr);
    const FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    Shell->SetDiplomacyNotices(true, false);
    Shell->RefreshDiplomacyScreen();
    const FTavroDiplomacyState& State = Shell->GetDiplomacyScreen()->GetState();
    EXPECT_TRUE(State.bFirstContact);
    EXPECT_FALSE(State.bRivalDeclaredWar);
    const FTavroDiplomacyRefresh Expected = MakeDiplomacyRefresh(Holder, true, false);
    EXPECT_EQ(State.PlayerCivilization, Expected.PlayerCivilization);
    EXPECT_EQ(State.RivalCivilization, Expected.RivalCivilization);
    EXPECT_EQ(State.bAtWar, Holder.IsAtWar());

    // Without an owner the push does nothing.
    auto Lone = STavroGameShell::Create(STavroGameShell::FArguments().bShowMenu(false));
    Lone->SetDiplomacyNotices(true, false);
    Lone->RefreshDiplomacyScreen();
    // The notice was set on this shell, but without an owner the refresh does not bring it to the
    // screen.
    EXPECT_FALSE(Lone->GetDiplomacyScreen()->GetState().bFirstContact);
}

// Follows one key from the shell to the screen and back: Escape answers the declaration, the
// screen asks to be closed, the controller's flag goes down and the shell's notices are cleared.
TEST_F(GameShellStateTest, TheCouncilTakesItsKeysOnlyWhileItIsOpenAndItsCloseReachesTheController) {
    Shell->SetMenuVisible(false);
    const platform::KeyInput Escape{platform::Key::Escape, platform::KeyEventType::Pressed, {}};
    EXPECT_FALSE(Shell->HandleShortcutKey(Escape)) << "the council is closed";
    // The rival's declaration shows until Escape answers it, which closes the council.
    Controller.bDiplomacyOpen = true;
    Shell->SetDiplomacyNotices(false, true);
    Shell->RefreshDiplomacyScreen();
    EXPECT_TRUE(Shell->HandleShortcutKey(Escape));
    EXPECT_FALSE(Controller.IsDiplomacyOpen()) << "the close request toggles the controller's screen";
    EXPECT_FALSE(Shell->IsWarDeclarationPending());
    EXPECT_FALSE(Shell->IsRivalGreetingPending());
    // Sets up the state in which Escape worked above once more, so the open Atlas is the only
    // difference when the key is refused.
    Controller.bDiplomacyOpen = true;
    Shell->SetDiplomacyNotices(false, true);
    Shell->RefreshDiplomacyScreen();
    Controller.bAtlasOpen = true;
    EXPECT_FALSE(Shell->HandleShortcutKey(Escape)) << "the Atlas stands over the council";
    EXPECT_TRUE(Controller.IsDiplomacyOpen());
}

// An open planner holds some keys and lets others through: Space is used up, while the letter A is
// not. It also counts as an open screen, so the modal overlay is visible.
TEST_F(GameShellStateTest, ThePlannerOpensOverTheCampaignAndTakesItsKeysWhileOpen) {
    ASSERT_NE(Shell->GetAssaultPlanner(), nullptr);
    Shell->SetMenuVisible(false);
    const platform::KeyInput Space{platform::Key::Space, platform::KeyEventType::Pressed, {}};
    const platform::KeyInput Letter{platform::Key::A, platform::KeyEventType::Pressed, {}};
    EXPECT_FALSE(Shell->IsAssaultPlannerOpen());
    EXPECT_FALSE(Shell->HandleShortcutKey(Space)) << "no planner, nothing swallowed";

    ASSERT_TRUE(Shell->OpenAssaultPlanner(*Controller.GetCampaignSession(), tavro::HexCoord{3, 3}, 0));
    EXPECT_TRUE(Shell->IsAssaultPlannerOpen());
    EXPECT_TRUE(Shell->GetAssaultPlanner()->IsOpen());
    EXPECT_TRUE(Shell->HandleShortcutKey(Space)) << "the space bar must not end the turn behind the planner";
    EXPECT_FALSE(Shell->HandleShortcutKey(Letter));
    // The same key by the other way in: the preview handler has to stop it just as
    // HandleShortcutKey does.
    EXPECT_TRUE(Shell->OnPreviewKeyDown(platform::KeyEvent{platform::Key::Space, {}, false}).isHandled())
        << "the shell's door holds the key";
    EXPECT_EQ(Shell->GetModalOverlayVisibility(), platform::Visibility::Visible);

    // Escape closes the planner and tells the shell, which leaves the controller's targeting.
    Controller.AssaultPlanning = true;
    EXPECT_TRUE(Shell->HandleAssaultPlannerKey(platform::Key::Escape, false));
    EXPECT_FALSE(Shell->IsAssaultPlannerOpen());
    EXPECT_FALSE(Controller.AssaultPlanning);
    EXPECT_FALSE(Shell->HandleAssaultPlannerKey(platform::Key::Space, false)) << "closed";

    // Opened a second time, since Escape has closed it and the reset needs an open planner to
    // close.
    ASSERT_TRUE(Shell->OpenAssaultPlanner(*Controller.GetCampaignSession(), tavro::HexCoord{3, 3}, 0));
    Shell->ResetForCampaign();
    EXPECT_FALSE(Shell->IsAssaultPlannerOpen()) << "a new campaign closes the planner";
}

// ShowMasteredArt does two things: it fills the card with the mastered art and the one under
// research, and it selects the mastered art in the tree behind it.
TEST_F(GameShellStateTest, AMasteredArtShowsOnItsCardWithTheArtNowUnderResearch) {
    ASSERT_NE(Shell->GetMasteryCard(), nullptr);
    EXPECT_FALSE(Shell->IsMasteryCardOpen());
    Controller.bResearchScreenOpen = true;
    Shell->ShowMasteredArt(2);
    ASSERT_TRUE(Shell->IsMasteryCardOpen());
    EXPECT_EQ(Shell->GetMasteryCardVisibility(), platform::Visibility::Visible);
    EXPECT_EQ(Shell->GetMasteryCard()->GetMasteredArt(), FindResearchArtByNumber(2));
    const std::uint8_t Current = Controller.GetCampaignSession()->GetResearchState().currentArt;
    // A current art of 0 means that nothing is under research, and the card then has an empty next
    // art.
    EXPECT_EQ(Shell->GetMasteryCard()->GetNextArt(), Current != 0 ? FindResearchArtByNumber(Current) : "");
    EXPECT_EQ(Shell->GetTechTreeScreen()->GetView().SelectedArt, FindResearchArtByNumber(2));
    Shell->ResetMasteryCard();
    EXPECT_FALSE(Shell->IsMasteryCardOpen());
    EXPECT_EQ(Shell->GetMasteryCardVisibility(), platform::Visibility::Collapsed);
}

// While the card shows, a key can be used up without reaching the tree: PageDown returns true, yet
// the era stays the same. Escape is passed on, and Enter closes the card.
TEST_F(GameShellStateTest, TheMasteryCardHoldsTheResearchKeysWhileItShows) {
    Shell->SetMenuVisible(false);
    Controller.bResearchScreenOpen = true;
    Shell->ShowMasteredArt(2);
    ASSERT_TRUE(Shell->IsMasteryCardOpen());
    const std::int32_t Era = Shell->GetTechTreeScreen()->GetEraIndex();
    const platform::KeyInput PageDown{platform::Key::PageDown, platform::KeyEventType::Pressed, {}};
    const platform::KeyInput Escape{platform::Key::Escape, platform::KeyEventType::Pressed, {}};
    const platform::KeyInput Enter{platform::Key::Enter, platform::KeyEventType::Pressed, {}};
    EXPECT_TRUE(Shell->HandleShortcutKey(PageDown)) << "the card keeps the key";
    EXPECT_EQ(Shell->GetTechTreeScreen()->GetEraIndex(), Era) << "the tree behind the card stays put";
    EXPECT_FALSE(Shell->HandleShortcutKey(Escape)) << "Escape is the cancel step's";
    EXPECT_TRUE(Shell->HandleShortcutKey(Enter));
    EXPECT_FALSE(Shell->IsMasteryCardOpen());
    // The closing key is remembered because a player may still be holding it down. Without that,
    // its repeats would go on to whatever lies behind the card.
    EXPECT_EQ(Shell->GetLastIntroKey(), platform::Key::Enter) << "its repeats are swallowed";
}

// Going back from the card closes two things at once: the card in the shell and the research
// screen in the controller.
TEST_F(GameShellStateTest, TheMasteryCardsWayBackClosesTheControllersResearchScreen) {
    Controller.bResearchScreenOpen = true;
    Shell->ShowMasteredArt(2);
    ASSERT_TRUE(Shell->IsMasteryCardOpen());
    Shell->GetMasteryCard()->HandleBack();
    EXPECT_FALSE(Shell->IsMasteryCardOpen());
    EXPECT_FALSE(Controller.IsResearchScreenOpen());
}

// The card is stricter than the planner: even a plain letter is used up while it is open. The same
// letter is sent before it opens, to show that the card is what holds it.
TEST_F(GameShellStateTest, TheIntroductionCardPresentsAndTakesEveryKeyWhileOpen) {
    ASSERT_NE(Shell->GetUnitIntroductionCard(), nullptr);
    Shell->SetMenuVisible(false);
    const platform::KeyInput Letter{platform::Key::Q, platform::KeyEventType::Pressed, {}};
    EXPECT_FALSE(Shell->HandleShortcutKey(Letter)) << "no card, nothing swallowed";

    // The flag belongs to the controller and the content to the card, so the test sets the one and
    // presents the other.
    Controller.bIntroductionCardOpen = true;
    FTavroUnitIntroduction Introduction;
    Introduction.Code = kSupplyCaravanUnitCode;
    // The count goes with the list below and has to match the number of ids in it.
    Introduction.IdCount = 1;
    Introduction.Ids = {77};
    Shell->PresentUnitIntroduction(Introduction, 0, true, false);
    EXPECT_TRUE(Shell->GetUnitIntroductionCard()->IsPresenting());
    EXPECT_EQ(Shell->GetUnitIntroductionCard()->GetUnitCode(), kSupplyCaravanUnitCode);
    EXPECT_EQ(Shell->GetUnitIntroductionVisibility(), platform::Visibility::Visible);
    EXPECT_TRUE(Shell->HandleShortcutKey(Letter)) << "every key stays on the card";

    Shell->StopIntroductionCardNarration();
    EXPECT_FALSE(Shell->GetUnitIntroductionCard()->IsPresenting());

    // The card's Atlas request closes it and opens the Atlas.
    Shell->PresentUnitIntroduction(Introduction, 0, true, false);
    Shell->GetUnitIntroductionCard()->OpenAtlas();
    EXPECT_FALSE(Controller.bIntroductionCardOpen);
    EXPECT_FALSE(Shell->GetUnitIntroductionCard()->IsPresenting());
    EXPECT_TRUE(Controller.IsAtlasOpen());
}

// The preview handler passes a key to the Atlas only while its workspace is really shown. Being
// open is not enough: after ShowEvidencePanel the controller still has the Atlas open, but the
// search chord is no longer handled.
TEST_F(GameShellStateTest, TheAtlasOpensAndClosesThroughTheControllerAndTakesItsPreviewKeysWhileShown) {
    ASSERT_TRUE(Shell->HasAtlasWorkspace());
    Shell->SetMenuVisible(false);
    const platform::KeyEvent Search{platform::Key::F, platform::Modifiers::ctrl(), false};
    Shell->OnPreviewKeyDown(Search);
    EXPECT_FALSE(Controller.IsAtlasOpen()) << "the Atlas is closed: the map's F hears the chord";

    Shell->ToggleAtlas();
    ASSERT_TRUE(Controller.IsAtlasOpen());
    EXPECT_EQ(Shell->GetAtlasWorkspaceVisibility(), platform::Visibility::Visible);
    EXPECT_TRUE(Shell->OnPreviewKeyDown(Search).isHandled());
    Shell->ShowEvidencePanel();
    EXPECT_FALSE(Shell->OnPreviewKeyDown(Search).isHandled()) << "the released workspace hears nothing";

    // The first toggle closes the Atlas even though its focus is released. The second opens it and
    // takes the release back, so the workspace does not come up hidden.
    Shell->ToggleAtlas();
    EXPECT_FALSE(Controller.IsAtlasOpen());
    Shell->ToggleAtlas();
    EXPECT_TRUE(Controller.IsAtlasOpen()) << "opening again takes the focus back";
    EXPECT_FALSE(Shell->IsAtlasFocusReleased());
    // Leaves the Atlas closed, so that the open state checked next is the work of
    // OpenAtlasForUnit.
    Shell->ToggleAtlas();

    EXPECT_TRUE(Shell->OpenAtlasForUnit(kSupplyCaravanUnitCode));
    EXPECT_TRUE(Controller.IsAtlasOpen()) << "a unit's page opens the Atlas";
}

} // namespace
} // namespace tavro::saga
