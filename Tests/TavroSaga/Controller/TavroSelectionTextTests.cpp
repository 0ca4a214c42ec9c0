/*
 * Checks the words and numbers a player reads about the current selection, be it a tile, a settler
 * party, a unit or a settlement. Both tests run a table of cases, and each case gets its own
 * FSelectionWorld, so nothing carries over to the next. The first gathers a unit and its optional
 * records in FShownUnit, lets the case change them, shows the result and compares the unit's text
 * from its third line on. The second shows one fixed snapshot first, then lets the case change the
 * selection, map or session before it reads one value back as a string.
 */
#include "SelectionFixture.h"

#include "TavroSaga/Session/TavroSupplyTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro::saga::testing {
namespace {

constexpr tavro::EntityId UnitId = 21;
constexpr tavro::HexCoord UnitHex{1, 0};
constexpr tavro::HexCoord CityHex{-1, 0};
constexpr tavro::HexCoord OceanHex{0, -1};

// A Warband of Greece at (1, 0), an Archer unit kind and the records a case may add.
struct FShownUnit {
    // The unit is not in this snapshot yet: the test inserts it after the case has run. A case can
    // therefore still alter Unit, and a rival it pushes here ends up behind the player's own unit.
    PresentationSnapshot Snapshot = SmallMap();
    PresentationUnit Unit = OwnUnit(UnitId, UnitHex);
    // Left empty, the campaign state is given no record for this unit, and the text then ends
    // without its ATTACKS and REACTIONS line.
    std::optional<tavro::UnitDetails> Details;
    std::optional<tavro::RestForecast> Forecast;
    bool bAtWar = false;

    // Creates the record on first use and returns the same one afterwards, so several changes in
    // one case add up. The reference points into the optional and must not be used after Details
    // is reset.
    tavro::UnitDetails& Detail() {
        if (!Details) {
            Details = tavro::UnitDetails{};
            Details->unit = UnitId;
            Details->actionRules = 1;
            // Left and budget start equal, which gives the baseline "ATTACKS 1/1 · REACTIONS 2/2".
            // A case that lowers attacksLeft alone gets "ATTACKS 0/1".
            Details->attacksLeft = Details->attackBudget = 1;
            Details->reactionsLeft = Details->reactionBudget = 2;
        }
        return *Details;
    }
    // A forecast exists once a case has called this. Without it a resting unit is expected to heal
    // the default 15.
    tavro::RestForecast& Rest() {
        if (!Forecast) {
            Forecast = tavro::RestForecast{};
            Forecast->unit = UnitId;
            Forecast->supplyRules = 1;
        }
        return *Forecast;
    }
    void OutOfAmmunition() {
        // Cases built on this expect DAMAGE ONLY where the default unit reads CAPTURES CITIES. The
        // 0 and 3 below come back as "AMMO 0/3" at the end of the second line they compare.
        Unit.kind = 2;
        Detail().usesAmmunition = 1;
        Detail().ammunition = 0;
        Detail().ammunitionCapacity = 3;
    }
};

// The third line of the unit's text: domain, capture and state.
std::string ThirdLineOn(const std::string& Text) {
    const std::size_t First = Text.find('\n');
    // With no newline at all, First is npos and First + 1 wraps to 0, so the second search also
    // finds nothing and the result is empty. For "a\nb\nc\nd" the result is "c\nd".
    const std::size_t Second = Text.find('\n', First + 1);
    return Second == std::string::npos ? "" : Text.substr(Second + 1);
}

TEST(SelectionTexts, TheUnitsTextFollowsItsPostureReadinessAndSupply) {
    struct FCase {
        const char* Name;
        std::function<void(FShownUnit&)> Change;
        std::string Expected; // the text from its third line on
    };
    // The cases also fix which state wins when several apply. The "no retaliation" case sets the
    // budget to 0 but leaves reactionsLeft at 2, so the wording must follow the budget and not the
    // reactions left.
    const std::vector<FCase> Cases = {
        {"ready", [](FShownUnit&) {}, "GROUND · CAPTURES CITIES · Ready\nATTACKS 1/1 · REACTIONS 2/2"},
        {"without a detail record", [](FShownUnit& I) { I.Details.reset(); },
         "GROUND · CAPTURES CITIES · Ready"},
        {"resting heals 15 by default", [](FShownUnit& I) { I.Unit.posture = 1; },
         "GROUND · CAPTURES CITIES · Resting · heals 15 next Upkeep\nATTACKS 1/1 · REACTIONS 2/2"},
        {"resting heals what the forecast says",
         [](FShownUnit& I) {
             I.Unit.posture = 1;
             I.Rest().healWhenResting = 9;
         },
         "GROUND · CAPTURES CITIES · Resting · heals 9 next Upkeep\nATTACKS 1/1 · REACTIONS 2/2"},
        {"fortified", [](FShownUnit& I) { I.Unit.posture = 2; },
         "GROUND · CAPTURES CITIES · Fortified · +25% defender strength\nATTACKS 1/1 · REACTIONS 2/2"},
        {"an enemy in reach",
         [](FShownUnit& I) {
             // The rival stands next to the unit at (1, 0), within the Warband's range of 1-1. War
             // is declared as well, since the message is about an enemy and not just a foreign
             // unit.
             I.bAtWar = true;
             I.Snapshot.units.push_back(RivalUnit(50, {2, 0}));
         },
         "GROUND · CAPTURES CITIES · Enemy in attack range · standing travel halts; choose Move or "
         "Attack\nATTACKS 1/1 · REACTIONS 2/2"},
        {"spent with an enemy in reach",
         [](FShownUnit& I) {
             // Same rival and war, but no movement left: the advice to choose Move or Attack must
             // give way to "Action spent", with "enemy in range" added at its end.
             I.bAtWar = true;
             I.Unit.movement = 0;
             I.Snapshot.units.push_back(RivalUnit(50, {2, 0}));
         },
         "GROUND · CAPTURES CITIES · Action spent · movement returns next turn · enemy in range\nATTACKS 1/1 "
         "· "
         "REACTIONS 2/2"},
        {"spent", [](FShownUnit& I) { I.Unit.movement = 0; },
         "GROUND · CAPTURES CITIES · Action spent · movement returns next turn\nATTACKS 1/1 · REACTIONS 2/2"},
        {"out of ammunition with movement", [](FShownUnit& I) { I.OutOfAmmunition(); },
         "GROUND · DAMAGE ONLY · Out of ammunition · move or Rest to reload\nATTACKS 1/1 · REACTIONS 2/2 · "
         "AMMO "
         "0/3"},
        {"out of ammunition without movement",
         [](FShownUnit& I) {
             // A unit without movement would otherwise read "Action spent"; the empty ammunition
             // has to win and tell the player to Rest later.
             I.OutOfAmmunition();
             I.Unit.movement = 0;
         },
         "GROUND · DAMAGE ONLY · Out of ammunition · Rest when movement returns\nATTACKS 1/1 · REACTIONS 2/2 "
         "· "
         "AMMO 0/3"},
        {"out of ammunition where nothing resupplies",
         [](FShownUnit& I) {
             // Movement is left here, yet "move or Rest to reload" must not appear, because the
             // forecast's supply status rules out a reload on this hex.
             I.OutOfAmmunition();
             I.Rest().supplyStatus = 2;
         },
         "GROUND · DAMAGE ONLY · Out of ammunition · no resupply here\nATTACKS 1/1 · REACTIONS 2/2 · AMMO "
         "0/3"},
        {"out of ammunition where resting reloads",
         [](FShownUnit& I) {
             I.OutOfAmmunition();
             I.Rest().ammunitionRestored = 3;
         },
         "GROUND · DAMAGE ONLY · Out of ammunition · Rest reloads 3 when movement allows\nATTACKS 1/1 · "
         "REACTIONS 2/2 · AMMO 0/3"},
        {"resting wins over the ammunition where nothing resupplies",
         [](FShownUnit& I) {
             // Both the missing ammunition and the missing resupply would supply a message of
             // their own. The posture must be looked at before either, so the line reads "heals 4"
             // from the forecast.
             I.OutOfAmmunition();
             I.Unit.posture = 1;
             I.Rest().supplyStatus = 2;
             I.Rest().healWhenResting = 4;
         },
         "GROUND · DAMAGE ONLY · Resting · heals 4 next Upkeep\nATTACKS 1/1 · REACTIONS 2/2 · AMMO 0/3"},
        {"deploying", [](FShownUnit& I) { I.Detail().mustDeploy = 1; },
         "GROUND · CAPTURES CITIES · Deploying · can fire next turn\nATTACKS 1/1 · REACTIONS 2/2"},
        {"attack spent", [](FShownUnit& I) { I.Detail().attacksLeft = 0; },
         "GROUND · CAPTURES CITIES · Attack spent · movement remains\nATTACKS 0/1 · REACTIONS 2/2"},
        {"no retaliation", [](FShownUnit& I) { I.Detail().reactionBudget = 0; },
         "GROUND · CAPTURES CITIES · Ready\nATTACKS 1/1 · NO RETALIATION"},
        {"a formation's space",
         [](FShownUnit& I) {
             // One of two slots taken reads "SUPPORT SPACE 1/2", on a line of its own after the
             // attacks and reactions.
             I.Detail().stackingRules = 1;
             I.Detail().roleClass = 2;
             I.Detail().stackCount = 1;
             I.Detail().slotCapacity = 2;
         },
         "GROUND · CAPTURES CITIES · Ready\nATTACKS 1/1 · REACTIONS 2/2\nSUPPORT SPACE 1/2"},
        {"a naval kind", [](FShownUnit& I) { I.Unit.kind = 3; },
         "NAVAL · DAMAGE ONLY · Ready\nATTACKS 1/1 · REACTIONS 2/2"},
    };
    for (const FCase& Case : Cases) {
        FSelectionWorld Play;
        FSelectionController& Controller = *Play.Controller;
        FShownUnit Shown;
        // Creates the default record before the case runs, so that the case without a detail
        // record can take it away again.
        Shown.Detail();
        Case.Change(Shown);
        // Has to follow Change, because the unit is copied into the snapshot and later edits to
        // Shown.Unit would not reach it.
        Shown.Snapshot.units.insert(Shown.Snapshot.units.begin(), Shown.Unit);
        ShowSnapshot(Controller, Shown.Snapshot, [&](FTavroCampaignState& Record) {
            Record.AtWar = Shown.bAtWar ? 1 : 0;
            // The list is replaced by this one record, not extended. A reset record leaves the
            // list as ShowSnapshot made it.
            if (Shown.Details) {
                Record.UnitDetails = {*Shown.Details};
            }
            if (Shown.Forecast) {
                Record.RestForecasts = {*Shown.Forecast};
            }
        });
        // The selection is written straight into the fields, with the party cleared so that the
        // unit alone is selected.
        Controller.SelectedParty = 0;
        Controller.SelectedUnit = UnitId;
        // The supply line closes the text whenever the forecast gives one; its words are the supply texts'.
        const std::string Supply =
            FormatUnitSupplyStatus(Controller.GetCampaignSession()->FindRestForecast(UnitId), "");
        // The supply sentence is computed by the same formatter, so this checks its place at the
        // end and not its wording. When it is empty, no trailing newline is expected either.
        EXPECT_EQ(ThirdLineOn(Controller.DescribeSelectedUnit()),
                  Case.Expected + (Supply.empty() ? "" : "\n" + Supply))
            << Case.Name;
    }
}

TEST(SelectionTexts, TheSelectionsTextsAndValues) {
    struct FCase {
        const char* Name;
        std::function<void(FSelectionWorld&)> Set;
        std::function<std::string(const ATavroPlayerController&)> Read;
        std::string Expected;
    };
    const auto Tile = [](const ATavroPlayerController& C) { return C.GetSelectedTileText(); };
    const auto PartyText = [](const ATavroPlayerController& C) { return C.DescribeSelectedParty(); };
    const auto UnitText = [](const ATavroPlayerController& C) { return C.DescribeSelectedUnit(); };
    const auto Name = [](const ATavroPlayerController& C) { return C.GetSelectedUnitName(); };
    // An invalid bar is reduced to one word, so its Current and Maximum play no part in the
    // comparison.
    const auto Health = [](const ATavroPlayerController& C) {
        const FTavroSelectedHealth Bar = C.GetSelectedHealth();
        return Bar.bValid ? std::to_string(Bar.Current) + "/" + std::to_string(Bar.Maximum) : "invalid";
    };
    // Takes the state out of the session and drops it, leaving a controller whose session holds no
    // campaign.
    const auto NoCampaign = [](FSelectionWorld& P) {
        P.Controller->GetCampaignSession()->TakeCampaignState();
    };
    // Returns a setter that captures its arguments by value, since it runs long after the table is
    // built. An empty Hex clears TargetHexSet, which is how "no tile selected" differs from a
    // selected hex at the default coordinate.
    const auto Select = [](tavro::EntityId Unit, tavro::EntityId Party, std::optional<tavro::HexCoord> Hex) {
        return [=](FSelectionWorld& P) {
            P.Controller->SelectedUnit = Unit;
            P.Controller->SelectedParty = Party;
            P.Controller->TargetHexSet = Hex.has_value();
            P.Controller->TargetHex = Hex.value_or(tavro::HexCoord{});
        };
    };
    // Runs the two steps in the order given, on the same world. The steps are copied into the
    // result because the arguments are temporaries.
    const auto Both = [](auto First, auto Second) {
        return [=](FSelectionWorld& P) {
            First(P);
            Second(P);
        };
    };
    // Party cases select UnitHex although party 15 stands at (-1, 0), so the text must take the
    // position from the party itself. Health cases show that a selected party hides the settlement
    // on the same hex, and that a rival's unit gives no bar.
    const std::vector<FCase> Cases = {
        {"no campaign, no hex", Both(NoCampaign, Select(0, 0, std::nullopt)), Tile,
         "No tile selected.\nClick a hex to inspect it."},
        {"no campaign, a hex", Both(NoCampaign, Select(0, 0, UnitHex)), Tile, "No campaign."},
        {"no campaign, a party", Both(NoCampaign, Select(0, 15, UnitHex)), PartyText,
         "No settler party selected.\nSelect your settlers to issue orders."},
        {"no campaign, a unit", Both(NoCampaign, Select(UnitId, 0, UnitHex)), UnitText,
         "No unit selected.\nClick a hex with one of your units."},
        {"no campaign, the name", Both(NoCampaign, Select(UnitId, 0, UnitHex)), Name, "Unknown Unit"},
        {"no campaign, the health", Both(NoCampaign, Select(UnitId, 0, UnitHex)), Health, "invalid"},
        {"a hex off the map", Select(0, 0, tavro::HexCoord{9, 9}), Tile, "(9, 9) · outside the world"},
        {"an unknown tile", Select(0, 0, tavro::HexCoord{3, -3}), Tile,
         "(3, -3)\nVisibility: Unseen · Unexplored"},
        {"a tile in a settlement's territory",
         Both(Select(0, 0, tavro::HexCoord{3, -3}),
              [](FSelectionWorld& P) {
                  // Territory is keyed by the packed coordinate and lives on the map, not in the
                  // campaign state. The value is the id of the settlement named in the text.
                  P.Map->Territory[tavro::HexCoord{3, -3}.packed()] = 8;
              }),
         Tile, "(3, -3)\nVisibility: Unseen · Unexplored\nTerritory of Settlement 8"},
        {"a party on land", Select(0, 15, UnitHex), PartyText,
         "Settler party 15 at (-1, 0)\nMovement 2/2 · Ready to travel or found a city"},
        {"a party afloat", Select(0, 16, UnitHex), PartyText,
         "Settler party 16 at (0, -1)\nMovement 1/2 · Coastal canoe — disembark on Land to found a city"},
        {"a party gone", Select(0, 17, UnitHex), PartyText, "The selected settler party no longer exists."},
        {"a unit gone", Select(77, 0, UnitHex), UnitText, "The selected unit no longer exists."},
        {"a unit's whole text", Select(UnitId, 0, UnitHex), UnitText,
         "Greece Warband 21 at (1, 0)\nHealth 100/100 · Strength 10 · Move 4 · Range 1-1\nGROUND · CAPTURES "
         "CITIES · Ready"},
        {"the health the map shows",
         Both(Select(UnitId, 0, UnitHex), [](FSelectionWorld& P) { P.Map->PresentedHealth[UnitId] = 55; }),
         UnitText,
         "Greece Warband 21 at (1, 0)\nHealth 55/100 · Strength 10 · Move 4 · Range 1-1\nGROUND · CAPTURES "
         "CITIES · Ready"},
        {"an unknown kind", Select(22, 0, UnitHex), UnitText,
         "Greece Unknown Unit 22 at (1, 0)\nHealth 100/100 · Strength 10 · Move 4 · Range 0-0\nGROUND · "
         "DAMAGE "
         "ONLY · Ready"},
        {"the unit's name", Select(UnitId, 0, UnitHex), Name, "Warband"},
        {"the unit's health", Select(UnitId, 0, UnitHex), Health, "100/100"},
        {"the unit's presented health",
         Both(Select(UnitId, 0, UnitHex), [](FSelectionWorld& P) { P.Map->PresentedHealth[UnitId] = 55; }),
         Health, "55/100"},
        {"a settlement's defense", Select(0, 0, CityHex), Health, "40/60"},
        {"a settlement's presented defense",
         Both(Select(0, 0, CityHex), [](FSelectionWorld& P) { P.Map->PresentedHealth[8] = 35; }), Health,
         "35/60"},
        {"a party selected over the settlement", Select(0, 15, CityHex), Health, "invalid"},
        {"the rival's unit", Select(50, 0, UnitHex), Health, "invalid"},
    };
    for (const FCase& Case : Cases) {
        FSelectionWorld Play;
        PresentationSnapshot Snapshot = SmallMap();
        FindPresentedTileForTest(Snapshot, {3, -3}).visibility = 0;
        FindPresentedTileForTest(Snapshot, OceanHex).terrainClass = 16;
        // Unit 22 shares the hex with 21 but has a kind without a name, hence "Unknown Unit" and
        // "Range 0-0". Ids 77 and 17 are deliberately absent from the units and parties, for the
        // cases about things that are gone.
        Snapshot.units = {OwnUnit(UnitId, UnitHex), OwnUnit(22, UnitHex, 0), RivalUnit(50, {-3, 3})};
        Snapshot.explorers = {Party(15, CityHex), Party(16, OceanHex, 1)};
        Snapshot.settlements = {City(8, CityHex)};
        ShowSnapshot(*Play.Controller, Snapshot);
        // Runs after the snapshot is shown, so that NoCampaign has a state to remove and the map
        // values are set on top of what is shown.
        Case.Set(Play);
        EXPECT_EQ(Case.Read(*Play.Controller), Case.Expected) << Case.Name;
    }
}

} // namespace
} // namespace tavro::saga::testing
