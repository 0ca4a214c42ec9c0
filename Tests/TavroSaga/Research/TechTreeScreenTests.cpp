/*
 * Drives the research tech tree screen headlessly and checks how it reacts to research data,
 * selection, button presses, era steps, ticks and pointer input. A test feeds a snapshot and a
 * plan into the screen, selects an art, and then reads the resulting view back through free
 * functions such as GetResearchButtonText. Requests to research, remove or reorder leave the
 * screen through delegates, which the fixture records as strings in call order. The screen's own
 * plan does not change when a delegate is called, so positions stay as the last snapshot set them.
 * Pan and zoom are read through references into the viewport, so they show later changes too.
 */
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroTechTreeBindings.h"
#include "TavroSaga/Research/TavroTechTreeLayout.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"
#include "TavroSaga/Research/TavroTechTreeViewport.h"
#include "TavroSaga/Research/TavroTechTreeWires.h"

#include "Research/ResearchViewFixture.h"
#include "Support/InterfaceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using platform::Key;

// The screen with recording delegates.
struct FScreenFixture {
    // With bBound false the three delegates stay unset, which is how the tests reach the screen's
    // unbound behaviour. The lambdas capture this, so the fixture must stay at one address while
    // its screen lives; copying or moving it would leave them writing to the old Calls.
    explicit FScreenFixture(bool bBound = true) {
        STavroTechTreeScreen::FArguments Arguments;
        Arguments.KeyHints({.Research = "Enter", .Close = "Esc"});
        if (bBound) {
            Arguments
                .OnResearch([this](const std::string& Art) {
                    Calls.push_back("research " + Art);
                    return true;
                })
                .OnRemove([this](std::int32_t At) {
                    Calls.push_back("remove " + std::to_string(At));
                    return true;
                })
                .OnReorder([this](std::int32_t From, std::int32_t To) {
                    Calls.push_back("reorder " + std::to_string(From) + " " + std::to_string(To));
                    return true;
                });
        }
        Screen = platform::makeWidget<STavroTechTreeScreen>(std::move(Arguments));
    }
    // Pushes the research state first and the plan second, as two separate calls on the screen.
    // Nothing is selected here, so tests call SelectArt afterwards when they need something other
    // than the root.
    void Snapshot(const FViewOptions& Options) {
        Screen->SetResearchSnapshot(Options.Mastered, Options.Current, Options.Progress, Options.PerTurn,
                                    Options.Rules);
        Screen->SetResearchPlan(Options.Plan, "");
    }
    std::vector<std::string> Calls;
    std::shared_ptr<STavroTechTreeScreen> Screen;
};

// The root is mastered without any snapshot having been sent. It is not a row of the art table,
// which is why one mastered id can stand beside a playable set as large as the whole table.
TEST(TechTreeScreen, AFreshScreenHasOnlyTheRootMasteredAndSelected) {
    FScreenFixture Fixture;
    const FTavroResearchView& View = Fixture.Screen->GetView();
    EXPECT_EQ(View.SelectedArt, TheHearthArtId);
    EXPECT_EQ(View.MasteredSet.size(), 1u);
    EXPECT_EQ(View.PlayableSet.size(), ArtContentTable().size());
    EXPECT_EQ(GetResearchButtonText(View), "MASTERED");
    // The caption is still computed for the root, but the button that would carry it is hidden.
    EXPECT_FALSE(IsResearchButtonShown(View));
    EXPECT_TRUE(Fixture.Screen->GetSelectionPathSet().empty());
    EXPECT_EQ(Fixture.Screen->GetArtState(TheHearthArtId), ETavroArtNodeState::Mastered);
    // An unknown id reads as Locked instead of failing, so callers need no existence check before
    // asking for a state.
    EXPECT_EQ(Fixture.Screen->GetArtState("no-such-art"), ETavroArtNodeState::Locked);
    EXPECT_EQ(Fixture.Screen->GetWires().GetWires().size(), 181u);
}

// Runs through the captions of the research button and checks that the caption, visibility,
// enabled state and click result agree for the same selection. A fresh fixture per case keeps
// recorded calls from leaking into the next one.
TEST(TechTreeScreen, ResearchButtonFollowsTheSelection) {
    // One art short of the six that open the next era, so the caption counts 1 and must switch to
    // the singular ART.
    const std::vector<std::string> FiveOfSix = {"flintknapping", "trapping", "grain-cultivation", "bowyery",
                                                "dugout-canoes"};
    struct Case {
        const char* Name;
        FViewOptions Options;
        std::string Selected;
        std::string Caption;
        bool bShown;
        bool bEnabled;
    };
    // Options are filled by position: mastered, current, progress, per turn, rules, plan. A case
    // that needs a plan therefore has to spell out the five values before it. QUEUE 3 ARTS counts
    // the selected art together with its missing prerequisites: burial-rites plus two others. With
    // flintknapping already under research, even a single available art is queued behind it and
    // not begun.
    const Case Cases[] = {
        {"a mastered art", {{"trapping"}}, "trapping", "MASTERED", true, false},
        {"a closed era, six missing", {}, "copper-working", "6 MORE ERA 1 ARTS FIRST", true, false},
        {"a closed era, one missing", {FiveOfSix}, "copper-working", "1 MORE ERA 1 ART FIRST", true, false},
        {"an available art", {}, "trapping", "BEGIN RESEARCH", true, true},
        {"two prerequisites still to learn", {}, "burial-rites", "QUEUE 3 ARTS", true, true},
        {"with another art under research",
         {{}, "flintknapping"},
         "burial-rites",
         "QUEUE 3 ARTS AFTER Flintknapping",
         true,
         true},
        {"one art after the current one",
         {{}, "flintknapping"},
         "trapping",
         "QUEUE 1 ART AFTER Flintknapping",
         true,
         true},
        {"the art under research", {{}, "trapping"}, "trapping", "UNDER RESEARCH", true, false},
        {"a planned art",
         {{}, "", 0, 5, tavro::kDefaultMatchRules, {"trapping"}},
         "trapping",
         "ALREADY IN YOUR PLAN",
         true,
         false},
        {"a preview art", {}, ArtContentTable().back().Id.data(), "6 MORE ERA 1 ARTS FIRST", false, false},
    };
    for (const Case& Each : Cases) {
        FScreenFixture Fixture;
        Fixture.Snapshot(Each.Options);
        Fixture.Screen->SelectArt(Each.Selected);
        const FTavroResearchView& View = Fixture.Screen->GetView();
        // The preview art's button is hidden, so its caption is left unchecked while visibility
        // and the enabled state still are.
        if (std::string(Each.Name) != "a preview art") {
            EXPECT_EQ(GetResearchButtonText(View), Each.Caption) << Each.Name;
        }
        EXPECT_EQ(IsResearchButtonShown(View), Each.bShown) << Each.Name;
        EXPECT_EQ(CanResearchSelected(View), Each.bEnabled) << Each.Name;
        // Clicking twice shows that the handler keeps no memory of the first press: an enabled
        // button asks twice, because no new snapshot has arrived in between, and a disabled one
        // asks not at all.
        Fixture.Screen->OnResearchClicked();
        Fixture.Screen->OnResearchClicked();
        const std::vector<std::string> Expected =
            Each.bEnabled ? std::vector<std::string>(2, "research " + Each.Selected)
                          : std::vector<std::string>{};
        EXPECT_EQ(Fixture.Calls, Expected) << Each.Name;
    }
}

// The three planned arts sit at positions 0, 1 and 2. The first cannot move earlier, the last
// cannot move later, and an art outside the plan shows no controls.
TEST(TechTreeScreen, PlanControlsMoveAndRemoveThePlannedSelection) {
    FScreenFixture Fixture;
    Fixture.Snapshot(
        {{}, "", 0, 5, tavro::kDefaultMatchRules, {"trapping", "flintknapping", "dugout-canoes"}});
    struct Case {
        const char* Selected;
        bool bShown, bEarlier, bLater;
    };
    const Case Cases[] = {
        {"trapping", true, false, true},
        {"flintknapping", true, true, true},
        {"dugout-canoes", true, true, false},
        {"bowyery", false, false, false},
    };
    for (const Case& Each : Cases) {
        Fixture.Screen->SelectArt(Each.Selected);
        EXPECT_EQ(ArePlanControlsShown(Fixture.Screen->GetView()), Each.bShown) << Each.Selected;
        EXPECT_EQ(Fixture.Screen->CanMoveSelectedInPlan(-1), Each.bEarlier) << Each.Selected;
        EXPECT_EQ(Fixture.Screen->CanMoveSelectedInPlan(+1), Each.bLater) << Each.Selected;
    }
    // The selection stays at position 1 for all three requests because the recording delegates do
    // not alter the plan: earlier gives 1 to 0, later gives 1 to 2, and the removal still names 1.
    // Trapping, at position 0, then asks to move earlier and adds no call.
    Fixture.Screen->SelectArt("flintknapping");
    Fixture.Screen->OnMoveSelectedInPlan(-1);
    Fixture.Screen->OnMoveSelectedInPlan(+1);
    Fixture.Screen->OnRemoveSelectedFromPlan();
    Fixture.Screen->SelectArt("trapping");
    Fixture.Screen->OnMoveSelectedInPlan(-1);
    EXPECT_EQ(Fixture.Calls, (std::vector<std::string>{"reorder 1 0", "reorder 1 2", "remove 1"}));
}

// Pressing the controls with no delegates bound must neither crash nor change the screen's own
// plan and selection.
TEST(TechTreeScreen, UnboundDelegatesDoNothing) {
    FScreenFixture Fixture(false);
    Fixture.Snapshot({{}, "", 0, 5, tavro::kDefaultMatchRules, {"trapping", "flintknapping"}});
    Fixture.Screen->SelectArt("dugout-canoes");
    Fixture.Screen->OnResearchClicked();
    Fixture.Screen->SelectArt("trapping");
    // Trapping is first of two and has a later neighbour, so the position alone would allow the
    // move; the missing reorder delegate is what forbids it.
    EXPECT_FALSE(Fixture.Screen->CanMoveSelectedInPlan(+1)) << "no way to reorder";
    Fixture.Screen->OnMoveSelectedInPlan(+1);
    Fixture.Screen->OnRemoveSelectedFromPlan();
    EXPECT_EQ(Fixture.Screen->GetView().Plan.size(), 2u);
    EXPECT_EQ(Fixture.Screen->GetView().SelectedArt, "trapping");
}

// Browsing treats the root as a stop before the first table row, giving the order root, table
// front to back. Stepping past either end leaves the selection where it is.
TEST(TechTreeScreen, BrowsingWalksTheCatalogAndStopsAtBothEnds) {
    const std::vector<FTavroArtContent>& Table = ArtContentTable();
    const std::string First(Table.front().Id), Second(Table[1].Id), Last(Table.back().Id);
    const std::string Root(TheHearthArtId);
    struct Case {
        std::string From;
        ETavroArtBrowse Step;
        std::string To;
    };
    using Browse = ETavroArtBrowse;
    // The last case starts from an id that is not in the catalog: stepping on from there lands on
    // the first row, the same result as stepping on from the root.
    const Case Cases[] = {
        {Root, Browse::Next, First},     {First, Browse::Next, Second},  {Second, Browse::Previous, First},
        {First, Browse::Previous, Root}, {Root, Browse::Previous, Root}, {Last, Browse::Next, Last},
        {Second, Browse::First, Root},   {Root, Browse::Last, Last},     {"no-such-art", Browse::Next, First},
    };
    for (const Case& Each : Cases) {
        FScreenFixture Fixture;
        Fixture.Screen->SelectArt(Each.From);
        Fixture.Screen->BrowseArts(Each.Step);
        EXPECT_EQ(Fixture.Screen->GetView().SelectedArt, Each.To) << Each.From;
    }
    EXPECT_EQ(FindArtContent(Last)->Era, 13) << "End selects an era 13 preview";
}

// Stepping changes the era index and pans the viewport together, with the index held between 1 and
// 13.
TEST(TechTreeScreen, EraStepsPanToTheBandsAndStopAtBothEnds) {
    FScreenFixture Fixture;
    Fixture.Screen->StepEra(-1);
    EXPECT_EQ(Fixture.Screen->GetEraIndex(), 1);
    EXPECT_EQ(Fixture.Screen->GetViewport().PanZoom().PanX(), 0);
    Fixture.Screen->StepEra(+1);
    const FTavroTechTreePanZoom& PanZoom = Fixture.Screen->GetViewport().PanZoom();
    // The band's left edge ends up 40 canvas units inside the view. The margin is subtracted
    // before scaling, so on screen it grows and shrinks with the zoom.
    EXPECT_NEAR(PanZoom.PanX(), PanZoom.Zoom() * (ArtEraBandX(2) - 40), 1e-3);
    // Twenty steps from era 2 overshoot the end by nine, so the index has to stop at 13 rather
    // than run on.
    for (int Step = 0; Step < 20; ++Step) {
        Fixture.Screen->StepEra(+1);
    }
    EXPECT_EQ(Fixture.Screen->GetEraIndex(), 13);
    EXPECT_FALSE(PanZoom.IsFitPending());
}

// All six era 1 arts are mastered here, which would otherwise open the next era, so copper-working
// being locked is the work of the campaign limit. Weaving stays available, showing that the limit
// leaves permitted arts alone.
TEST(TechTreeScreen, ACampaignLimitLocksLaterErasAndShowsInTheLegend) {
    FScreenFixture Fixture;
    EXPECT_EQ(GetLockedLegendText(Fixture.Screen->GetView()), "▦ Locked · six arts open the next era");
    Fixture.Snapshot({SixEraOneArts(), "", 0, 5, RulesWith(2, 1, 16)});
    const FTavroResearchView& View = Fixture.Screen->GetView();
    EXPECT_EQ(GetLockedLegendText(View), "▦ Locked · campaign limit: Era 1 · later eras preview only");
    Fixture.Screen->SelectArt("copper-working");
    EXPECT_FALSE(IsResearchButtonShown(View));
    EXPECT_EQ(Fixture.Screen->GetArtState("copper-working"), ETavroArtNodeState::Locked);
    EXPECT_EQ(Fixture.Screen->GetArtState("weaving"), ETavroArtNodeState::Available);
}

TEST(TechTreeScreen, SelectionBringsTheCardIntoViewAndLightsItsPath) {
    FScreenFixture Fixture;
    const std::string Last(ArtContentTable().back().Id);
    Fixture.Screen->SelectArt(Last);
    const FTavroTechTreePanZoom& PanZoom = Fixture.Screen->GetViewport().PanZoom();
    // Converts a canvas point 224 units right of the card's origin into view space by scaling and
    // then subtracting the pan. It must land 16 units short of the view's right edge, so the
    // scroll goes just far enough to show the card.
    EXPECT_NEAR(PanZoom.Zoom() * (ArtNodePosition(Last).x + 224) - PanZoom.PanX(), PanZoom.ViewWidth() - 16,
                1e-2);
    EXPECT_TRUE(Fixture.Screen->GetSelectionPathSet().contains(Last));
    const std::vector<FTavroTechTreeWire>& Wires = Fixture.Screen->GetWires().GetWires();
    EXPECT_TRUE(
        std::any_of(Wires.begin(), Wires.end(), [](const FTavroTechTreeWire& W) { return W.OnPath; }));
    // Copied by value, since PanZoom is a live reference and would otherwise be compared with
    // itself.
    const double Before = PanZoom.PanX();
    Fixture.Screen->SelectArt("no-such-art");
    EXPECT_EQ(PanZoom.PanX(), Before) << "an unknown id does not scroll";
}

// The phase stays within one cycle: 1 second gives 0.25, and 3.5 more seconds add 0.875, making
// 1.125, which wraps to 0.125.
TEST(TechTreeScreen, PulseAdvancesAQuarterPerSecondAndWraps) {
    FScreenFixture Fixture;
    Fixture.Screen->tick({}, 1.0f);
    EXPECT_FLOAT_EQ(Fixture.Screen->GetPulsePhase(), 0.25f);
    Fixture.Screen->tick({}, 3.5f);
    EXPECT_NEAR(Fixture.Screen->GetPulsePhase(), 0.125f, 1e-5);
}

TEST(TechTreeScreen, TheViewportZoomsPansAndPassesClicksToTheZoomedCards) {
    FScreenFixture Fixture;
    testing::PaintFixture Paint(Fixture.Screen, {1280, 720});
    // Tick and paint once before asking for the viewport's path, so that the geometry and the
    // fitted zoom read below belong to a laid out screen.
    Paint.host.tick(0.0f);
    Paint.paint();
    const FTavroTechTreePanZoom& PanZoom = Fixture.Screen->GetViewport().PanZoom();
    const std::vector<platform::WidgetHost::PathEntry> Path =
        Paint.host.pathTo(Fixture.Screen->GetViewport());
    ASSERT_FALSE(Path.empty());
    const platform::WidgetGeometry Geometry = Path.back().geometry;
    // Maps a canvas point to the window: scale by zoom, subtract the pan, then apply the
    // viewport's geometry. It reads zoom and pan at the moment of the call, so a point computed
    // before a zoom or swipe is stale afterwards.
    auto WindowOf = [&](platform::UiVec2 Canvas) {
        return Geometry.toWindow({static_cast<float>(Canvas.x * PanZoom.Zoom() - PanZoom.PanX()),
                                  static_cast<float>(Canvas.y * PanZoom.Zoom() - PanZoom.PanY())});
    };

    const float Fitted = PanZoom.Zoom();
    platform::UiVec2 At = WindowOf({700, 300});
    platform::PointerEvent Wheel = testing::PointerAt(At.x, At.y);
    // A wheel delta of 2 with the command modifier gives 1.16, that is 1 + 2 * 0.08. Compounding 8
    // percent twice would give 1.1664 and fail the comparison.
    Wheel.wheelDelta = 2;
    Wheel.modifiers = platform::Modifiers::cmd();
    EXPECT_TRUE(Paint.host.wheelTurned(Wheel));
    EXPECT_FLOAT_EQ(PanZoom.Zoom(), Fitted * 1.16f);
    platform::PointerEvent Swipe = testing::PointerAt(At.x, At.y);
    Swipe.gesture = platform::TouchGesture::Scroll;
    // Pan runs against the finger: a swipe of -120 raises PanX by 120, so the content moves left
    // with the gesture.
    Swipe.delta = {-120, 0};
    const double Before = PanZoom.PanX();
    EXPECT_TRUE(Paint.host.touchGestured(Swipe));
    EXPECT_NEAR(PanZoom.PanX(), Before + 120, 1e-3);
    Paint.paint();

    const platform::UiVec2 Card = ArtNodePosition("weaving");
    // Recomputed after the zoom and swipe, and after the repaint above, so the press is aimed at
    // where the card now lies.
    At = WindowOf({Card.x + 150, Card.y + 40});
    Paint.host.pointerPressed(testing::PointerAt(At.x, At.y, Key::MouseLeft));
    Paint.host.pointerReleased(testing::PointerAt(At.x, At.y, Key::MouseLeft));
    EXPECT_EQ(Fixture.Screen->GetView().SelectedArt, "weaving");
    EXPECT_TRUE(Fixture.Calls.empty()) << "a click only selects";
}

} // namespace
} // namespace tavro::saga::test
