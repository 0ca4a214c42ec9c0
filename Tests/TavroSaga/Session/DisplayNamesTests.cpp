/*
 * Pins the exact text that the display name lookups return for raw byte codes: production
 * projects, unit types, settlement foci, and difficulties with their descriptions. Each table is
 * walked row by row through one lookup, and the tables share no state. They run past the named
 * codes as well, so the fallback texts are fixed along with the real names.
 */
#include "TavroSaga/Session/TavroDisplayNames.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::saga {
namespace {

struct NameCase {
    std::uint8_t value;
    std::string expected;
};

TEST(DisplayNames, ProductionProjects) {
    const NameCase cases[] = {{0, "UNKNOWN PROJECT"},
                              {1, "WARBAND"},
                              {2, "STOREHOUSE"},
                              {3, "MONUMENT"},
                              {4, "FARM"},
                              {5, "ARCHER"},
                              {6, "WAR GALLEY"},
                              {7, "SIEGE SHIP"},
                              {8, "MARKET"},
                              {9, "SPEARLINE"},
                              {10, "SWORDBAND"},
                              {11, "JAVELINS"},
                              {12, "SLINGERS"},
                              {13, "COMPOSITE BOWS"},
                              {14, "CATAPULT"},
                              {15, "SUPPLY CARAVAN"},
                              {16, "UNKNOWN PROJECT"},
                              {255, "UNKNOWN PROJECT"}};
    for (const NameCase& c : cases) {
        // The code is turned into an int for the failure message, because a uint8_t streams as a
        // character: row 9 would print a tab instead of a number.
        EXPECT_EQ(GetProductionProjectName(c.value), c.expected) << int(c.value);
    }
}

// Unit codes are numbered apart from project codes, so one may not be passed for the other: 6 is
// "Swordband" here but "WAR GALLEY" as a project. The wording can differ too, as "Javelin Hunters"
// against "JAVELINS" shows.
TEST(DisplayNames, UnitTypes) {
    const NameCase cases[] = {{0, "Unknown Unit"},     {1, "Warband"},         {2, "Archer"},
                              {3, "War Galley"},       {4, "Siege Ship"},      {5, "Spearline"},
                              {6, "Swordband"},        {7, "Javelin Hunters"}, {8, "Slingers"},
                              {9, "Composite Bowmen"}, {10, "Catapult"},       {11, "Unknown Unit"},
                              {255, "Unknown Unit"}};
    for (const NameCase& c : cases) {
        EXPECT_EQ(GetUnitTypeName(c.value), c.expected) << int{c.value};
    }
}

// Zero has a meaning of its own here, "Unassigned", so it must not share the fallback that 6, the
// first code past the end, gets.
TEST(DisplayNames, SettlementFoci) {
    const NameCase cases[] = {{0, "Unassigned"}, {1, "Sustenance"}, {2, "Expansion"}, {3, "Wayfaring"},
                              {4, "Craft"},      {5, "Learning"},   {6, "Unknown"}};
    for (const NameCase& c : cases) {
        EXPECT_EQ(GetSettlementFocusName(c.value), c.expected) << int{c.value};
    }
}

TEST(DisplayNames, DifficultiesOutsideTheFourReadAsStandardUnderCurrentRules) {
    const NameCase names[] = {{0, "Standard"}, {1, "Easy"},     {2, "Standard"}, {3, "Hard"},
                              {4, "Chill"},    {5, "Standard"}, {7, "Standard"}};
    for (const NameCase& c : names) {
        EXPECT_EQ(GetDifficultyName(c.value), c.expected) << int{c.value};
    }
    // The two difficulty lookups fall back differently: 7 is named "Standard" like 2, but is
    // described as "Current rules." and not with the text of 2.
    const NameCase descriptions[] = {
        {1,
         "No rival wars before turn 80; requires 2:1 strength over visible enemies and 40 turns after peace. "
         "Walls ×3/4, production ×2/3, 2-warband recruitment target."},
        {2,
         "Normal aggression; standard walls and production, 3-warband recruitment target. Every match starts "
         "at peace."},
        {3, "Rival walls ×5/4, production ×3/2, +1 starting garrison."},
        {4, "Rivals never start wars; they defend if attacked and accept peace. Walls ×1/2, production ×1/2, "
            "1-warband recruitment target. Conquest requires you to declare war."},
        {0, "Current rules."},
        {7, "Current rules."}};
    for (const NameCase& c : descriptions) {
        EXPECT_EQ(DescribeDifficulty(c.value), c.expected) << int{c.value};
    }
}

} // namespace
} // namespace tavro::saga
