/*
 * Checks the posture, retreat, founding, settlement and war orders a player gives through the
 * controller, above all when they are refused. Some tests show the controller a snapshot made by
 * hand, others use the campaign their fixture starts with. A refusal is recognised by what stays
 * the same: the session's revision, its status text, the cues and the number of map refreshes in
 * the journal. Those values therefore have to be read just before the order is given.
 */
#include "OrdersFixture.h"

#include <gtest/gtest.h>

namespace tavro::saga::testing {
namespace {

// Counts only lines that begin with "map refresh". A full refresh also writes a plain "refresh"
// line, which is left out so that one refresh counts once.
std::size_t RefreshCount(const Journal& Log) {
    return static_cast<std::size_t>(std::count_if(
        Log.begin(), Log.end(), [](const std::string& Line) { return Line.starts_with("map refresh"); }));
}

TEST(PostureOrders, ASpentUnitNeitherFortifiesNorRests) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    PresentationSnapshot Snapshot = SmallMap();
    PresentationUnit Unit = OwnUnit(4, {0, 0});
    // The unit is the player's own and can be selected, so its spent movement is what refuses both
    // orders.
    Unit.movement = 0;
    Snapshot.units = {Unit};
    ShowSnapshot(Controller, Snapshot);
    ClearSelection(Controller);
    Controller.SelectUnit(4, false);
    // Read after the selection, which may refresh the map itself, so only the two orders could
    // raise the count.
    const std::size_t Refreshes = RefreshCount(Play.Log);
    Controller.FortifyUnit();
    Controller.RestUnit();
    EXPECT_FALSE(Controller.SelectedUnitHasMovementLeft());
    EXPECT_TRUE(Play.Cues.empty());
    EXPECT_EQ(RefreshCount(Play.Log), Refreshes);
}

TEST(PostureOrders, TheRetreatLineNamesItsStateAndOnlyABlockedOneSaysWhy) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    PresentationSnapshot Snapshot = SmallMap();
    Snapshot.units = {OwnUnit(4, {0, 0})};
    struct FCase {
        std::uint8_t Status;
        const char* Line;
    };
    const FCase Cases[] = {
        {0, "RETREAT PLANNED · (1, -1) · at 40 HP"},
        {1, "RETREAT BLOCKED · (1, -1) · at 40 HP · route, capacity or remaining movement prevented escape"},
        {2, "RETREATED · (1, -1) · at 40 HP"},
    };
    for (const FCase& Case : Cases) {
        // The retreat order goes into the campaign record's UnitDetails and not into the
        // snapshot's unit, and DescribeRetreatPlan takes its hex, threshold and status from there.
        ShowSnapshot(Controller, Snapshot, [&](FTavroCampaignState& Record) {
            tavro::UnitDetails Details;
            Details.unit = 4;
            Details.retreatRules = 1;
            Details.hasRetreatOrder = 1;
            Details.retreatOrder.destination = {1, -1};
            Details.retreatOrder.threshold = 40;
            Details.retreatOrder.status = Case.Status;
            Record.UnitDetails = {Details};
        });
        Controller.SelectedUnit = 4;
        EXPECT_EQ(Controller.DescribeRetreatPlan(), Case.Line);
    }
    // Unit 4 still carries the order with status 2 from the last case. Once planning begins, the
    // line asks for a new fallback instead of reporting that order.
    EXPECT_TRUE(Controller.BeginRetreatPlanning());
    EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::Move);
    Controller.RetreatThresholdHp = 0;
    EXPECT_EQ(Controller.DescribeRetreatPlan(), "RETREAT: choose fallback · triggers at 1 HP or less")
        << "the threshold stays within what the rules accept";
    // The field keeps whatever is assigned to it and the limit is applied on reading: 0 is
    // reported as 1 and 500 as 99.
    Controller.RetreatThresholdHp = 500;
    EXPECT_EQ(Controller.GetRetreatThresholdHp(), 99u);
}

TEST(SettlementOrders, FoundingWaitsWhileAWonMatchIsUnacknowledged) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    PresentationSnapshot Snapshot = SmallMap();
    Snapshot.explorers = {Party(6, {0, 0})};
    Snapshot.matchOutcome = 1;
    ShowSnapshot(Controller, Snapshot);
    ClearSelection(Controller);
    Controller.SelectedParty = 6;
    EXPECT_EQ(Controller.DescribeFoundSettlement(), "The skirmish has ended.");
    EXPECT_FALSE(Controller.CanFoundSettlementHere());
    // The revision moves when a command is accepted, so an equal value afterwards shows that
    // nothing was founded.
    const std::uint64_t Revision = Controller.GetCampaignSession()->GetRevision();
    Controller.FoundSettlement();
    EXPECT_EQ(Controller.GetCampaignSession()->GetRevision(), Revision);
    EXPECT_FALSE(Logged(Play.Cues, "city_founded"));

    // Even without a selected party the ended match is the reason given, so that check comes
    // before the one for settlers. With a snapshot of a match still open, the missing party is
    // named instead.
    Controller.SelectedParty = 0;
    EXPECT_EQ(Controller.DescribeFoundSettlement(), "The skirmish has ended.");
    ShowSnapshot(Controller, SmallMap());
    EXPECT_EQ(Controller.DescribeFoundSettlement(), "You need a settler party to found a settlement.");
}

TEST(SettlementOrders, FoundingNeedsOneOfThePlayersSettlerParties) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    // The player does have settlers, so the refusals below come from the selection alone.
    ASSERT_TRUE(Holder.HasSettlerParty());
    // Copied beforehand because an order refused by the holder could leave a text of its own
    // there.
    const std::string Status = Holder.GetStatusText();
    const std::uint64_t Revision = Holder.GetRevision();
    // 0 means that no party is selected, and 999 is an id that belongs to none of the player's
    // parties.
    for (const tavro::EntityId Party : {tavro::EntityId{0}, tavro::EntityId{999}}) {
        Controller.SelectedParty = Party;
        Controller.FoundSettlement();
        EXPECT_EQ(Holder.GetRevision(), Revision) << Party;
        EXPECT_EQ(Holder.GetStatusText(), Status) << "refused without submitting";
    }
    EXPECT_FALSE(Logged(Play.Cues, "city_founded"));
}

TEST(SettlementOrders, FocusAndProcurementWaitWhileTheIntroductionCardShows) {
    FScriptedCampaign Game;
    FOrdersController& Controller = Game.Controller;
    const std::uint64_t Revision = Game.Holder.GetRevision();
    // The card blocks orders through this one flag; nothing else about the scripted campaign
    // changes between the refused and the accepted call.
    Controller.bIntroductionCardOpen = true;
    EXPECT_FALSE(Controller.ChangeSettlementFocus(test::kCapital, 2));
    EXPECT_FALSE(Controller.CanProcureProject(test::kCapital));
    EXPECT_FALSE(Controller.ProcureProject(test::kCapital));
    EXPECT_EQ(Game.Holder.GetRevision(), Revision);
    Controller.bIntroductionCardOpen = false;
    // The same focus change now succeeds, which shows that the card was the only thing in its way.
    EXPECT_TRUE(Controller.ChangeSettlementFocus(test::kCapital, 2)) << Game.Holder.GetStatusText();
    EXPECT_NE(Game.Holder.GetRevision(), Revision);
}

TEST(DiplomacyOrders, ARefusedDeclarationRefreshesWithoutASound) {
    FOrdersWorld Play;
    FOrdersController& Controller = *Play.Controller;
    // The start: the peoples have not met, so war cannot be declared.
    const std::uint64_t Revision = Controller.GetCampaignSession()->GetRevision();
    const std::size_t Refreshes = RefreshCount(Play.Log);
    Controller.DeclareWar();
    EXPECT_EQ(Controller.GetCampaignSession()->GetRevision(), Revision);
    // Exactly one refresh, unlike the refused posture orders, which leave the map alone.
    EXPECT_EQ(RefreshCount(Play.Log), Refreshes + 1);
    EXPECT_FALSE(Logged(Play.Cues, "war_declared"));
    // Peace cannot be offered from this start either, as no war was declared.
    EXPECT_FALSE(Controller.OfferPeace());
}

} // namespace
} // namespace tavro::saga::testing
