#include "OrdersFixture.h"

#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Geometry/MapViewAxes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavro::saga::testing {
namespace {

// A running campaign showing these units on the small map, nothing selected.
void ShowUnits(FOrdersController& Controller, std::vector<PresentationUnit> Units,
               std::vector<tavro::UnitDetails> Details = {}, bool bAtWar = false) {
    PresentationSnapshot Snapshot = SmallMap();
    Snapshot.units = std::move(Units);
    ShowSnapshot(Controller, Snapshot, [&](FTavroCampaignState& Record) {
        Record.UnitDetails = Details;
        Record.AtWar = bAtWar ? 1 : 0;
    });
    ClearSelection(Controller);
}

PresentationUnit Spent(PresentationUnit Unit, std::uint8_t Posture = 0) {
    Unit.movement = 0;
    Unit.posture = Posture;
    return Unit;
}

tavro::UnitDetails ActionRules(tavro::EntityId Unit) {
    tavro::UnitDetails Details;
    Details.unit = Unit;
    Details.actionRules = 1;
    Details.attacksLeft = 1;
    Details.canAttack = 1;
    return Details;
}

TEST(UnitOrders, AUnitThatAttackedMayPlanARouteButASpentFortifiedOneMayNot) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    ShowUnits(Controller, {Spent(OwnUnit(4, {0, 0})), Spent(OwnUnit(5, {1, 0}), 2)});

    Controller.SelectUnit(4, false);
    Controller.BeginMoveTargeting();
    EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::Move);
    EXPECT_EQ(Controller.DescribeMoveOrder(), "Movement is spent. Attacks use all remaining movement; plan a "
                                              "route now and it will begin next turn.");

    Controller.SelectUnit(5, false);
    Controller.BeginMoveTargeting();
    EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::None);
    EXPECT_FALSE(Controller.CanMoveSelectedUnit());
}

TEST(UnitOrders, TheAttackButtonNamesTheWayTheUnitStrikesAndWhyItCannot) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    tavro::UnitDetails Empty = ActionRules(7);
    Empty.usesAmmunition = 1;
    Empty.ammunition = 0;
    Empty.mustDeploy = 1;
    tavro::UnitDetails Deploying = ActionRules(8);
    Deploying.mustDeploy = 1;
    tavro::UnitDetails Struck = ActionRules(9);
    Struck.attacksLeft = 0;
    ShowUnits(Controller,
              {OwnUnit(1, {0, 0}, 1), OwnUnit(2, {0, 0}, 2), OwnUnit(3, {1, 0}, 10), OwnUnit(6, {1, 0}, 4),
               OwnUnit(7, {0, 1}, 10), OwnUnit(8, {0, 1}, 10), OwnUnit(9, {-1, 0}, 1), RivalUnit(30, {2, 0})},
              {ActionRules(1), ActionRules(2), ActionRules(3), ActionRules(6), Empty, Deploying, Struck});
    struct FCase {
        tavro::EntityId Unit;
        ETavroAttackAvailability Availability;
        const char* Label;
    };
    const FCase Cases[] = {
        {1, ETavroAttackAvailability::Available, "ATTACK [X]"},
        {2, ETavroAttackAvailability::Available, "SHOOT [X]"},
        {3, ETavroAttackAvailability::Available, "BOMBARD [X]"},
        {6, ETavroAttackAvailability::Available, "BOMBARD [X]"},
        {7, ETavroAttackAvailability::OutOfAmmunition, "OUT OF AMMO"},
        {8, ETavroAttackAvailability::MustDeploy, "DEPLOYING"},
        {9, ETavroAttackAvailability::AttackSpent, "ATTACK SPENT"},
        {30, ETavroAttackAvailability::NotOwnUnit, "ATTACK [X]"},
    };
    for (const FCase& Case : Cases) {
        Controller.SelectedUnit = Case.Unit;
        EXPECT_EQ(Controller.GetAttackAvailability(), Case.Availability) << Case.Unit;
        EXPECT_EQ(Controller.GetAttackButtonLabel(), Case.Label) << Case.Unit;
    }
    Controller.SelectedUnit = 7;
    EXPECT_EQ(Controller.DescribeAttack(),
              "Out of ammunition. If movement remains, Rest to reload; otherwise wait "
              "for movement to return, then Rest.");
    Controller.SelectedUnit = 0;
    EXPECT_EQ(Controller.DescribeAttack(), "Select one of your units to attack.");
}

TEST(UnitOrders, TheTargetCursorStepsAlongTheViewAndStaysWhereNoTileLies) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    ShowUnits(Controller, {OwnUnit(4, {3, -3})});
    Controller.SelectUnit(4, false);
    Controller.BeginMoveTargeting();

    // (3, -3) is a corner of the radius-3 map: of its neighbours only (2, -3), (2, -2) and (3, -2) are tiles.
    Controller.StepTargetCursor(0, -1);
    EXPECT_TRUE(Controller.TargetCursorActive);
    const tavro::HexCoord FirstStep = Controller.TargetCursorHex;
    EXPECT_NE(FirstStep, (tavro::HexCoord{3, -3}));
    EXPECT_LE(tavro::hexDistance(FirstStep, {}), 3u);
    // Right along the view from the corner still finds the best of the tiles there.
    Controller.TargetCursorHex = {3, -3};
    Controller.StepTargetCursor(1, 0);
    EXPECT_LE(tavro::hexDistance(Controller.TargetCursorHex, {}), 3u);
    const platform::Vector3 Camera = Play.Pawn->GetCameraLocation();
    const MapPlaneVector Centre = HexCentreOnPlane(Controller.TargetCursorHex);
    EXPECT_NEAR(Camera.x, Centre.x, 1e-6);
    EXPECT_NEAR(Camera.y, Centre.y, 1e-6);

    // The right arrow follows the view's right axis, as the camera's pan does.
    const platform::Vector3 Right = GetMapRightAxis();
    tavro::HexCoord Rightmost;
    double Best = -2.0;
    for (const tavro::HexCoord Offset : HexNeighbourOffsets) {
        const MapPlaneVector Step = HexCentreOnPlane(Offset);
        const double Product = (Step.x * Right.x + Step.y * Right.y) / std::hypot(Step.x, Step.y);
        if (Product > Best) {
            Best = Product;
            Rightmost = Offset;
        }
    }
    Controller.TargetCursorHex = {0, 0};
    Controller.StepTargetCursor(1, 0);
    EXPECT_EQ(Controller.TargetCursorHex, Rightmost);

    // A map of one tile has no neighbour to step to.
    PresentationSnapshot Lone = SmallMap();
    Lone.mapRadius = 0;
    Lone.tiles = MapTiles(0);
    Lone.units = {OwnUnit(4, {0, 0})};
    ShowSnapshot(Controller, Lone);
    Controller.TargetCursorHex = {0, 0};
    for (const auto& [X, Y] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        Controller.StepTargetCursor(X, Y);
        EXPECT_EQ(Controller.TargetCursorHex, (tavro::HexCoord{0, 0}));
    }
}

TEST(UnitOrders, TheFollowUpTakesTheNextUnitNeedingOrdersAndWraps) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    ShowUnits(Controller, {OwnUnit(7, {0, 0}), Spent(OwnUnit(12, {1, 0})), OwnUnit(15, {0, 1}),
                           Spent(OwnUnit(20, {-1, 0}))});
    Controller.AdvanceSelectionAfterOrder(12);
    EXPECT_EQ(Controller.SelectedUnit, 15u);
    Controller.AdvanceSelectionAfterOrder(20);
    EXPECT_EQ(Controller.SelectedUnit, 7u);

    // A unit that can still act keeps the selection; while the map animates the choice waits.
    Controller.AdvanceSelectionAfterOrder(15);
    EXPECT_EQ(Controller.SelectedUnit, 7u);
    Play.Map->bAnimating = true;
    Controller.AdvanceSelectionAfterOrder(12);
    EXPECT_EQ(Controller.PendingFollowUp, 12u);
    EXPECT_EQ(Controller.SelectedUnit, 7u);
}

TEST(UnitOrders, ADraggedReleaseOrdersNothingAndAStillOneOrdersAtTheCursor) {
    FScriptedCampaign Game;
    Game.EndTurnsUntil(3);
    FOrdersController& Controller = Game.Controller;
    Controller.SelectUnit(test::kFirstWarband, false);
    const std::uint64_t Revision = Game.Holder.GetRevision();

    Game.Play.Input.mouseMove(640, 360);
    Game.Play.Frame();
    Game.Play.Input.buttonDown(platform::Key::MouseRight);
    Game.Play.Frame();
    Game.Play.Input.mouseMove(700, 420);
    Game.Play.Frame();
    Game.Play.Input.buttonUp(platform::Key::MouseRight);
    Game.Play.Frame();
    EXPECT_EQ(Game.Holder.GetRevision(), Revision) << "a drag moves the camera only";
    EXPECT_TRUE(Controller.StandingOrders.empty());
    EXPECT_EQ(Controller.OrderStatusText, "");

    Game.Play.Input.buttonDown(platform::Key::MouseRight);
    Game.Play.Frame();
    Game.Play.Input.buttonUp(platform::Key::MouseRight);
    Game.Play.Frame();
    EXPECT_NE(Controller.OrderStatusText, "") << "a still release gives the journey order at the cursor";
}

TEST(LinkedGroups, LinkingRefusesOtherTilesMixedDomainsAndAFourthFrontline) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    ShowUnits(Controller, {OwnUnit(1, {0, 0}), OwnUnit(2, {0, 0}), OwnUnit(3, {0, 0}), OwnUnit(4, {0, 0}),
                           OwnUnit(5, {0, 0}, 3), OwnUnit(6, {1, 0}), OwnUnit(8, {0, 0}, 2),
                           OwnUnit(9, {0, 0}, 7), RivalUnit(30, {0, 0})});
    struct FCase {
        tavro::EntityId A;
        tavro::EntityId B;
        bool bLinks;
        const char* Status;
    };
    const FCase Cases[] = {
        {1, 30, false, "Only your own units can be linked."},
        {1, 6, false, "Linked units must stand on the same tile."},
        {1, 5, false, "Ships and land units cannot be linked."},
        {1, 2, true, "Linked: 2 units move and attack as one."},
        {1, 3, true, "Linked: 3 units move and attack as one."},
        {1, 4, false, "A group holds at most 3 frontline and 2 support units."},
        {1, 8, true, "Linked: 4 units move and attack as one."},
        {9, 1, true, "Linked: 5 units move and attack as one."},
    };
    for (const FCase& Case : Cases) {
        EXPECT_EQ(Controller.LinkUnits(Case.A, Case.B), Case.bLinks) << Case.A << "+" << Case.B;
        EXPECT_EQ(Controller.GroupStatusText, Case.Status);
    }
    EXPECT_EQ(Controller.GetGroupMembers(3), (std::vector<tavro::EntityId>{1, 2, 3, 8, 9}));
    EXPECT_EQ(Controller.LinkedGroups.at(9), 1u) << "the key is the smallest member";
}

TEST(LinkedGroups, KLinksTheTileInIdOrderAndUnlinksALinkedUnit) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    ShowUnits(Controller,
              {OwnUnit(2, {0, 0}, 2), OwnUnit(4, {0, 0}, 2), OwnUnit(6, {0, 0}, 8), OwnUnit(9, {0, 0}, 1)});
    Controller.StandingOrders[4] = {2, {1, 1}, ""};
    Controller.SelectUnit(2, false);
    Controller.LinkUnitsOnSelectedTile();
    // A third support unit would break the limit: the Slingers stay out, the Warband joins.
    EXPECT_EQ(Controller.GetGroupMembers(2), (std::vector<tavro::EntityId>{2, 4, 9}));
    EXPECT_FALSE(Controller.LinkedGroups.contains(6));
    EXPECT_EQ(Controller.GroupStatusText, "Linked: 3 units move and attack as one.");
    EXPECT_FALSE(Controller.StandingOrders.contains(4)) << "linking ends the members' journeys";
    EXPECT_TRUE(Logged(Play.Cues, "ui_confirm"));

    Controller.SelectUnit(9, false);
    Controller.LinkUnitsOnSelectedTile();
    EXPECT_EQ(Controller.GetGroupMembers(2), (std::vector<tavro::EntityId>{2, 4}));
    EXPECT_EQ(Controller.GroupStatusText, "Unlinked from its group.");
    Controller.SelectUnit(4, false);
    Controller.LinkUnitsOnSelectedTile();
    EXPECT_TRUE(Controller.LinkedGroups.empty()) << "a pair dissolves whole";
}

TEST(LinkedGroups, SplitsAndRevalidationKeepTheFirstMembersTile) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    ShowUnits(Controller,
              {OwnUnit(3, {0, 0}), OwnUnit(7, {0, 0}), OwnUnit(12, {0, 0}, 2), OwnUnit(20, {0, 0}, 2)});
    using Ids = std::vector<tavro::EntityId>;
    struct FSplit {
        tavro::EntityId At;
        Ids First;
        Ids Second;
    };
    for (const FSplit& Split : {FSplit{7, {3, 7}, {12, 20}}, FSplit{12, {3, 7, 12}, {20}}}) {
        Controller.LinkUnitsAsGroup({3, 7, 12, 20});
        EXPECT_TRUE(Controller.UnlinkUnits(Split.At, 20));
        EXPECT_EQ(Controller.GetGroupMembers(3), Split.First) << Split.At;
        EXPECT_EQ(Controller.GetGroupMembers(20), Split.Second) << Split.At;
        EXPECT_EQ(Controller.GroupStatusText, "Unlinked.");
    }
    EXPECT_FALSE(Controller.UnlinkUnits(3, 20)) << "no longer one group";

    // 12 forced elsewhere leaves {3, 7}; 3 moved away keeps 3 first and drops the others.
    ShowUnits(Controller, {OwnUnit(3, {0, 0}), OwnUnit(7, {0, 0}), OwnUnit(12, {1, 0}, 2)});
    Controller.LinkUnitsAsGroup({3, 7, 12});
    Controller.RevalidateLinkedGroups();
    EXPECT_EQ(Controller.GetGroupMembers(3), (Ids{3, 7}));
    EXPECT_FALSE(Controller.LinkedGroups.contains(12));
    ShowUnits(Controller, {OwnUnit(3, {1, 0}), OwnUnit(7, {0, 0}), OwnUnit(12, {0, 0}, 2)});
    Controller.LinkUnitsAsGroup({3, 7, 12});
    Controller.RevalidateLinkedGroups();
    EXPECT_TRUE(Controller.LinkedGroups.empty());
}

TEST(LinkedGroups, AGroupWithASpentMemberSaysWhoItWaitsFor) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    ShowUnits(Controller, {OwnUnit(3, {0, 0}), Spent(OwnUnit(7, {0, 0}, 2))});
    Controller.LinkUnitsAsGroup({3, 7});
    Controller.SelectUnit(3, false);
    EXPECT_EQ(Controller.FindWaitingMember(3), "Archer 7");
    EXPECT_EQ(Controller.DescribeLinkedGroup(),
              "Linked group of 2: it waits for Archer 7, which has no movement left this turn.");
    EXPECT_EQ(Controller.GetSelectedGroupSize(), 2);
    Controller.TargetHexSet = true;
    Controller.TargetHex = {1, 1};
    EXPECT_EQ(
        Controller.DescribeMoveOrder(),
        "Archer 7 in this group has no movement left this turn (fortifying or attacking uses it up). Plan "
        "the route now: the group sets out together next turn.");
}

TEST(AutoExplore, WarStopsItAtTwoHexesButNotThree) {
    for (const auto& [Rival, bStops] :
         {std::pair{tavro::HexCoord{2, 0}, true}, {tavro::HexCoord{3, 0}, false}}) {
        FOrdersWorld Play;
        FOrdersController& Controller = *Play.Controller;
        ShowUnits(Controller, {OwnUnit(4, {0, 0}), RivalUnit(30, Rival)}, {}, true);
        Controller.AutoExploring.insert(4);
        EXPECT_EQ(Controller.StopAutoExploreOnEnemy(4), bStops) << Rival.q;
        EXPECT_EQ(Controller.IsAutoExploring(4), !bStops);
        if (bStops) {
            EXPECT_EQ(Controller.ExplorationStatusText,
                      "Auto-explore stopped: enemy spotted. Choose how to respond.");
            EXPECT_EQ(Controller.SelectedUnit, 4u);
        }
    }
}

TEST(AutoExplore, TheHintFollowsTheSelectionAndTheStatus) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    ShowUnits(Controller, {OwnUnit(4, {0, 0}), OwnUnit(5, {0, 0}, 3)});
    EXPECT_EQ(Controller.GetAutoExploreHint(), "Select a unit or ship to explore automatically.");
    Controller.SelectedUnit = 5;
    EXPECT_EQ(Controller.GetAutoExploreHint(),
              "Explore unknown coasts automatically along reachable water routes.");
    Controller.SelectedUnit = 4;
    Controller.AutoExploring.insert(4);
    EXPECT_EQ(Controller.GetAutoExploreHint(), "Auto-explore active; seeking the nearest unknown frontier.");
    Controller.StopAutoExplore(4, "Auto-explore stopped.");
    EXPECT_EQ(Controller.GetAutoExploreHint(), "Auto-explore stopped.");
    Controller.StopAutoExplore(4, {});
    EXPECT_EQ(Controller.ExplorationStatusText, "Auto-explore stopped.") << "an empty message keeps the line";
}

TEST(StandingOrders, CancellingSetsTheLineOnlyWhenThereIsSomethingToSay) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    ShowUnits(Controller, {OwnUnit(4, {0, 0})});
    Controller.OrderStatusText = "Standing order set.";
    Controller.CancelStandingOrder(4, {});
    EXPECT_EQ(Controller.OrderStatusText, "Standing order set.") << "no order, no message: the line stays";
    Controller.StandingOrders[4] = {2, {1, 1}, "2"};
    Controller.CancelStandingOrder(4, {});
    EXPECT_EQ(Controller.OrderStatusText, "") << "a removed order with no message clears the line";
    Controller.CancelStandingOrder(4, "Destination reached.");
    EXPECT_EQ(Controller.OrderStatusText, "Destination reached.");
}

} // namespace
} // namespace tavro::saga::testing
