/*
 * Checks how map clicks, the cycling keys, the skip key and banner and row clicks change the
 * controller's selection, and when a unit still needs orders. The usual path is to show a snapshot
 * to a fresh controller, act on it, then read the selection fields and the log of calls. Both
 * carry over between actions, so a test clears the log where it must judge a single step. While
 * move or attack targeting is on, a click can give an order instead of selecting.
 */
#include "SelectionFixture.h"

#include "TavroSaga/Controller/Services/TavroUnitCatalogCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace tavro::saga::testing {
namespace {

bool Logged(const Journal& Log, std::string_view Line) {
    return std::find(Log.begin(), Log.end(), Line) != Log.end();
}

// Two units on one hex, a city of the player's with two units in it, a lone unit, a settler party, an
// empty hex and, at war, a rival unit.
constexpr tavro::HexCoord PairHex{1, 0};
constexpr tavro::HexCoord CityHex{-1, 0};
constexpr tavro::HexCoord LoneHex{2, -1};
constexpr tavro::HexCoord PartyHex{0, -1};
constexpr tavro::HexCoord EmptyHex{0, 1};
constexpr tavro::HexCoord RivalHex{-2, 2};
constexpr tavro::HexCoord OffMap{9, 9};

// Unit 22 is listed before 21 so that choosing the lowest id first cannot pass by following the
// list. The player's own ids are 15 for the party and 21, 22, 23, 31 and 32 for the units; the
// rival's 50 is higher than them all, and the backward cycle must skip it.
PresentationSnapshot Crowd() {
    PresentationSnapshot Snapshot = SmallMap();
    Snapshot.units = {OwnUnit(22, PairHex), OwnUnit(21, PairHex),    OwnUnit(31, CityHex),
                      OwnUnit(32, CityHex), OwnUnit(23, LoneHex, 2), RivalUnit(50, RivalHex)};
    Snapshot.explorers = {Party(15, PartyHex)};
    Snapshot.settlements = {City(8, CityHex)};
    return Snapshot;
}

// One action with the selection expected after it. Fields named Before are applied to the
// controller ahead of the action. The helpers below fill the struct by position, so a new or moved
// field must be matched in each of them.
struct FStep {
    enum class EAction { Click, Next, Previous } Action = EAction::Click;
    tavro::HexCoord Hex;
    tavro::EntityId Unit = 0;
    tavro::EntityId Party = 0;
    bool bHexSet = true;
    // Targeting, a retreat and an assault under way before the step.
    bool bTargetingBefore = false;
    // Move targeting before the step, and the order the click gives instead of selecting (empty: none).
    bool bMoveTargetingBefore = false;
    std::string Order;
    // Where the selection stays when the click orders.
    std::optional<tavro::HexCoord> SelectedHex;
};

FStep Click(tavro::HexCoord Hex, tavro::EntityId Unit, tavro::EntityId Party = 0) {
    return {FStep::EAction::Click, Hex, Unit, Party, true, false, false, "", std::nullopt};
}

// The step also turns targeting on first, so that the click has something to cancel. Unit and
// Party are what must stay selected when the hex is dropped.
FStep ClickOffTheMap(tavro::EntityId Unit, tavro::EntityId Party) {
    return {FStep::EAction::Click, OffMap, Unit, Party, false, true, false, "", std::nullopt};
}

// A press of the next or previous unit key.
FStep Cycle(FStep::EAction Action, tavro::HexCoord Hex, tavro::EntityId Unit, tavro::EntityId Party = 0) {
    return {Action, Hex, Unit, Party, true, false, false, "", std::nullopt};
}

// A click in move targeting; it orders unless it is the mover's own hex. The selection stays.
FStep ClickToMove(tavro::HexCoord Hex, tavro::HexCoord Selected, tavro::EntityId Unit, tavro::EntityId Party,
                  std::string Order) {
    // The clicked hex and the hex expected to stay selected are passed apart, since an order
    // leaves the selection on the mover.
    return {FStep::EAction::Click, Hex, Unit, Party, true, false, true, std::move(Order), Selected};
}

struct FClickCase {
    const char* Name;
    std::vector<FStep> Steps;
};

TEST(Selection, ClicksAndCyclingChooseFromTheSnapshot) {
    // Steps in a case share one controller and build on each other. At the pair's hex the clicks
    // give 21, 22 and 21 again; at the city's they give the city, 31, 32 and the city again.
    // Cycling forward from nothing gives party 15 and then unit 21, as one sequence of ids runs
    // through parties and units. Cycling back starts at 32, not at the rival's 50.
    const std::vector<FClickCase> Cases = {
        {"two units cycle low, high, low", {Click(PairHex, 21), Click(PairHex, 22), Click(PairHex, 21)}},
        {"a settlement, then each of its units, then the settlement",
         {Click(CityHex, 0), Click(CityHex, 31), Click(CityHex, 32), Click(CityHex, 0)}},
        {"an empty hex keeps the unit and moves the inspector", {Click(PairHex, 21), Click(EmptyHex, 21)}},
        {"off the map keeps the unit, drops the hex and targeting",
         {Click(PairHex, 21), ClickOffTheMap(21, 0)}},
        {"off the map keeps the party too", {Click(PartyHex, 0, 15), ClickOffTheMap(0, 15)}},
        {"in move targeting the unit's own hex selects, another orders",
         {Click(LoneHex, 23), ClickToMove(LoneHex, LoneHex, 23, 0, ""),
          ClickToMove(EmptyHex, LoneHex, 23, 0, "order at 0,1")}},
        {"in move targeting a party orders anywhere but its own hex",
         {Click(PartyHex, 0, 15), ClickToMove(PairHex, PartyHex, 0, 15, "order at 1,0")}},
        {"next from nothing picks the lowest of parties and units",
         {Cycle(FStep::EAction::Next, PartyHex, 0, 15), Cycle(FStep::EAction::Next, PairHex, 21)}},
        {"previous from nothing picks the highest",
         {Cycle(FStep::EAction::Previous, CityHex, 32), Cycle(FStep::EAction::Previous, CityHex, 31)}},
    };
    for (const FClickCase& Case : Cases) {
        FSelectionWorld Play;
        FSelectionController& Controller = *Play.Controller;
        ShowSnapshot(Controller, Crowd());
        ClearSelection(Controller);
        for (std::size_t Index = 0; Index < Case.Steps.size(); ++Index) {
            const FStep& Step = Case.Steps[Index];
            const std::string Where = std::string(Case.Name) + " #" + std::to_string(Index + 1);
            // All three are set so that one click off the map must clear each of them.
            if (Step.bTargetingBefore) {
                Controller.TargetingMode = ETavroTargetingMode::Attack;
                Controller.RetreatPlanning = Controller.AssaultPlanning = true;
            }
            if (Step.bMoveTargetingBefore) {
                Controller.TargetingMode = ETavroTargetingMode::Move;
            }
            // Lines from earlier steps, or from showing the snapshot, must not count as this
            // step's order.
            Play.Log.clear();
            switch (Step.Action) {
            case FStep::EAction::Click:
                Controller.HandleMapClick(Step.Hex);
                break;
            case FStep::EAction::Next:
                Controller.SelectNextUnit();
                break;
            case FStep::EAction::Previous:
                Controller.SelectPreviousUnit();
                break;
            }
            EXPECT_EQ(Controller.GetSelectedUnitId(), Step.Unit) << Where;
            EXPECT_EQ(Controller.GetSelectedPartyId(), Step.Party) << Where;
            EXPECT_EQ(Controller.TargetHexSet, Step.bHexSet) << Where;
            // An order leaves TargetHex on the mover; otherwise it moves to the step's own hex.
            const tavro::HexCoord Selected = Step.SelectedHex.value_or(Step.Hex);
            if (Step.bHexSet) {
                EXPECT_EQ(Controller.TargetHex, Selected) << Where;
            }
            // The city's hex selects the city under whichever of its units is selected.
            EXPECT_EQ(Controller.GetSelectedSettlement(), Step.bHexSet && Selected == CityHex ? 8u : 0u)
                << Where;
            const bool bOrdered = std::any_of(Play.Log.begin(), Play.Log.end(), [](const std::string& Line) {
                return Line.starts_with("order");
            });
            EXPECT_EQ(bOrdered, !Step.Order.empty()) << Where;
            if (!Step.Order.empty()) {
                EXPECT_TRUE(Logged(Play.Log, Step.Order)) << Where;
            }
            if (Step.bMoveTargetingBefore) {
                EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::Move)
                    << Where << ": the mover stays";
            }
            if (Step.bTargetingBefore) {
                EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::None) << Where;
                EXPECT_FALSE(Controller.RetreatPlanning || Controller.AssaultPlanning) << Where;
                EXPECT_TRUE(Logged(Play.Log, "map selection 9,9 0")) << Where;
            }
        }
    }
}

TEST(Selection, AttackTargetingOrdersOnlyOnHostileHexes) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    ShowSnapshot(Controller, Crowd(), [](FTavroCampaignState& Record) { Record.AtWar = 1; });
    ClearSelection(Controller);
    Controller.HandleMapClick(PairHex);
    Controller.TargetingMode = ETavroTargetingMode::Attack;
    Play.Log.clear();
    Controller.HandleMapClick(RivalHex);
    EXPECT_TRUE(Logged(Play.Log, "order at -2,2"));
    EXPECT_EQ(Controller.SelectedUnit, 21u);
}

TEST(Selection, ANewSelectionCuesItsKindAndLeavesTargeting) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    ShowSnapshot(Controller, Crowd());
    ClearSelection(Controller);
    Play.Cues.clear();
    Controller.HandleMapClick(LoneHex);
    Controller.HandleMapClick(PartyHex);
    // Targeting and the follow-up are planted after the party is selected, because selecting it
    // would clear them. Targeting survives the repeated click, and both fall at the next click
    // that selects something new.
    Controller.TargetingMode = ETavroTargetingMode::Attack;
    Controller.PendingFollowUp = 15;
    Controller.HandleMapClick(PartyHex); // the same party again: no cue, targeting kept
    // The list is compared whole, so a third cue from the repeated click would fail. The 2 is the
    // value given to the lone unit in Crowd, and parties cue as 0.
    EXPECT_EQ(Play.Cues, (std::vector<std::string>{"select kind 2", "select kind 0"}));
    EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::Attack);
    Controller.HandleMapClick(PairHex);
    EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::None);
    EXPECT_EQ(Controller.PendingFollowUp, 0u);
}

constexpr tavro::EntityId Id = 21;

TEST(Selection, UnitNeedsOrdersUnlessOneOfItsRulesHolds) {
    struct FCase {
        const char* Name;
        std::function<void(PresentationUnit&, FSelectionController&, FTavroCampaignState&)> Change;
        bool bNeedsOrders;
    };
    // Adds a record for the unit and returns it for the case to change. The reference points into
    // a vector, so it holds only until the next record is added, and a second call would add a
    // second record instead of finding the first.
    const auto Details = [](FTavroCampaignState& Record) -> tavro::UnitDetails& {
        Record.UnitDetails.push_back(tavro::UnitDetails{});
        Record.UnitDetails.back().unit = Id;
        return Record.UnitDetails.back();
    };
    const auto Forecast = [](FTavroCampaignState& Record) -> tavro::RestForecast& {
        Record.RestForecasts.push_back(tavro::RestForecast{});
        Record.RestForecasts.back().unit = Id;
        Record.RestForecasts.back().supplyRules = 1;
        return Record.RestForecasts.back();
    };
    // Rest (posture 1) excuses a unit from orders only while it does some good. At 70 health, or
    // with 1 of 3 ammunition, the unit may go on resting. At full health with nothing to reload,
    // or wounded with supplyStatus 2, it needs orders again. Likewise a planned retreat excuses
    // the unit until its order has status 1.
    const std::vector<FCase> Cases = {
        {"a ready unit", [](auto&, auto&, auto&) {}, true},
        {"the rival's unit", [](auto& U, auto&, auto&) { U.owned = 0; }, false},
        {"no movement left", [](auto& U, auto&, auto&) { U.movement = 0; }, false},
        {"set aside", [](auto&, auto& C, auto&) { C.SetAsideThisTurn.insert(Id); }, false},
        {"on a standing order", [](auto&, auto& C, auto&) { C.StandingOrders[Id] = {}; }, false},
        {"auto-exploring", [](auto&, auto& C, auto&) { C.AutoExploring.insert(Id); }, false},
        {"fortified", [](auto& U, auto&, auto&) { U.posture = 2; }, false},
        {"waiting on a planned retreat", [&](auto&, auto&, auto& R) { Details(R).hasRetreatOrder = 1; },
         false},
        {"a blocked retreat no longer waits",
         [&](auto&, auto&, auto& R) {
             Details(R).hasRetreatOrder = 1;
             R.UnitDetails.back().retreatOrder.status = 1;
         },
         true},
        {"resting at full health", [](auto& U, auto&, auto&) { U.posture = 1; }, true},
        {"resting while wounded",
         [](auto& U, auto&, auto&) {
             U.posture = 1;
             U.health = 70;
         },
         false},
        {"resting to reload",
         [&](auto& U, auto&, auto& R) {
             U.posture = 1;
             tavro::UnitDetails& D = Details(R);
             D.actionRules = D.usesAmmunition = 1;
             D.ammunition = 1;
             D.ammunitionCapacity = 3;
         },
         false},
        {"resting wounded where nothing resupplies",
         [&](auto& U, auto&, auto& R) {
             U.posture = 1;
             U.health = 70;
             Forecast(R).supplyStatus = 2;
         },
         true},
        {"resting wounded while strained still heals",
         [&](auto& U, auto&, auto& R) {
             U.posture = 1;
             U.health = 70;
             Forecast(R).supplyStatus = 1;
         },
         false},
    };
    for (const FCase& Case : Cases) {
        FSelectionWorld Play;
        FSelectionController& Controller = *Play.Controller;
        PresentationSnapshot Snapshot = SmallMap();
        PresentationUnit Unit = OwnUnit(Id, PairHex);
        // The change is made before the snapshot is shown, so its details and forecasts wait in
        // Extra and are copied into the real record by the callback. Changes to the unit go into
        // the snapshot, and those to the controller are made in place.
        FTavroCampaignState Extra;
        Case.Change(Unit, Controller, Extra);
        Snapshot.units = {Unit};
        ShowSnapshot(Controller, Snapshot, [&](FTavroCampaignState& Record) {
            Record.UnitDetails = Extra.UnitDetails;
            Record.RestForecasts = Extra.RestForecasts;
        });
        EXPECT_EQ(Controller.UnitNeedsOrders(Unit), Case.bNeedsOrders) << Case.Name;
        // J sets aside exactly the units that still need orders.
        Controller.SelectedUnit = Id;
        EXPECT_EQ(Controller.CanSkipSelection(), Case.bNeedsOrders && Unit.owned != 0) << Case.Name;
    }
}

TEST(Selection, SkippingSetsTheSelectionAsideAndMovesOn) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    ShowSnapshot(Controller, Crowd());
    ClearSelection(Controller);
    Controller.HandleMapClick(PartyHex);
    Play.Log.clear();
    Controller.SkipSelectedUnit();
    EXPECT_TRUE(Controller.SetAsideThisTurn.contains(15));
    // The journal is compared whole, so the order counts too: targeting is cleared before the
    // party's follow-up. Units and parties go into the same set, under their own ids.
    EXPECT_EQ(Play.Log, (Journal{"clear targeting", "follow-up 15"}));
    Play.Log.clear();
    Controller.SkipSelectedUnit();
    EXPECT_TRUE(Play.Log.empty()) << "a party set aside cannot be skipped again";
}

TEST(Selection, SettlementDecisionsWalkThePlayersCitiesInIdOrder) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    PresentationSnapshot Snapshot = Crowd();
    // The ids are listed as 8, 5, 3 and the rival holds 3, so the right answer, 5, is neither the
    // first listed nor the lowest of all.
    Snapshot.settlements.push_back(City(5, EmptyHex));
    Snapshot.settlements.push_back(City(3, RivalHex, false));
    ShowSnapshot(Controller, Snapshot);
    ClearSelection(Controller);
    Controller.CycleSettlementDecisions();
    EXPECT_EQ(Controller.GetSelectedSettlement(), 5u);
    EXPECT_TRUE(Logged(Play.Log, "settlement decisions"));
    // With a settlement selected the key opens its panel.
    Controller.CycleSettlementDecisions();
    EXPECT_TRUE(Logged(Play.Log, "shell select city 5"));
}

TEST(Selection, BannerAndRowClicksFollowTheSettlementsOwner) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    PresentationSnapshot Snapshot = Crowd();
    Snapshot.settlements.push_back(City(3, RivalHex, false));
    ShowSnapshot(Controller, Snapshot);
    ClearSelection(Controller);
    Controller.RefreshPresentation(false);
    FTavroMapCallbacks& Bound = Play.Map->Callbacks;
    ASSERT_TRUE(Bound.SettlementBannerClicked && Bound.UnitRowClicked && Bound.UnitsLinked);
    Bound.SettlementBannerClicked(8);
    EXPECT_TRUE(Logged(Play.Log, "shell select city 8"));
    Bound.UnitRowClicked(32);
    EXPECT_EQ(Controller.SelectedUnit, 32u);
    // Unit 31 exists and could be picked, so the open treasury is what holds the selection at 32.
    Controller.bTreasuryOpen = true;
    Bound.UnitRowClicked(31);
    EXPECT_EQ(Controller.SelectedUnit, 32u) << "a blocked map takes no row clicks";
}

TEST(Selection, EnemiesInReachCountTheRangeOfUnitsAndOneHexForParties) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    PresentationSnapshot Snapshot = SmallMap();
    // Hex distance is the largest of the q, r and q + r differences. From the rival at -3,2 that
    // gives 3 to 0,0, 2 to -2,0 and 1 to the party at -3,3. So unit 21 is out of range, unit 23 is
    // just within its range of 2, and party 15 is adjacent.
    Snapshot.units = {OwnUnit(21, {0, 0}), OwnUnit(23, {-2, 0}, 2), RivalUnit(50, {-3, 2})};
    Snapshot.explorers = {Party(15, {-3, 3}), Party(16, {0, 0})};
    // The same positions are shown at peace and then at war, so distance alone is not enough. Id
    // 99 belongs to nobody in the snapshot and is not in reach either way.
    for (const std::uint8_t bAtWar : {0, 1}) {
        ShowSnapshot(Controller, Snapshot, [&](FTavroCampaignState& Record) { Record.AtWar = bAtWar; });
        EXPECT_FALSE(Controller.IsEnemyInReach(2, 21)) << "distance 3 is beyond a Warband";
        EXPECT_EQ(Controller.IsEnemyInReach(2, 23), bAtWar != 0) << "an Archer reaches 2";
        EXPECT_EQ(Controller.IsEnemyInReach(1, 15), bAtWar != 0);
        EXPECT_FALSE(Controller.IsEnemyInReach(1, 16));
        EXPECT_FALSE(Controller.IsEnemyInReach(2, 99));
    }
}

TEST(Selection, CatalogCodesLoseTheirLetter) {
    // The result is not simply the number passed in, as 10 gives 21. Both 0 and 200 have no code
    // and give 0.
    EXPECT_EQ(GetUnitCatalogCode(1), 1);
    EXPECT_EQ(GetUnitCatalogCode(10), 21);
    EXPECT_EQ(GetUnitCatalogCode(0), 0);
    EXPECT_EQ(GetUnitCatalogCode(200), 0);
}

TEST(Selection, MapModesNameTheirOverlay) {
    FSelectionWorld Play;
    FSelectionController& Controller = *Play.Controller;
    EXPECT_EQ(Controller.GetMapModeName(), "NORMAL");
    Controller.SetMapModeRainfall();
    EXPECT_EQ(Controller.GetMapModeName(), "RAINFALL");
    // A value outside the named modes falls back to NORMAL. RAINFALL was set first, so the name
    // cannot be left over from the start.
    Controller.MapMode = static_cast<ETavroMapMode>(9);
    EXPECT_EQ(Controller.GetMapModeName(), "NORMAL");
}

} // namespace
} // namespace tavro::saga::testing
