/*
 * Pins the exact wording of the supply panels: a unit's supply line, a city's occupation block,
 * the caravan text and the prompt for picking a camp. Each test fills a plain record, passes it to
 * one formatting function and compares the string. Several tests change a few fields of one record
 * between checks, so the order of their statements matters. Records that come with a found flag
 * give an empty text when the flag is not set.
 */
#include "TavroSaga/Session/TavroSupplyTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

// The base record of the table: three route tiles, isolated for 2 turns with 1 turn of grace. The
// status picks which of these fields reach the text, so route tiles show for 0 and 1, and
// isolation for 2.
FTavroFoundRecord<tavro::RestForecast> Forecast(std::uint8_t Status) {
    tavro::RestForecast Record;
    Record.supplyRules = 1;
    Record.supplyStatus = Status;
    Record.routeTiles = 3;
    Record.isolationCause = 3;
    Record.isolationTurns = 2;
    Record.graceTurns = 1;
    // The second value marks the record as found. The "no record" case passes an empty pair
    // instead and expects no text.
    return {Record, 1};
}

TEST(SupplyTexts, TheUnitSupplyLineByStatus) {
    struct Case {
        const char* Name;
        FTavroFoundRecord<tavro::RestForecast> Unit;
        std::string City;
        std::string Expected;
    };
    std::vector<Case> Cases;
    Cases.push_back({"no record", {}, "Argos", ""});
    // Status 0 would read as SUPPLIED, but with the supply rules off the line must be empty even
    // though the record was found.
    auto RulesOff = Forecast(0);
    RulesOff.Value.supplyRules = 0;
    Cases.push_back({"supply rules off", RulesOff, "Argos", ""});
    Cases.push_back({"supplied by a city", Forecast(0), "Argos", "SUPPLIED · 3 route tiles from Argos"});
    Cases.push_back(
        {"strained, city without a name", Forecast(1), "", "STRAINED · 3 route tiles from a friendly city"});
    // A camp takes the place of the city in the text: "Argos" is still passed in but must not
    // appear, and the camp's hex and provisions are shown instead.
    auto FromCamp = Forecast(1);
    FromCamp.Value.suppliedByCamp = 1;
    FromCamp.Value.campQ = -2;
    FromCamp.Value.campR = 5;
    FromCamp.Value.provisions = 17;
    Cases.push_back({"from a camp", FromCamp, "Argos",
                     "STRAINED · 3 route tiles from camp (-2, 5) · 17 provisions available"});
    Cases.push_back({"isolated, still in grace", Forecast(2), "Argos",
                     "ISOLATED · beyond supply reach\nIsolation 2 turns · grace 1 · no recovery here"});
    // An expected loss replaces the isolation and grace counts on the second line. With a loss of
    // 12 it reads "Next Upkeep: -12 health", while the record without a loss reads "Isolation 2
    // turns · grace 1".
    auto Losing = Forecast(2);
    Losing.Value.isolationCause = 4;
    Losing.Value.nextUpkeepLoss = 12;
    Cases.push_back({"isolated and losing health", Losing, "Argos",
                     "ISOLATED · no friendly city\nNext Upkeep: -12 health · no recovery here"});
    auto Ship = Forecast(2);
    Ship.Value.isolationCause = 5;
    Cases.push_back({"a ship without a harbour", Ship, "Argos",
                     "ISOLATED · no coastal city\nIsolation 2 turns · grace 1 · no recovery here"});
    Cases.push_back({"unknown status", Forecast(3), "Argos", "SUPPLY UNAVAILABLE"});
    for (const Case& Each : Cases) {
        EXPECT_EQ(FormatUnitSupplyStatus(Each.Unit, Each.City), Each.Expected) << Each.Name;
    }
}

TEST(SupplyTexts, TheOccupationBlock) {
    tavro::SettlementOccupation City;
    City.occupied = 1;
    City.recoveryLeft = 3;
    City.productionPercent = 50;
    City.researchPaused = 1;
    City.commercePaused = 1;
    City.occupationUnrest = 15;
    EXPECT_EQ(FormatOccupationStatus({City, 1}),
              "OCCUPIED · 3 garrisoned turn(s) remain\nGround garrison required · recovery paused\n"
              "Production 50% · no research · no commerce\nOccupation unrest: -15");
    // The garrison flag changes only the second line. Clearing both pause flags removes their
    // words from the production line, which leaves "Production 50%".
    City.garrisoned = 1;
    City.researchPaused = City.commercePaused = 0;
    EXPECT_EQ(FormatOccupationStatus({City, 1}),
              "OCCUPIED · 3 garrisoned turn(s) remain\nGarrison in place · recovery advances at Upkeep\n"
              "Production 50%\nOccupation unrest: -15");
    // The same occupied city gives no text once its found flag is 0, so stale values in the record
    // are not shown.
    EXPECT_EQ(FormatOccupationStatus({City, 0}), "") << "no record";
    City.occupied = 0;
    EXPECT_EQ(FormatOccupationStatus({City, 1}), "") << "not occupied";
}

TEST(SupplyTexts, TheCaravanTextByPhaseCampAndReserves) {
    // The footer closes the caravan text whether the caravan is idle or running, so it is written
    // once and appended to the expected strings.
    const std::string Footer =
        "\n1 gold buys up to 4 provisions. One provision per formation per turn; cities "
        "supply first. Escorts protect against wartime occupation.";
    // A default status has no source and no destination. Its text has no camp line and no low
    // reserves warning, although the camp stock is 0.
    tavro::SupplyCaravanStatus Idle;
    EXPECT_EQ(FormatSupplyCaravanStatus(Idle),
              "SUPPLY CARAVAN\nIdle — choose a source city and camp\nCargo 0 / 24 · Camp 0 / 48" + Footer);

    tavro::SupplyCaravanStatus Running;
    Running.caravan.sourceSettlement = 8;
    Running.caravan.destination = {6, -4};
    Running.caravan.cargo = 20;
    Running.campStock = 3;
    Running.condition = 1;
    Running.turnsToNextStop = 2;
    EXPECT_EQ(
        FormatSupplyCaravanStatus(Running),
        "SUPPLY CARAVAN\nDelivering provisions\nCargo 20 / 24 · Camp 3 / 48\nCamp (6, -4) · next stop 2 "
        "turn(s)\nLOW RESERVES — only delivered stock supplies troops." +
            Footer);
    // Low reserves end at 4: a stock of 3 adds the warning and 4 does not. With no turns to the
    // next stop, the camp line ends after the hex.
    Running.campStock = 4;
    Running.turnsToNextStop = 0;
    EXPECT_EQ(FormatSupplyCaravanStatus(Running),
              "SUPPLY CARAVAN\nDelivering provisions\nCargo 20 / 24 · Camp 4 / 48\nCamp (6, -4)" + Footer);

    // The position in the list is the condition value, so the order must not change. The last
    // entry, at 8, stands for a value without a text and expects an empty line between the title
    // and the cargo.
    const std::vector<std::string> Phases = {"Idle — choose a source city and camp",
                                             "Delivering provisions",
                                             "Returning to source",
                                             "Loading and departing next turn",
                                             "PAUSED — source needs gold",
                                             "WAITING — camp reserves are full",
                                             "PAUSED — no known clear land road",
                                             "PAUSED — source city lost; reassign route",
                                             ""};
    for (std::size_t Phase = 0; Phase < Phases.size(); ++Phase) {
        Running.condition = static_cast<std::uint8_t>(Phase);
        // The prefix runs on to "Cargo" so that the whole phase line is compared. Without it the
        // empty last phase would match any text that opens with the title.
        EXPECT_TRUE(
            FormatSupplyCaravanStatus(Running).starts_with("SUPPLY CARAVAN\n" + Phases[Phase] + "\nCargo"))
            << Phase;
    }
}

TEST(SupplyTexts, TheCampPickAddsTheHoveredVerdict) {
    const std::string Pick =
        "SUPPLY CARAVAN\nClick discovered Land to set the forward camp. Escape cancels.\n"
        "Routes avoid visible foreign forces and use terrain movement costs.";
    // The key's name is passed in and becomes part of the sentence. An empty verdict must not
    // leave a line break at the end.
    EXPECT_EQ(DescribeSupplyCampTargeting("", "Escape"), Pick);
    EXPECT_EQ(DescribeSupplyCampTargeting("Too far.", "Escape"), Pick + "\nToo far.");
}

} // namespace
} // namespace tavro::saga
