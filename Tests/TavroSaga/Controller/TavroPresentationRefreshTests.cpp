/*
 * Checks what a refresh of the controller makes of a campaign record: sound cues, screens opened
 * or closed, map marks, and selection or order state that no longer fits. A test usually passes a
 * snapshot to ShowSnapshot, with an optional lambda that edits the campaign record, then clears
 * the recorded cues, log or marks and calls RefreshPresentation. The clearing comes after the
 * setup, so that whatever the setup itself recorded is not counted. Where work has to wait for an
 * animation or a closed screen, Frame is run to see when it is done. Route previews, prompt
 * pruning and order clearing are called directly.
 */
#include "SelectionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::saga::testing {
namespace {

using Cues = std::vector<std::string>;

// Compares whole lines, so a longer line with the same beginning does not count. The war test
// needs this: it looks for "shell diplomacy" and "shell diplomacy notices war" as two separate
// entries.
bool Logged(const Journal& Log, std::string_view Line) {
    return std::find(Log.begin(), Log.end(), Line) != Log.end();
}

// Sets the id alone, because the cue test tells old notices from new ones by nothing else.
FTavroCampaignNotice Notice(std::int64_t Id) {
    FTavroCampaignNotice Made;
    Made.Id = Id;
    return Made;
}

// The ids are fixed points for the tests below: city 8 belongs to the player, city 3 to the rival,
// and unit 21 is the player's. Changing one breaks the events, orders and forecasts that name it.
PresentationSnapshot TwoCities() {
    PresentationSnapshot Snapshot = SmallMap();
    Snapshot.settlements = {City(8, {-1, 0}), City(3, {2, 0}, false)};
    Snapshot.units = {OwnUnit(21, {1, 0})};
    return Snapshot;
}

TEST(PresentationRefresh, EventsCueCapturesOfAnyOwnerAndOnlyThePlayersProjects) {
    presentation_v9::PresentationSettlementCaptured Captured;
    Captured.settlement = 3;
    presentation_v9::PresentationProjectCompleted OwnProject;
    OwnProject.settlement = 8;
    presentation_v9::PresentationProjectCompleted RivalProject;
    RivalProject.settlement = 3;
    // Left at its defaults: a move gives no cue whatever it holds, so it serves to show that
    // silent events do not disturb the others.
    presentation_v9::PresentationUnitMoved Moved;
    struct FCase {
        const char* Name;
        std::vector<presentation_v9::PresentationEvent> Events;
        Cues Expected;
    };
    // The last case puts four events in and gets three cues out: the move adds nothing, and the
    // two equal captures ring twice instead of being merged.
    const std::vector<FCase> Cases = {
        {"a capture", {Captured}, {"city_captured"}},
        {"the player's project", {OwnProject}, {"building_complete"}},
        {"a rival's project", {RivalProject}, {}},
        {"a move", {Moved}, {}},
        {"in order, once each",
         {OwnProject, Moved, Captured, Captured},
         {"building_complete", "city_captured", "city_captured"}},
    };
    for (const FCase& Case : Cases) {
        // Each case gets its own world, so cues and notices handled in one case cannot affect the
        // next.
        FSelectionWorld Play;
        ShowSnapshot(*Play.Controller, TwoCities(),
                     [&](FTavroCampaignState& Record) { Record.PendingEvents = Case.Events; });
        // Showing the snapshot may already have made sounds; from here on only the refresh is
        // measured.
        Play.Cues.clear();
        Play.Controller->RefreshPresentation(false);
        EXPECT_EQ(Play.Cues, Case.Expected) << Case.Name;
    }
}

TEST(PresentationRefresh, TheFirstRefreshIsSilentAndOnlyNewNoticesRing) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    // Puts the controller back before its first refresh. That refresh takes the notices it finds
    // as seen and stays silent, so an opened campaign does not ring for old news.
    Controller.bNoticeCuesPrimed = false;
    ShowSnapshot(Controller, TwoCities(), [](FTavroCampaignState& Record) { Record.Notices = {Notice(-1)}; });
    Play.Cues.clear();
    Controller.RefreshPresentation(false);
    EXPECT_TRUE(Play.Cues.empty());
    Controller.RefreshPresentation(false);
    EXPECT_TRUE(Play.Cues.empty()) << "a notice already seen";

    // The old notice is kept beside the new one. Only id 12 has not been seen, so exactly one cue
    // is expected, not two.
    ShowSnapshot(Controller, TwoCities(), [](FTavroCampaignState& Record) {
        Record.Notices = {Notice(-1), Notice(12)};
    });
    Controller.RefreshPresentation(false);
    EXPECT_EQ(Play.Cues, (Cues{"notification"}));
}

TEST(PresentationRefresh, WarOverTheResearchScreenOpensDiplomacyAndStopsTheJourneys) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    ShowSnapshot(Controller, TwoCities(), [](FTavroCampaignState& Record) {
        // Both notices are pending at once, to show which of them gets the diplomacy screen.
        Record.WarDeclaredPending = 1;
        Record.FirstContactPending = 1;
    });
    Controller.bResearchScreenOpen = true;
    // Gives the war something to stop: one exploring unit, one standing order and a status text
    // that must not outlive them.
    Controller.AutoExploring = {21};
    Controller.StandingOrders[21] = {2, {0, 1}, "2"};
    Controller.OrderStatusText = "Journey under way.";
    Play.Cues.clear();
    Play.Log.clear();
    Controller.RefreshPresentation(false);

    EXPECT_EQ(Play.Cues, (Cues{"war_declared"}));
    EXPECT_FALSE(Controller.bResearchScreenOpen);
    EXPECT_TRUE(Controller.bDiplomacyOpen);
    EXPECT_TRUE(Controller.AutoExploring.empty());
    EXPECT_TRUE(Controller.StandingOrders.empty());
    EXPECT_EQ(Controller.OrderStatusText, "");
    EXPECT_EQ(Controller.ExplorationStatusText, "Exploration paused: the rival declared war.");
    EXPECT_TRUE(Logged(Play.Log, "shell diplomacy notices war")) << "the war wins over the first meeting";
    EXPECT_TRUE(Logged(Play.Log, "shell diplomacy"));
    // The refresh has already consumed the notice, so asking again gives false. A notice left
    // pending would open diplomacy again on a later refresh.
    EXPECT_EQ(Controller.GetCampaignSession()->ConsumeWarDeclaredNotice(), false) << "the notice is spent";
}

TEST(PresentationRefresh, AFirstMeetingOpensDiplomacyAndADecidedMatchSpendsTheNoticesUnseen) {
    // Outcome 0 is a match still in play and 1 a decided one; the expectations below are written
    // as Outcome == 0 so both runs share them.
    for (const std::uint8_t Outcome : {0, 1}) {
        FSelectionWorld Play;
        FSelectionController& Controller = *Play.Controller;
        PresentationSnapshot Snapshot = TwoCities();
        Snapshot.matchOutcome = Outcome;
        ShowSnapshot(Controller, Snapshot,
                     [](FTavroCampaignState& Record) { Record.FirstContactPending = 1; });
        Controller.AutoExploring = {21};
        Play.Log.clear();
        Controller.RefreshPresentation(false);
        EXPECT_EQ(Controller.bDiplomacyOpen, Outcome == 0);
        EXPECT_EQ(Logged(Play.Log, "shell diplomacy notices first contact"), Outcome == 0);
        EXPECT_EQ(Controller.AutoExploring.size(), 1u) << "only a war stops exploration";
        // Holds for both outcomes. In the decided match nothing was opened, yet the notice is used
        // up and cannot turn up later.
        EXPECT_FALSE(Controller.GetCampaignSession()->ConsumeFirstContactNotice());
    }
}

TEST(PresentationRefresh, AMasteredArtWaitsForTheAtlasToClose) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    ShowSnapshot(Controller, TwoCities(), [](FTavroCampaignState& Record) { Record.CompletedResearch = 4; });
    // The open Atlas is what holds the mastered art back; everything else is ready to show it.
    Controller.bAtlasOpen = true;
    Play.Cues.clear();
    Play.Log.clear();
    Controller.RefreshPresentation(false);
    // The art number is parked here until it can be shown. The research plan does not wait with
    // it: it advances in the same refresh.
    EXPECT_EQ(Controller.PendingMasteredArt, 4);
    EXPECT_TRUE(Logged(Play.Log, "research plan advances"));
    EXPECT_FALSE(Logged(Play.Log, "shell mastered art 4"));
    // A frame tries the parked art again, and must leave it parked while the Atlas is still open.
    Play.Frame();
    EXPECT_EQ(Controller.PendingMasteredArt, 4) << "still waiting behind the Atlas";

    Controller.bAtlasOpen = false;
    Play.Frame();
    // Zero means that no art is waiting, so later frames do not show the same one again.
    EXPECT_EQ(Controller.PendingMasteredArt, 0);
    EXPECT_TRUE(Logged(Play.Log, "shell mastered art 4"));
    EXPECT_TRUE(Controller.bResearchScreenOpen);
    EXPECT_TRUE(Controller.bResearchPromptShown);
    // The cues were cleared before the refresh, so this covers the refresh and both frames: the
    // sound is heard once over the whole wait.
    EXPECT_EQ(Play.Cues, (Cues{"research_complete"}));
}

TEST(PresentationRefresh, TheJourneyBadgeCountsTheTurnsOfTheRoute) {
    struct FCase {
        const char* Name;
        std::uint32_t Left;
        std::uint8_t DestinationVisibility;
        std::uint8_t Estimate;
        std::size_t Hexes;
        std::string Badge;
    };
    // Each step costs 2. With 2 movement left the first step fits this turn and the second needs
    // the next turn's 3, so the badge reads 2; with 5 left both fit and it reads 1. For an unknown
    // destination the badge still has its text but is not shown, unless the preview is an
    // estimate.
    const std::vector<FCase> Cases = {
        {"two turns", 2, 2, 0, 3, "map badge '2' shown"},
        {"this turn", 5, 2, 0, 3, "map badge '1' shown"},
        {"a known but unseen destination", 5, 1, 0, 3, "map badge '1' shown"},
        {"an unknown destination", 5, 0, 0, 3, "map badge '1'"},
        {"an estimate to an unknown destination", 5, 0, 1, 3, "map badge '1' shown"},
        {"no route", 5, 2, 0, 1, "map badge '' shown"},
    };
    for (const FCase& Case : Cases) {
        FSelectionWorld Play;
        PresentationSnapshot Snapshot = TwoCities();
        const tavro::HexCoord Destination{3, 0};
        FindPresentedTileForTest(Snapshot, Destination).visibility = Case.DestinationVisibility;
        ShowSnapshot(*Play.Controller, Snapshot);
        FTavroMovePreview Preview;
        Preview.Destination = Destination;
        // The route counts the starting hex, so there is one step cost fewer than hexes: 3 hexes
        // give 2 costs, and a single hex gives none and an empty badge. Hexes must be at least 1,
        // or the unsigned subtraction wraps round.
        Preview.RouteHexes.assign(Case.Hexes, Destination);
        Preview.StepCosts.assign(Case.Hexes - 1, 2);
        Preview.RouteCost = Case.Hexes > 1 ? 5 : 0;
        Preview.MovementAvailable = Case.Left;
        Preview.SecondBudget = 3;
        Preview.Estimate = Case.Estimate;
        Preview.Message = "Route: 2 steps.";
        Play.Map->Marks.clear();
        Play.Controller->ShowRoutePreview(Preview);
        EXPECT_EQ(Play.Controller->RoutePreviewText, "Route: 2 steps.") << Case.Name;
        // Must be an ASSERT, because the next line reads the last mark. The badge has to be the
        // later of the two marks.
        ASSERT_EQ(Play.Map->Marks.size(), 2u) << Case.Name;
        EXPECT_EQ(Play.Map->Marks.back(), Case.Badge) << Case.Name;
    }
}

TEST(PresentationRefresh, TheMatchEndWaitsForTheLastAnimation) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    PresentationSnapshot Snapshot = TwoCities();
    Snapshot.matchOutcome = 1;
    ShowSnapshot(Controller, Snapshot);
    // An open panel that the match end closes, so its flag shows whether the end has been handled
    // yet.
    Controller.bTreasuryOpen = true;
    Play.Map->bAnimating = true;
    Play.Log.clear();
    Controller.RefreshPresentation(false);
    // While the map animates, the refresh only notes that it is owed; the panel stays open and no
    // result is pending.
    EXPECT_TRUE(Controller.bRefreshAfterAnimation);
    EXPECT_TRUE(Controller.bTreasuryOpen);
    EXPECT_FALSE(Controller.IsMatchResultPending());
    Play.Frame();
    EXPECT_TRUE(Controller.bTreasuryOpen) << "still animating";

    Play.Map->bAnimating = false;
    // The first frame after the animation carries out the owed refresh, which clears the flag,
    // resets the shell and makes the result pending.
    Play.Frame();
    EXPECT_FALSE(Controller.bRefreshAfterAnimation);
    EXPECT_FALSE(Controller.bTreasuryOpen);
    EXPECT_TRUE(Logged(Play.Log, "shell reset"));
    EXPECT_TRUE(Controller.IsMatchResultPending());
}

TEST(PresentationRefresh, AVanishedUnitIsDroppedAndTheMapGetsTheCampaignsDetails) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    PresentationSnapshot Snapshot = TwoCities();
    // Stands on the same hex as unit 21, so the linked group still has two living members once the
    // vanished one is gone.
    Snapshot.units.push_back(OwnUnit(22, {1, 0}));
    ShowSnapshot(Controller, Snapshot, [](FTavroCampaignState& Record) {
        Record.CityNames = {{8, "Athens"}};
        Record.Player = {1, 2};
        Record.Rival = {2, 1};
        Record.RestForecasts = {tavro::RestForecast{}};
        Record.RestForecasts[0].unit = 21;
        Record.RestForecasts[0].supplyRules = 1;
        Record.RestForecasts[0].supplyStatus = 2;
    });
    ClearSelection(Controller);
    // No unit 99 is in the snapshot. The refresh must drop it and also leave attack targeting,
    // which makes no sense without a selected unit.
    Controller.SelectedUnit = 99;
    Controller.TargetingMode = ETavroTargetingMode::Attack;
    Controller.LinkedGroups = {{21, 21}, {22, 21}, {99, 21}};
    Controller.StandingOrders[21] = {2, {0, 1}, "3"};
    // Added after the order of unit 21 but listed before it in the map mark, so the mark does not
    // follow the order of insertion.
    Controller.StandingOrders[20] = {2, {-1, 1}, "1"};
    Play.Map->Marks.clear();
    Controller.RefreshPresentation(false);

    // Zero is the value for no selected unit.
    EXPECT_EQ(Controller.SelectedUnit, 0u);
    EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::None);
    EXPECT_EQ(Play.Map->Civilizations, (std::pair<std::uint8_t, std::uint8_t>{2, 1}));
    EXPECT_EQ(Play.Map->Colors.first.r, 0.72f) << "the player's colour first";
    EXPECT_EQ(Play.Map->CityNames.at(8), "Athens");
    EXPECT_EQ(Play.Map->LinkedGroups, (std::unordered_map<std::uint64_t, std::uint64_t>{{21, 21}, {22, 21}}))
        << "the vanished member leaves the group";
    EXPECT_TRUE(Logged(Play.Map->Marks, "map standing orders -1,1 '1' 0,1 '3'"));
    // Only unit 21 has a forecast, so it alone gets a marker. Its supplyStatus of 2 comes out as 1
    // in the marker, so the two numbers must not be taken for the same scale.
    EXPECT_EQ(Controller.GetSupplyMarkers(), (std::vector<FTavroUnitSupplyMarker>{{21, 1}}));
}

TEST(PresentationRefresh, TheHoverLosesItsHintWhenTheTileHasNoYieldsLeft) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    PresentationSnapshot Snapshot = TwoCities();
    ShowSnapshot(Controller, Snapshot);
    Controller.bHoverInfoShown = true;
    Controller.HoverHex = {0, 1};
    Controller.RefreshPresentation(false);
    // A visible tile with nothing to give still has a yield line, made of zeros and None. Zero
    // yields alone do not hide the hover.
    EXPECT_EQ(Controller.HoverYieldText, "Food 0 · Gold 0 · Science 0 · Resource: None · Farm: None");
    EXPECT_TRUE(Controller.bHoverInfoShown);

    // Visibility 0 takes the yields away altogether, and with them the hover and its hint.
    FindPresentedTileForTest(Snapshot, {0, 1}).visibility = 0;
    ShowSnapshot(Controller, Snapshot);
    Controller.RefreshPresentation(false);
    EXPECT_FALSE(Controller.bHoverInfoShown);
    EXPECT_EQ(Controller.HoverHintText, "");
}

TEST(PresentationRefresh, QuietedPromptsLastWhileTheCityIdlesUnderTheSameArts) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    PresentationSnapshot Snapshot = TwoCities();
    Snapshot.settlements.push_back(City(5, {0, 2}, true, 0));
    Snapshot.settlements.push_back(City(6, {0, -2}, true, 0));
    ShowSnapshot(Controller, Snapshot, [](FTavroCampaignState& Record) { Record.Research.masteredArts = 3; });
    // Each city is stored with the masteredArts value at the time it was quieted, and the campaign
    // now has 3. City 5 is idle and matches, so it stays; city 6 holds 1, so the arts have changed
    // since; city 8 matches but is not idle.
    Controller.QuietedCityPrompts = {{5, 3}, {6, 1}, {8, 3}};
    Controller.PruneQuietedCityPrompts();
    EXPECT_EQ(Controller.QuietedCityPrompts, (std::unordered_map<tavro::EntityId, std::uint64_t>{{5, 3}}));
}

TEST(PresentationRefresh, ClearingStandingOrdersSaysWhyAndRedrawsTheMarkers) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    ClearSelection(Controller);
    Controller.StandingOrders[21] = {2, {0, 1}, "3"};
    Play.Map->Marks.clear();
    Controller.ClearStandingOrders("Saved orders were replaced.");
    EXPECT_TRUE(Controller.StandingOrders.empty());
    EXPECT_EQ(Controller.OrderStatusText, "Saved orders were replaced.");
    // One mark with no orders after its name: the map is told to draw an empty list, or the old
    // markers would stay on it.
    EXPECT_EQ(Play.Map->Marks, (Journal{"map standing orders"}));
}

} // namespace
} // namespace tavro::saga::testing
