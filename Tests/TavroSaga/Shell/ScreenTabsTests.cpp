/*
 * Checks the research, diplomacy and treasury tabs over the map: when they show, what they say and
 * how they take the pointer. Most tests draw nothing: they change the campaign record or the
 * controller's flags, read new facts from the shell with ReadScreenTabFacts, and pass them to free
 * functions that give a visibility, icon, colour or text. The facts are read again for each
 * question, so a change shows at once. The last two tests paint the shell in a 1280 by 720 host
 * first, because pointer events need a finished layout.
 */
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "Platform/UI/DrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavro::saga {
namespace {

using platform::Visibility;
using testing::PaintFixture;
using testing::PointerAt;

class ScreenTabsTest : public ::testing::Test {
protected:
    // A constructor cannot use the fatal assertions, so a campaign that fails to start leaves
    // Capital at 0, and the test that needs the city checks for that itself.
    ScreenTabsTest() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
        if (testing::CreateDefaultCampaign(Holder)) {
            Capital = testing::FoundCapital(Holder);
        }
        Shell = testing::MakeHostedShell(Controller, false);
    }
    ~ScreenTabsTest() override { SetInterfaceTextureLoader({}); }

    // A rival the core counts as met: one polity with itself.
    void MeetTheRival(bool bAtWar) {
        // Both fields are written on each call, so a later call with false ends the war but keeps
        // the contact.
        testing::EditCampaign(Controller, [bAtWar](FTavroCampaignState& Record) {
            Record.Rival.Polity = Record.Player.Polity;
            Record.AtWar = bAtWar ? 1 : 0;
        });
    }
    // The order is research, diplomacy, treasury, the same as in the two constants below; the
    // comparisons depend on it.
    std::array<Visibility, 3> Tabs() const {
        return {ResearchTabVisibility(ReadScreenTabFacts(*Shell)),
                DiplomacyTabVisibility(ReadScreenTabFacts(*Shell)),
                TreasuryTabVisibility(ReadScreenTabFacts(*Shell))};
    }

    // Declared before the controller, so the user folder is in place before the controller is
    // built and outlasts it.
    testing::UserFolderFixture Folders;
    ATavroPlayerController Controller;
    tavro::EntityId Capital = 0;
    std::shared_ptr<STavroGameShell> Shell;
};

constexpr std::array<Visibility, 3> kAllShown{Visibility::Visible, Visibility::Visible, Visibility::Visible};
// Collapsed rather than Hidden: a collapsed tab takes no room, which is why the treasury tab moves
// up beside the research tab before contact.
constexpr std::array<Visibility, 3> kAllHidden{Visibility::Collapsed, Visibility::Collapsed,
                                               Visibility::Collapsed};

// With no controller there is no campaign to read, so the facts must fall back to fixed values
// instead of failing.
TEST_F(ScreenTabsTest, WithoutAControllerTheTabsHideAndAnswerTheirDefaults) {
    auto Lone = STavroGameShell::Create(STavroGameShell::FArguments().bShowMenu(false));
    EXPECT_EQ(ResearchTabVisibility(ReadScreenTabFacts(*Lone)), Visibility::Collapsed);
    EXPECT_EQ(DiplomacyTabVisibility(ReadScreenTabFacts(*Lone)), Visibility::Collapsed);
    EXPECT_EQ(TreasuryTabVisibility(ReadScreenTabFacts(*Lone)), Visibility::Collapsed);
    // The total differs from that of a running campaign, where a later test expects "1/13".
    EXPECT_EQ(EraProgressText(ReadScreenTabFacts(*Lone)), "Era 1 · 1/37 arts");
    EXPECT_EQ(ResearchStatusText(ReadScreenTabFacts(*Lone)), "");
    EXPECT_EQ(ResearchTabIconKind(ReadScreenTabFacts(*Lone)), 14);
    EXPECT_EQ(DiplomacyTabIconKind(ReadScreenTabFacts(*Lone)), 31);
    EXPECT_EQ(DiplomacyTabSummary(ReadScreenTabFacts(*Lone)), "The world beyond");
    EXPECT_EQ(TreasuryTabSummary(ReadScreenTabFacts(*Lone)), "The counting house");
    EXPECT_EQ(TreasuryGoldText(ReadScreenTabFacts(*Lone)), "0");
    EXPECT_FLOAT_EQ(ResearchProgressWidth(ReadScreenTabFacts(*Lone)), 0);
    // The call still counts as handled, though there is no controller to open a screen.
    EXPECT_TRUE(Lone->ToggleResearchScreen().isHandled());
}

TEST_F(ScreenTabsTest, AnyScreenOverTheMapHidesAllThree) {
    ASSERT_NE(Capital, 0u);
    // Without contact the diplomacy tab would stay collapsed, and the check for all three shown
    // could not hold even with the map clear.
    MeetTheRival(false);
    ASSERT_EQ(Tabs(), kAllShown);
    struct Case {
        const char* Name;
        std::function<void()> Open;
        std::function<void()> Close;
    };
    // The cases share one shell and controller, so each Close must undo its own Open completely;
    // anything left open would fail the check after it and the cases that follow.
    const Case Cases[] = {
        {"research", [&] { Controller.bResearchScreenOpen = true; },
         [&] { Controller.bResearchScreenOpen = false; }},
        {"diplomacy", [&] { Controller.bDiplomacyOpen = true; }, [&] { Controller.bDiplomacyOpen = false; }},
        {"treasury", [&] { Controller.bTreasuryOpen = true; }, [&] { Controller.bTreasuryOpen = false; }},
        {"Atlas", [&] { Controller.bAtlasOpen = true; }, [&] { Controller.bAtlasOpen = false; }},
        {"city dashboard", [&] { Shell->SelectCity(Capital); }, [&] { Shell->CloseCityPanel(); }},
        {"city decisions", [&] { Shell->SetInspectedCity(Capital); }, [&] { Shell->ClearInspectedCity(); }},
        {"menu", [&] { Shell->SetMenuVisible(true); }, [&] { Shell->SetMenuVisible(false); }},
        {"match result",
         [&] {
             // Only the record is edited, with no call to the shell, so the tabs must notice the
             // result from the campaign itself.
             testing::EditCampaign(Controller,
                                   [](FTavroCampaignState& Record) { Record.Presentation.matchOutcome = 1; });
         },
         [&] {
             testing::EditCampaign(Controller,
                                   [](FTavroCampaignState& Record) { Record.Presentation.matchOutcome = 0; });
         }},
    };
    for (const Case& C : Cases) {
        C.Open();
        EXPECT_EQ(Tabs(), kAllHidden) << C.Name;
        C.Close();
        EXPECT_EQ(Tabs(), kAllShown) << C.Name;
    }
}

TEST_F(ScreenTabsTest, DiplomacyWaitsForContactAndShowsTheWar) {
    ASSERT_TRUE(Controller.GetCampaignSession()->IsCampaignRunning());
    // The starting point: the campaign runs, which is enough for the research tab, but the rival
    // has not been met, so the diplomacy tab stays away.
    ASSERT_FALSE(Controller.GetCampaignSession()->CanOpenDiplomacy());
    EXPECT_EQ(ResearchTabVisibility(ReadScreenTabFacts(*Shell)), Visibility::Visible);
    EXPECT_EQ(DiplomacyTabVisibility(ReadScreenTabFacts(*Shell)), Visibility::Collapsed);
    EXPECT_EQ(DiplomacyTabIconKind(ReadScreenTabFacts(*Shell)), 31);

    MeetTheRival(true);
    EXPECT_EQ(DiplomacyTabVisibility(ReadScreenTabFacts(*Shell)), Visibility::Visible);
    EXPECT_EQ(DiplomacyTabIconKind(ReadScreenTabFacts(*Shell)), 32);
    EXPECT_EQ(DiplomacyTabIconColour(ReadScreenTabFacts(*Shell)), TavroUiTheme::Crimson);
    EXPECT_EQ(DiplomacyTabSummary(ReadScreenTabFacts(*Shell)), "Persia · AT WAR");
    // Contact remains while the war ends, so the tab keeps showing and only its icon, colour and
    // words go back to peace.
    MeetTheRival(false);
    EXPECT_EQ(DiplomacyTabIconKind(ReadScreenTabFacts(*Shell)), 31);
    EXPECT_EQ(DiplomacyTabIconColour(ReadScreenTabFacts(*Shell)), TavroUiTheme::Bronze);
    EXPECT_EQ(DiplomacyTabSummary(ReadScreenTabFacts(*Shell)), "Persia · AT PEACE");
}

TEST_F(ScreenTabsTest, TheTreasuryShowsGroupedGoldAndTheResearchTabTheCampaign) {
    testing::EditCampaign(Controller, [](FTavroCampaignState& Record) {
        Record.Treasury.balance = 12345;
        Record.Research.currentArt = tavro::kGrainCultivationArt;
        Record.Research.progress = 2;
        Record.Research.researchPerTurn = 3;
    });
    // Three planned arts, which the research status must end with as "3 queued".
    Controller.ResearchPlan = {3, 4, 7};
    EXPECT_EQ(TreasuryGoldText(ReadScreenTabFacts(*Shell)), "12,345");
    // Tests only how the text begins, because the income after the plus sign depends on the
    // campaign.
    EXPECT_EQ(TreasuryTabSummary(ReadScreenTabFacts(*Shell)).rfind("12,345 gold · +", 0), 0u)
        << TreasuryTabSummary(ReadScreenTabFacts(*Shell));
    // The cost is asked of the session, not written here as a number, so the expected texts follow
    // the rules. It must be above the progress of 2 for the bar to be partly filled.
    const std::uint32_t Cost = Controller.GetCampaignSession()->GetCurrentResearchCost();
    ASSERT_GT(Cost, 2u);
    EXPECT_EQ(EraProgressText(ReadScreenTabFacts(*Shell)), "Era 1 · 1/13 arts");
    const std::string Status = ResearchStatusText(ReadScreenTabFacts(*Shell));
    EXPECT_EQ(Status.rfind("Grain Cultivation\n2/" + std::to_string(Cost) + " · ", 0), 0u) << Status;
    EXPECT_TRUE(Status.ends_with(" · 3 queued")) << Status;
    EXPECT_EQ(ResearchTabIconKind(ReadScreenTabFacts(*Shell)), 13);
    // A full bar is 30 wide and fills in proportion: at a cost of 20, a progress of 2 would give
    // 3.
    EXPECT_FLOAT_EQ(ResearchProgressWidth(ReadScreenTabFacts(*Shell)), 30.0f * 2 / static_cast<float>(Cost));
}

TEST_F(ScreenTabsTest, AClickBetweenTwoTabsReachesNoMap) {
    PaintFixture Fixture(Shell, {1280, 720});
    Fixture.paint();
    ASSERT_EQ(TreasuryTabVisibility(ReadScreenTabFacts(*Shell)), Visibility::Visible);
    // The research tab spans 16 to 68 at 78 to 130; the treasury tab starts 6 after it (no contact yet).
    const platform::PointerEvent Gap = PointerAt(71, 104, platform::Key::MouseLeft);
    // The point (71, 104) lies between the research tab's edge at 68 and the treasury tab's start
    // at 74. The strip must take the press there, yet open neither screen.
    EXPECT_TRUE(Fixture.host.pointerPressed(Gap));
    Fixture.host.pointerReleased(Gap);
    EXPECT_FALSE(Controller.IsResearchScreenOpen());
    EXPECT_FALSE(Controller.IsTreasuryOpen());
    const platform::PointerEvent Map = PointerAt(400, 400, platform::Key::MouseLeft);
    // Away from the strip the press must come back unhandled, which leaves it free for the map.
    EXPECT_FALSE(Fixture.host.pointerPressed(Map));
    Fixture.host.pointerReleased(Map);

    // A click on the research tab opens its screen.
    const platform::PointerEvent Research = PointerAt(40, 100, platform::Key::MouseLeft);
    EXPECT_TRUE(Fixture.host.pointerPressed(Research));
    Fixture.host.pointerReleased(Research);
    EXPECT_TRUE(Controller.IsResearchScreenOpen());
}

TEST_F(ScreenTabsTest, TheHoverHintStaysOffTheStrip) {
    PaintFixture Fixture(Shell, {1280, 720});
    Fixture.paint();
    // The hint is asked for at a point on the research tab, so it is the strip under the pointer
    // that keeps it collapsed, not a missing text.
    Shell->ShowHoverHint("Grassland", {40, 100}, {1280, 720});
    Fixture.host.pointerMoved(PointerAt(40, 100));
    EXPECT_EQ(Shell->GetHoverHintVisibility(), Visibility::Collapsed);
    Fixture.host.pointerMoved(PointerAt(400, 400));
    // Off the strip the same hint appears without a new call, in a state that is drawn but never
    // catches the pointer itself.
    EXPECT_EQ(Shell->GetHoverHintVisibility(), Visibility::HitTestInvisible);
}

} // namespace
} // namespace tavro::saga
