/*
 * Plays movement, exploration, group and attack orders through the controller and checks what the
 * campaign, the status texts, the cues and the recorded map marks say afterwards. Most tests bring
 * a scripted campaign to a fixed turn, select a unit, issue an order and read the result. Two
 * helpers search the presentation's tiles: one finds a destination of suitable cost, the other
 * works out by brute force the target auto-explore should choose. Selection comes before orders
 * because the controller acts on the selected unit, and state is decoded again after orders that
 * change it.
 */
#include "OrdersFixture.h"

#include <gtest/gtest.h>

#include <optional>

// The orders played through the controller on the real campaign, with the recording map and shell.

namespace tavro::saga::testing {
namespace {

constexpr tavro::HexCoord RivalBesideCapital{3, -8};

// A known land tile the unit's route reaches at a cost within the bounds, nearest first.
std::optional<tavro::HexCoord> KnownDestination(FTavroCampaignSession& Holder, tavro::EntityId Unit,
                                                std::uint32_t LeastCost, std::uint32_t MostCost) {
    // Each preview is kept in the holder, so its cost is read straight after the call and the
    // preview is cleared at the end. With bounds 5 to 12, a tile costing 4 is dropped, and one
    // costing 8 at distance 3 beats one costing 5 at distance 4. On equal distance the earlier
    // tile stays. Returns nothing if no tile fits.
    const tavro::HexCoord From = FindUnit(Holder, Unit)->location;
    std::optional<tavro::HexCoord> Best;
    std::uint32_t BestDistance = 0;
    for (const PresentationTile& Tile : Holder.GetPresentation().tiles) {
        if (Tile.terrainClass != 17 || Holder.GetTileKnowledge(Tile.hex) < 2 ||
            !Holder.PreviewUnitMove(Unit, Tile.hex)) {
            continue;
        }
        const std::uint32_t Cost = Holder.GetUnitMovePreview().RouteCost;
        const std::uint32_t Distance = tavro::hexDistance(From, Tile.hex);
        if (Cost >= LeastCost && Cost <= MostCost && (!Best || Distance < BestDistance)) {
            Best = Tile.hex;
            BestDistance = Distance;
        }
    }
    Holder.ClearUnitMovePreview();
    return Best;
}

// What the whole search over every frontier tile chooses, by the rule's own order.
std::optional<tavro::HexCoord> FullSearchWinner(FTavroCampaignSession& Holder, tavro::EntityId Unit) {
    // Tries every candidate tile, so it is slow but easy to reason about, which makes it a
    // yardstick for the controller's quicker search.
    const tavro::HexCoord From = FindUnit(Holder, Unit)->location;
    std::optional<std::tuple<std::uint32_t, std::int32_t, std::int32_t, std::int32_t>> Best;
    std::optional<tavro::HexCoord> Winner;
    const std::vector<tavro::HexCoord> Foreign = Holder.GetForeignOccupiedHexes();
    for (const PresentationTile& Tile : Holder.GetPresentation().tiles) {
        if (Tile.terrainClass != 17 || Tile.hex == From || Holder.GetTileKnowledge(Tile.hex) < 2 ||
            std::find(Foreign.begin(), Foreign.end(), Tile.hex) != Foreign.end()) {
            continue;
        }
        // Counts neighbours still at knowledge 1 within 14 hexes of the origin. Tiles beyond that
        // radius do not count, so the edge of the map does not look like a frontier.
        std::int32_t Unknown = 0;
        for (const tavro::HexCoord Next : tavro::hexNeighbours(Tile.hex)) {
            Unknown += tavro::hexDistance(Next, {}) <= 14u && Holder.GetTileKnowledge(Next) == 1 ? 1 : 0;
        }
        // Drops tiles with nothing left to discover, tiles without a route, and routes that
        // contain no real step.
        if (Unknown == 0 || !Holder.PreviewUnitMove(Unit, Tile.hex) ||
            Holder.GetUnitMovePreview().RouteHexes.size() < 2 || Holder.GetUnitMovePreview().RouteCost == 0) {
            continue;
        }
        // Smallest key wins: lowest cost, then most unknown neighbours, which is why the count is
        // negated, then lowest q and r. At cost 4, three unknown neighbours give (4, -3) and beat
        // two with (4, -2); a tile at cost 3 beats both.
        const auto Key =
            std::make_tuple(Holder.GetUnitMovePreview().RouteCost, -Unknown, Tile.hex.q, Tile.hex.r);
        if (!Best || Key < *Best) {
            Best = Key;
            Winner = Tile.hex;
        }
    }
    return Winner;
}

TEST(OrdersPlay, AJourneyStepsAtOnceAndEveryTurnUntilItArrives) {
    FScriptedCampaign Game;
    Game.EndTurnsUntil(3);
    FOrdersController& Controller = Game.Controller;
    // The lower bound keeps the journey from ending in its first step, since the test expects an
    // order that continues next turn.
    const std::optional<tavro::HexCoord> Destination =
        KnownDestination(Game.Holder, test::kFirstWarband, 5, 12);
    ASSERT_TRUE(Destination);

    Controller.SelectUnit(test::kFirstWarband, false);
    Controller.BeginMoveTargeting();
    Controller.UpdateTargetPreview(*Destination);
    EXPECT_FALSE(Controller.GetRoutePreviewText().empty());
    Controller.IssueOrderAtHex(*Destination);
    ExpectStateDecodes(Game.Holder);
    EXPECT_TRUE(Logged(Game.Play.Cues, "order_move_land"));
    EXPECT_EQ(Controller.OrderStatusText, "Moving to (" + std::to_string(Destination->q) + ", " +
                                              std::to_string(Destination->r) + "); continues next turn.");
    // The first step is taken when the order is given, before any turn ends.
    EXPECT_NE(FindUnit(Game.Holder, test::kFirstWarband)->location, test::kCapitalHex);
    EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::None);

    // Stops once the order is gone and allows four turns at most; the checks below then tell an
    // arrival from a journey that ran out of turns.
    for (int Turn = 0; Turn < 4 && Controller.StandingOrders.contains(test::kFirstWarband); ++Turn) {
        Game.EndTurnThroughController();
        ExpectStateDecodes(Game.Holder);
    }
    EXPECT_FALSE(Controller.StandingOrders.contains(test::kFirstWarband));
    EXPECT_EQ(Controller.OrderStatusText, "Destination reached.");
    EXPECT_EQ(FindUnit(Game.Holder, test::kFirstWarband)->location, *Destination);
}

TEST(OrdersPlay, AJourneyIntoTheUnknownGoesAsFarAsTheMapIsKnown) {
    FScriptedCampaign Game;
    Game.EndTurnsUntil(3);
    FOrdersController& Controller = Game.Controller;
    std::optional<tavro::HexCoord> Unknown;
    for (const PresentationTile& Tile : Game.Holder.GetPresentation().tiles) {
        const std::uint32_t Distance = tavro::hexDistance(test::kCapitalHex, Tile.hex);
        // The order of the conditions matters: the estimate fills the move preview that the last
        // condition reads. That one makes sure the known part of the route leads out of the
        // capital, so there is a step to take.
        if (Game.Holder.GetTileKnowledge(Tile.hex) == 1 && Distance >= 6 && Distance <= 8 &&
            Game.Holder.EstimateUnitRoute(test::kFirstWarband, Tile.hex) &&
            Controller.FurthestKnownReachableStep(Game.Holder.GetUnitMovePreview()) != test::kCapitalHex) {
            Unknown = Tile.hex;
            break;
        }
    }
    ASSERT_TRUE(Unknown);
    Controller.SelectUnit(test::kFirstWarband, false);
    Controller.IssueOrderAtHex(*Unknown);
    // at() throws if no order was stored. The expected text borrows the order's own estimate, so
    // the test does not fix a number of turns.
    const FTavroStandingOrder& Order = Controller.StandingOrders.at(test::kFirstWarband);
    EXPECT_FALSE(Order.JourneyTurnsText.empty());
    EXPECT_EQ(Controller.OrderStatusText, "Moving toward unexplored (" + std::to_string(Unknown->q) + ", " +
                                              std::to_string(Unknown->r) + "); estimate " +
                                              Order.JourneyTurnsText + ".");
    ExpectStateDecodes(Game.Holder);
}

TEST(OrdersPlay, AutoExploreSeeksTheSameFrontierAsTheWholeSearch) {
    FScriptedCampaign Game;
    Game.EndTurnsUntil(3);
    FOrdersController& Controller = Game.Controller;
    Controller.SelectUnit(test::kFirstWarband, false);
    // A journey and a status text are planted first, so that their removal by auto-explore can be
    // seen.
    Controller.StandingOrders[test::kFirstWarband] = {2, {0, 0}, ""};
    Controller.OrderStatusText = "Standing order set.";

    FTavroMovePreview Route;
    const tavro::HexCoord Start = FindUnit(Game.Holder, test::kFirstWarband)->location;
    // Worked out before auto-explore is switched on, because that moves the unit and changes what
    // is known.
    const std::optional<tavro::HexCoord> FirstWinner = FullSearchWinner(Game.Holder, test::kFirstWarband);
    ASSERT_TRUE(FirstWinner);
    ASSERT_TRUE(Controller.FindExploreTarget(test::kFirstWarband, Start, Route));
    EXPECT_EQ(Route.Destination, *FirstWinner);

    Controller.ToggleAutoExplore();
    ExpectStateDecodes(Game.Holder);
    EXPECT_FALSE(Controller.StandingOrders.contains(test::kFirstWarband));
    EXPECT_EQ(Controller.OrderStatusText, "") << "the journey ends without a word";
    EXPECT_NE(FindUnit(Game.Holder, test::kFirstWarband)->location, Start);
    Controller.SelectUnit(test::kFirstWarband, false);
    Controller.ToggleAutoExplore();
    EXPECT_FALSE(Controller.IsAutoExploring(test::kFirstWarband));
    EXPECT_EQ(Controller.ExplorationStatusText, "Auto-explore stopped.");

    // Wherever the unit stands on later turns, the quick search and the whole one agree.
    Controller.ToggleAutoExplore();
    for (int Turn = 0; Turn < 4 && Controller.IsAutoExploring(test::kFirstWarband); ++Turn) {
        Game.EndTurnsUntil(Game.Holder.GetTurn() + 1);
        const tavro::HexCoord Here = FindUnit(Game.Holder, test::kFirstWarband)->location;
        const std::optional<tavro::HexCoord> Expected = FullSearchWinner(Game.Holder, test::kFirstWarband);
        // Also covers the end of exploration: when the whole search finds nothing, the quick one
        // must report nothing too.
        ASSERT_EQ(Controller.FindExploreTarget(test::kFirstWarband, Here, Route), Expected.has_value());
        if (Expected) {
            EXPECT_EQ(Route.Destination, *Expected) << "turn " << Turn;
        }
        // Steps only after the comparison, so both searches start from the same hex and the same
        // knowledge.
        Controller.StepAutoExplore(test::kFirstWarband);
        ExpectStateDecodes(Game.Holder);
    }
}

TEST(OrdersPlay, ALinkedPairWaitsForItsSpentMemberThenSetsOutTogether) {
    FScriptedCampaign Game;
    Game.EndTurnsUntil(3);
    Game.TrainAnotherWarband();
    Game.EndTurnsUntil(6);
    FOrdersController& Controller = Game.Controller;
    constexpr tavro::EntityId Second = 12;
    ASSERT_EQ(FindUnit(Game.Holder, Second)->location, test::kCapitalHex);

    Controller.SelectUnit(test::kFirstWarband, false);
    Controller.LinkUnitsOnSelectedTile();
    EXPECT_EQ(Controller.GroupStatusText, "Linked: 2 units move and attack as one.");
    Controller.SelectUnit(Second, false);
    // Fortifying uses up the second unit's movement while its partner can still move, which sets
    // up the wait below. A single cue shows the order was given once, not once per member.
    Controller.FortifyUnit();
    ExpectStateDecodes(Game.Holder);
    EXPECT_EQ(FindUnit(Game.Holder, Second)->movement, 0u);
    EXPECT_EQ(std::count(Game.Play.Cues.begin(), Game.Play.Cues.end(), "order_fortify"), 1);

    const std::optional<tavro::HexCoord> Destination =
        KnownDestination(Game.Holder, test::kFirstWarband, 5, 16);
    ASSERT_TRUE(Destination);
    Controller.SelectUnit(test::kFirstWarband, false);
    Controller.IssueOrderAtHex(*Destination);
    // One spent member holds back the whole group: the first Warband stays in the capital and the
    // order is stored for the second as well.
    EXPECT_EQ(
        Controller.OrderStatusText,
        "Group waiting for next turn: Warband 12 has no movement left. They set out together next turn.");
    EXPECT_EQ(FindUnit(Game.Holder, test::kFirstWarband)->location, test::kCapitalHex);
    EXPECT_TRUE(Controller.StandingOrders.contains(Second));

    // Next turn the group moves once, through its smallest member, and both arrive on one tile.
    Game.EndTurnsUntil(7);
    // Cleared so that the count below covers this advance alone. One standing orders mark means
    // the pair moved as a group; a step for each member would leave two.
    Game.Play.Map->Marks.clear();
    Controller.AdvanceStandingOrders();
    ExpectStateDecodes(Game.Holder);
    EXPECT_EQ(std::count_if(Game.Play.Map->Marks.begin(), Game.Play.Map->Marks.end(),
                            [](const std::string& Mark) { return Mark.starts_with("map standing orders"); }),
              1);
    const tavro::HexCoord Reached = FindUnit(Game.Holder, test::kFirstWarband)->location;
    EXPECT_NE(Reached, test::kCapitalHex);
    EXPECT_EQ(FindUnit(Game.Holder, Second)->location, Reached);
    EXPECT_EQ(Controller.OrderStatusText, "Group of 2 moving to (" + std::to_string(Destination->q) + ", " +
                                              std::to_string(Destination->r) + "); continues next turn.");
}

TEST(OrdersPlay, AtWarTheWarbandStrikesTheRivalBesideTheCapital) {
    FScriptedCampaign Game;
    Game.EndTurnsUntil(test::kRivalDeclaresOnTurn + 2);
    FOrdersController& Controller = Game.Controller;
    ASSERT_TRUE(Game.Holder.IsAtWar());

    Controller.SelectUnit(test::kFirstWarband, false);
    EXPECT_EQ(Controller.GetAttackButtonLabel(), "ATTACK [X]");
    Controller.BeginAttackTargeting();
    ASSERT_EQ(Controller.TargetingMode, ETavroTargetingMode::Attack);
    // The preview is updated before the strike so that the forecast text, the damage badge and the
    // highlighted hexes can be checked while targeting is still on.
    Controller.UpdateTargetPreview(RivalBesideCapital);
    EXPECT_EQ(Controller.RoutePreviewText, Game.Holder.GetAttackPreview().Text + " · 1 ready");
    EXPECT_TRUE(Logged(Game.Play.Map->Marks, "map badge '-30' shown"));
    EXPECT_EQ(Game.Play.Map->ImpactRings.size(), 1u) << "one hostile hex in reach";

    // A strike out of reach still goes to the campaign, which refuses it.
    const std::uint64_t Before = Game.Holder.GetRevision();
    Controller.IssueOrderAtHex({1, -6});
    EXPECT_TRUE(Logged(Game.Play.Cues, "ui_error"));
    EXPECT_EQ(Game.Holder.GetRevision(), Before);
    EXPECT_NE(Game.Holder.GetStatusText().find("rejected"), std::string::npos) << Game.Holder.GetStatusText();

    Controller.IssueOrderAtHex(RivalBesideCapital);
    ExpectStateDecodes(Game.Holder);
    EXPECT_TRUE(Logged(Game.Play.Cues, "order_attack"));
    // A unit at 100 that takes the 30 forecast by the badge is left with 70.
    EXPECT_EQ(FindUnit(Game.Holder, 9)->health, 70u);
    EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::None);

    // Spent by the strike, the Warband cannot fortify: nothing is submitted, nothing sounds.
    Controller.SelectUnit(test::kFirstWarband, false);
    const std::uint64_t AfterStrike = Game.Holder.GetRevision();
    Controller.FortifyUnit();
    EXPECT_EQ(Game.Holder.GetRevision(), AfterStrike);
    EXPECT_FALSE(Logged(Game.Play.Cues, "order_fortify"));
}

// Two Warbands in the capital on turn 69 with Persia's Warband 11 beside it.
struct FPairAtWar : FScriptedCampaign {
    // This id follows from the script's order of events; training at another time could give the
    // new Warband a different one.
    static constexpr tavro::EntityId Second = 23;
    // The second Warband must be trained and standing in the capital before linking, because
    // linking gathers the units on the selected tile. The selection made here stays in force when
    // a test begins.
    FPairAtWar() {
        EndTurnsUntil(test::kRivalDeclaresOnTurn + 2);
        TrainAnotherWarband();
        EndTurnsUntil(69);
        Controller.SelectUnit(test::kFirstWarband, false);
        Controller.LinkUnitsOnSelectedTile();
    }
};

TEST(OrdersPlay, ALinkedPairStrikesTogether) {
    FPairAtWar Game;
    // Confirms the pair before the strike, so a wrong id or a failed link shows here and not as a
    // puzzling combat result.
    ASSERT_EQ(Game.Controller.GetGroupMembers(test::kFirstWarband),
              (std::vector<tavro::EntityId>{test::kFirstWarband, FPairAtWar::Second}));
    Game.Controller.IssueOrderAtHex(RivalBesideCapital);
    ExpectStateDecodes(Game.Holder);
    EXPECT_EQ(Game.Controller.GroupStatusText, "The group struck together: 2 units.");
    // Movement at zero for both shows that each member took part, beyond what the group text
    // claims.
    EXPECT_EQ(FindUnit(Game.Holder, test::kFirstWarband)->movement, 0u);
    EXPECT_EQ(FindUnit(Game.Holder, FPairAtWar::Second)->movement, 0u);
}

TEST(OrdersPlay, AGroupWithOneStrikerFallsBackToItsSingleAttack) {
    FPairAtWar Game;
    // Resting the second member leaves one unit able to strike, so the joint attack has no pair to
    // work with.
    Game.Controller.SelectUnit(FPairAtWar::Second, false);
    Game.Controller.RestUnit();
    EXPECT_TRUE(Logged(Game.Play.Cues, "order_fortify")) << "resting sounds as fortifying does";
    Game.Controller.SelectUnit(test::kFirstWarband, false);
    Game.Controller.IssueOrderAtHex(RivalBesideCapital);
    ExpectStateDecodes(Game.Holder);
    // Still the text from linking: a joint strike would have replaced it, so this tells the single
    // attack from a group one.
    EXPECT_EQ(Game.Controller.GroupStatusText, "Linked: 2 units move and attack as one.");
    EXPECT_TRUE(Logged(Game.Play.Cues, "order_attack"));
    EXPECT_EQ(FindUnit(Game.Holder, test::kFirstWarband)->movement, 0u);
}

TEST(OrdersPlay, FoundingEndsThePartysJourneyAndInspectsTheNewCity) {
    // Starts from a plain world, not the scripted campaign, because the settler party has to be
    // there still.
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    const tavro::EntityId Party = Holder.GetFirstSettlerPartyId();
    Controller.SelectParty(Party, false);
    // Parties use kind 1 here where units use kind 2. The order is planted directly so that its
    // removal by founding can be seen.
    Controller.StandingOrders[Party] = {1, {0, 0}, ""};
    ASSERT_TRUE(Controller.CanFoundSettlementHere());
    Controller.FoundSettlement();
    ExpectStateDecodes(Holder);
    EXPECT_FALSE(Controller.StandingOrders.contains(Party));
    // Zero means no party is selected; the party is let go and the shell is asked to show the new
    // city.
    EXPECT_EQ(Controller.SelectedParty, 0u);
    EXPECT_TRUE(Logged(Play.Cues, "city_founded"));
    EXPECT_TRUE(Logged(Play.Log, "shell inspect city " + std::to_string(test::kCapital)));
}

} // namespace
} // namespace tavro::saga::testing
