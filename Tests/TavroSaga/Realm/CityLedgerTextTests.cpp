/*
 * Fixes the exact wording of the city ledgers: happiness, food and growth, production,
 * procurement, the queue and the summary. Most cases take PlainCity, change the few fields they
 * are about and compare the whole text or a leading part of it. The numbers a test does not set,
 * such as 1200 people or morale 60, come from that fixture, so changing it changes the texts
 * expected here. Some prefixes are cut by byte count, in which each middle dot counts as two.
 */
#include "CityScreenFixture.h"

#include "TavroSaga/Realm/TavroCityLedgerTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::saga {
namespace {

// The cases sit on both edges of each band: up to 39 costs one production, 40 to 69 changes
// nothing, 70 to 89 adds one and from 90 it adds two.
TEST(CityLedgerTexts, MoraleMovesProductionAtItsBands) {
    struct Case {
        std::uint8_t Morale;
        std::int32_t Effect;
    };
    for (const Case& Each : {Case{0, -1}, Case{39, -1}, Case{40, 0}, Case{69, 0}, Case{70, 1}, Case{89, 1},
                             Case{90, 2}, Case{100, 2}}) {
        EXPECT_EQ(MoraleProductionEffect(Each.Morale), Each.Effect) << int{Each.Morale};
        FTavroCityEntry Entry = testing::PlainCity();
        Entry.happiness = Each.Morale;
        const std::string Ledger = FormatHappinessLedger(Entry, 0);
        // The sign is written apart from the magnitude, because std::to_string gives no plus sign;
        // an effect of 0 must read "+0".
        const std::string Line =
            "Current morale production effect: " + std::string(Each.Effect < 0 ? "-" : "+") +
            std::to_string(std::abs(Each.Effect)) + " per turn";
        EXPECT_NE(Ledger.find(Line), std::string::npos) << Ledger;
    }
}

TEST(CityLedgerTexts, TheHappinessLedgerNamesEveryReasonAndTheTraditions) {
    FTavroCityEntry Entry = testing::PlainCity();
    // These drivers and the traditions add up to 57, yet the ledger shows a target of 64: it
    // prints the stored target and does not sum the reasons. Reasons left at 0 are still listed as
    // "+0".
    Entry.baseline = 55;
    Entry.foodSecurity = 5;
    Entry.crowding = -3;
    Entry.occupation = -10;
    EXPECT_EQ(
        FormatHappinessLedger(Entry, 10),
        "60 / 100  ·  CONTENT\nDriver target: 64  ·  Next turn: +2\nCurrent morale production effect: +0 per "
        "turn\n\nWHY\nBaseline +55\nFood security +5\nStorehouse +0\nMonument +0\nCrowding -3\nDamaged "
        "defenses +0\nOccupation -10\nResearch traditions +10");
    // Band 7 has no name. The 21 bytes are 14 for "60 / 100" with its separator, where the middle
    // dot takes two, and 7 for "UNKNOWN".
    Entry.happinessBand = 7;
    EXPECT_EQ(FormatHappinessLedger(Entry, 0).substr(0, 21), "60 / 100  ·  UNKNOWN");
    // Once the happiness is not known, none of the figures still in the entry may be shown.
    Entry.happinessKnown = 0;
    EXPECT_EQ(FormatHappinessLedger(Entry, 0), "Happiness ledger unavailable.");
}

TEST(CityLedgerTexts, NetFoodAlwaysCarriesItsSign) {
    struct Case {
        std::int64_t Net;
        const char* Shown;
    };
    for (const Case& Each : {Case{3, "+3"}, Case{-2, "-2"}, Case{0, "+0"}}) {
        FTavroCityEntry Entry = testing::PlainCity();
        // Income and consumption stay at 7 and 4, which would give +3. The case of -2 therefore
        // shows that the texts print the stored net food and do not subtract.
        Entry.netFood = Each.Net;
        EXPECT_NE(FormatPopulationLedger(Entry).find(std::string("Net food: ") + Each.Shown),
                  std::string::npos);
        // "City economy · food " is 21 bytes with the two-byte middle dot, and the length of the
        // signed number is added to that.
        EXPECT_EQ(FormatCityFoodLine(Entry).substr(0, 21 + std::string(Each.Shown).size()),
                  std::string("City economy · food ") + Each.Shown);
        EXPECT_NE(FormatCityFoodToolTip(Entry).find(std::string("Net ") + Each.Shown), std::string::npos);
    }
}

TEST(CityLedgerTexts, GrowthWinsOverStarvationAndStableIsTheRest) {
    FTavroCityEntry Entry = testing::PlainCity();
    EXPECT_EQ(DescribeCityGrowth(Entry), "Stable — no growth or starvation at current net food");
    Entry.starvationExpected = 1;
    Entry.turnsToStarvation = 4;
    EXPECT_EQ(DescribeCityGrowth(Entry), "Starvation in 4 turns");
    // The starvation flag is still set from the step before, so this entry expects both and growth
    // has to win.
    Entry.growthExpected = 1;
    Entry.turnsToGrowth = 9;
    EXPECT_EQ(DescribeCityGrowth(Entry), "Growth in 9 turns");
    EXPECT_EQ(FormatPopulationLedger(Entry),
              "Population: 1200\n\nFood income: 7\nConsumption: 4\nNet food: +3\n"
              "Stored food: 12 / 20\n\nGrowth in 9 turns");
}

TEST(CityLedgerTexts, TheProductionLedgerByProjectAndOccupation) {
    struct Case {
        std::uint8_t Project;
        std::uint32_t Progress;
        std::uint32_t Cost;
        const char* Block;
    };
    // A warband at 5 of 12 shows its progress and at 12 of 12 waits to deploy. The monument's 0 of
    // 0 would pass a plain test of progress against cost, so a cost of 0 needs its own check. An
    // unknown project loses its name but keeps its progress line.
    const Case Cases[] = {
        {0, 0, 0, "No active project"},
        {1, 5, 12, "Training a warband\nProgress 5 / 12  ·  3 turn(s) remaining"},
        {1, 12, 12, "Training a warband\nREADY · deploys at upkeep when formation space is available"},
        // A project without a cost is never finished.
        {3, 0, 0, "Raising the great monument\nProgress 0 / 0  ·  3 turn(s) remaining"},
        {99, 1, 2, "Unknown project\nProgress 1 / 2  ·  3 turn(s) remaining"},
    };
    for (const Case& Each : Cases) {
        FTavroCityEntry Entry = testing::PlainCity();
        Entry.project = Each.Project;
        Entry.projectProgress = Each.Progress;
        Entry.projectCost = Each.Cost;
        Entry.turnsRemaining = 3;
        // One building is set and the other is not, so both wordings are covered in each case.
        Entry.storehouse = 1;
        EXPECT_EQ(FormatProductionLedger(Entry, ""),
                  std::string("Focus: Unassigned\nProduction: 4 per turn\n") + Each.Block +
                      "\n\nStorehouse: Built\nMonument: Not raised\nDefenses: 6 / 10");
    }
    const std::string Occupied =
        FormatProductionLedger(testing::PlainCity(), "OCCUPIED · 3 garrisoned upkeeps left");
    // Cutting at "Focus" keeps the occupation text and the blank line after it. The cases above
    // pass an empty text, which must add no blank line.
    EXPECT_EQ(Occupied.substr(0, Occupied.find("Focus")), "OCCUPIED · 3 garrisoned upkeeps left\n\n");
}

TEST(CityLedgerTexts, TheProcureCaptionNeverWrapsTheTreasury) {
    // With nothing to pay the caption has no price and leaves out the treasury line, whatever the
    // treasury holds.
    EXPECT_EQ(FormatProcureCaption(0, 500), "PROCURE CURRENT PROJECT");
    EXPECT_EQ(FormatProcureCaption(40, 100), "PROCURE PROJECT — 40 GOLD\nTREASURY AFTER 60");
    EXPECT_EQ(FormatProcureCaption(40, 40), "PROCURE PROJECT — 40 GOLD\nTREASURY AFTER 0");
    // 100 less 140 would wrap to a huge number in unsigned arithmetic, so the remainder stops at
    // 0.
    EXPECT_EQ(FormatProcureCaption(140, 100), "PROCURE PROJECT — 140 GOLD\nTREASURY AFTER 0");
}

TEST(CityLedgerTexts, TheQueueNumbersItsPlannedRowsAfterTheRunningProject) {
    // The first number counts the running project as well, 3 + 1 = 4, while "3 / 10" counts
    // planned entries only. The last argument is a message put on a line of its own when it is not
    // empty.
    EXPECT_EQ(FormatQueueHeader(3, true, ""), "PRODUCTION QUEUE  4 · 3 / 10 planned");
    EXPECT_EQ(FormatQueueHeader(3, false, ""), "PRODUCTION QUEUE  3 · 3 / 10 planned");
    EXPECT_EQ(
        FormatQueueHeader(0, true, "The production queue already has 10 planned entries. Remove one first."),
        "PRODUCTION QUEUE  1 · 0 / 10 planned\nThe production queue already has 10 planned entries. Remove "
        "one first.");
    for (std::size_t Row = 0; Row < 3; ++Row) {
        // Row counts from 0 and the running project takes number 1, so row 0 is shown as 2; with
        // nothing running it is shown as 1.
        EXPECT_EQ(FormatQueueLine(Row, true, 4), std::to_string(Row + 2) + ". Building a farm");
        EXPECT_EQ(FormatQueueLine(Row, false, 15), std::to_string(Row + 1) + ". Training a supply caravan");
    }
}

TEST(CityLedgerTexts, TheRunningProjectWaitsForSpaceOnceFinished) {
    FTavroCityEntry Entry = testing::PlainCity();
    // A city with no project gives an empty text, not a "no project" line.
    EXPECT_EQ(FormatCurrentProject(Entry), "");
    Entry.project = 5;
    Entry.projectProgress = 6;
    Entry.projectCost = 16;
    Entry.turnsRemaining = 3;
    EXPECT_EQ(FormatCurrentProject(Entry),
              "1. NOW · Training an archer\n6/16 production · 3 turn(s) remaining");
    // Progress has now reached the cost, so the waiting text replaces the turn count even though
    // turnsRemaining still says 3.
    Entry.projectProgress = 16;
    EXPECT_EQ(FormatCurrentProject(Entry),
              "1. NOW · Training an archer\n16/16 production · READY TO DEPLOY · awaiting space");
}

TEST(CityLedgerTexts, TheSummarySaysWhereAFinishedUnitDeploys) {
    struct Case {
        std::uint8_t Project;
        std::uint32_t Progress;
        std::string Summary;
    };
    // The advice depends on the finished unit: the warband needs a frontline place, the archer a
    // support place and the galley an adjacent coastal berth. These ready texts leave out the
    // storehouse and monument notes, although both are built in every case.
    const Case Cases[] = {
        {0, 0,
         "Population 1200 produces 4 per turn. No project is under way.  · Storehouse built  · Monument "
         "raised"},
        {1, 12,
         "Training a warband: READY TO DEPLOY. Move a frontline formation out of this city, then end the "
         "turn. "
         "Completed production is retained."},
        {5, 16,
         "Training an archer: READY TO DEPLOY. Move a support formation out of this city, then end the turn. "
         "Completed production is retained."},
        {6, 16,
         "Training a war galley: READY TO DEPLOY. Move a frontline formation out of an adjacent coastal "
         "berth, "
         "then end the turn. Completed production is retained."},
        // A building that reached its cost keeps the progress form.
        {2, 18,
         "Building the storehouse: 18/18 production · 0 turn(s) remaining.  · Storehouse built  · Monument "
         "raised"},
    };
    for (const Case& Each : Cases) {
        FTavroCityEntry Entry = testing::PlainCity();
        Entry.storehouse = 1;
        Entry.monument = 1;
        Entry.project = Each.Project;
        Entry.projectProgress = Each.Progress;
        // Using the progress as the cost puts every project exactly at completion, the point where
        // units and buildings part ways.
        Entry.projectCost = Each.Progress;
        EXPECT_EQ(FormatCitySummary(Entry), Each.Summary);
    }
}

// Both lists are probed at 0, at their last known value and one past it: 5 and 6 for priorities,
// 15 and 16 for projects.
TEST(CityLedgerTexts, NamesOfPrioritiesAndActivities) {
    EXPECT_EQ(CityPriorityName(0), "Unassigned");
    EXPECT_EQ(CityPriorityName(5), "Learning");
    EXPECT_EQ(CityPriorityName(6), "Unknown");
    EXPECT_EQ(CityProjectActivityText(0), "No project");
    EXPECT_EQ(CityProjectActivityText(15), "Training a supply caravan");
    EXPECT_EQ(CityProjectActivityText(16), "Unknown project");
}

} // namespace
} // namespace tavro::saga
