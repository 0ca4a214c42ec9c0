/*
 * Checks the happiness forecast of a settlement against a table of worked results. Each row edits
 * a fresh mid-game campaign whose capital stands on water, so drivers the row leaves alone keep
 * known values, and the preview is compared as a whole struct. The target is 55 plus the drivers,
 * and happiness moves at most five points toward it. The edit has to run before the current
 * happiness is read, since several rows set it.
 */
#include "Support/PlayStates.h"

#include "Rules/Arts.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro::test {
namespace {

constexpr EntityId kCapital = 3;

// Polity 1's capital of 150 people (defense 83, the most it can hold, happiness 55, 12 food stored) with
// its hex and ring turned to water: it harvests 2 food under the Sustenance focus and nothing otherwise.
SimulationState capitalOnWater(GameplayRevision revision) {
    SimulationState state = midGameCampaign(revision);
    Settlement& capital = *findSettlement(state.settlements(), kCapital);
    // With no farms and water all round, the food driver depends on the focus and on the stock a
    // case sets.
    capital.farms.clear();
    state.worldMap().setSurface(capital.location, SurfaceTile{Fixed::fromRatio(-1, 2), kTerrainOcean});
    for (const HexCoord h : hexNeighbours(capital.location)) {
        state.worldMap().setSurface(h, SurfaceTile{Fixed::fromRatio(-1, 2), kTerrainOcean});
    }
    return state;
}

// The 2 food this brings turn the capital's food driver from -18 to +12, lifting its target from
// 37 to 67.
void fed(Settlement& s) {
    s.focus = static_cast<std::uint8_t>(SettlementFocus::Sustenance);
}

// An edit and the full breakdown expected from it. The drivers add up to the target on top of 55,
// except that burial rites add 10 with no column here. Rows fill the fields by position, so
// reordering the fields changes what the rows mean.
struct HappinessCase {
    const char* name;
    std::function<void(SimulationState&, Settlement&)> prepare;
    std::uint8_t target;
    std::uint8_t newHappiness;
    std::uint8_t band;
    std::int32_t foodSecurity;
    std::int32_t storehouse;
    std::int32_t monument;
    std::int32_t crowding;
    std::int32_t damagedDefenses;
    std::int32_t occupation;
    GameplayRevision revision = 22;
};

void occupy(SimulationState& state) {
    state.occupations().push_back(OccupationRecord{kCapital, 2, 18, 3});
}

void masterBurialRites(SimulationState& state) {
    // Or-ing the bit in keeps arts already mastered. The lookup is used unchecked, so polity 1
    // must have a research state.
    findResearchState(state.researchStates(), 1)->masteredArts |= artBit(kBurialRitesArt);
}

TEST(SettlementHappiness, MovesFivePointsTowardTheTargetOfItsDrivers) {
    const HappinessCase cases[] = {
        {"a fed young town", [](SimulationState&, Settlement& s) { fed(s); }, 67, 60, 1, 12, 0, 0, 0, 0, 0},
        {"a hungry one falls toward 37 and stays content", [](SimulationState&, Settlement&) {}, 37, 50, 1,
         -18, 0, 0, 0, 0, 0},
        {"at 0 with every weight on it",
         [](SimulationState& st, Settlement& s) {
             // 55 - 18 - 10 - 12 - 15 is exactly 0, so happiness already sits on its target and
             // does not move.
             s.happiness = 0;
             s.population = 2400;
             s.defense = 1;
             occupy(st);
         },
         0, 0, 0, -18, 0, 0, -10, -12, -15},
        {"at 100 with every bonus it falls to 95",
         [](SimulationState& st, Settlement& s) {
             fed(s);
             s.happiness = 100;
             s.storehouseMarker = true;
             s.monumentMarker = true;
             masterBurialRites(st);
         },
         95, 95, 2, 12, 6, 12, 0, 0, 0},
        {"a storehouse alone",
         [](SimulationState&, Settlement& s) {
             fed(s);
             s.storehouseMarker = true;
         },
         73, 60, 1, 12, 6, 0, 0, 0, 0},
        {"a monument alone",
         [](SimulationState&, Settlement& s) {
             fed(s);
             s.monumentMarker = true;
         },
         79, 60, 1, 12, 0, 12, 0, 0, 0},
        // 160 people hold 84 at most.
        {"defense at exactly half is not damaged",
         [](SimulationState&, Settlement& s) {
             fed(s);
             s.population = 160;
             s.defense = 42;
         },
         67, 60, 1, 12, 0, 0, 0, 0, 0},
        {"one point below half is",
         [](SimulationState&, Settlement& s) {
             // Twice 41 is 82, below 84, so the 12 points lost cancel the 12 gained from food and
             // the target is 55 again.
             fed(s);
             s.population = 160;
             s.defense = 41;
         },
         55, 55, 1, 12, 0, 0, 0, -12, 0},
        // 300 people with 19 stored grow to 325, who eat the 2 food the focus brings.
        {"growth eats the surplus it grew on",
         [](SimulationState&, Settlement& s) {
             // Food is judged after growth: nothing is left over, so the driver is 0 instead of
             // 12.
             fed(s);
             s.population = 300;
             s.storedFood = 19;
         },
         55, 55, 1, 0, 0, 0, 0, 0, 0},
        // With 20 food stored the town draws on it and keeps its people.
        {"crowding starts at 1800",
         [](SimulationState&, Settlement& s) {
             // 55 - 18 - 5 gives 32. This row and the next three all end on 50, because their
             // targets lie more than five points below 55; only the target and the crowding column
             // tell them apart.
             s.population = 1800;
             s.storedFood = 20;
         },
         32, 50, 1, -18, 0, 0, -5, 0, 0},
        {"not at 1799",
         [](SimulationState&, Settlement& s) {
             s.population = 1799;
             s.storedFood = 20;
         },
         37, 50, 1, -18, 0, 0, 0, 0, 0},
        {"worse from 2400",
         [](SimulationState&, Settlement& s) {
             s.population = 2400;
             s.storedFood = 20;
         },
         27, 50, 1, -18, 0, 0, -10, 0, 0},
        {"not at 2399",
         [](SimulationState&, Settlement& s) {
             s.population = 2399;
             s.storedFood = 20;
         },
         32, 50, 1, -18, 0, 0, -5, 0, 0},
        {"occupation",
         [](SimulationState& st, Settlement& s) {
             // 55 + 12 - 15 gives 52, three points away, so happiness lands on the target instead
             // of overshooting to 50.
             fed(s);
             occupy(st);
         },
         52, 52, 1, 12, 0, 0, 0, 0, -15},
        {"burial rites count without a field of their own",
         [](SimulationState& st, Settlement& s) {
             // The listed drivers reach 67; the missing 10 show up in the target alone.
             fed(s);
             masterBurialRites(st);
         },
         77, 60, 1, 12, 0, 0, 0, 0, 0},
        {"burial rites before the arts take effect",
         [](SimulationState& st, Settlement& s) {
             // The trailing 17 replaces the default revision, and the same edit now leaves the
             // target at 67.
             fed(s);
             masterBurialRites(st);
         },
         67, 60, 1, 12, 0, 0, 0, 0, 0, 17},
        {"unrest below 40", [](SimulationState&, Settlement& s) { s.happiness = 42; }, 37, 37, 0, -18, 0, 0,
         0, 0, 0},
        {"flourishing from 70",
         [](SimulationState& st, Settlement& s) {
             // 55 + 12 + 12 + 10 gives 89. From 66 the five-point step ends on 71, which crosses
             // into band 2.
             fed(s);
             s.happiness = 66;
             s.monumentMarker = true;
             masterBurialRites(st);
         },
         89, 71, 2, 12, 0, 12, 0, 0, 0},
    };
    for (const HappinessCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationState state = capitalOnWater(c.revision);
        Settlement& capital = *findSettlement(state.settlements(), kCapital);
        c.prepare(state, capital);
        const std::uint8_t current = capital.happiness;
        const std::optional<SettlementHappinessPreview> preview = state.previewSettlementHappiness(kCapital);
        ASSERT_TRUE(preview.has_value());
        SettlementHappinessPreview expected;
        expected.currentHappiness = current;
        expected.targetHappiness = c.target;
        // The subtraction is done in int, so a fall such as 50 - 55 is -5 before it is narrowed to
        // a signed byte.
        expected.change = static_cast<std::int8_t>(c.newHappiness - current);
        expected.newHappiness = c.newHappiness;
        expected.moodBand = c.band;
        expected.baseline = 55;
        expected.foodSecurity = c.foodSecurity;
        expected.storehouse = c.storehouse;
        expected.monument = c.monument;
        expected.crowding = c.crowding;
        expected.damagedDefenses = c.damagedDefenses;
        expected.occupation = c.occupation;
        EXPECT_EQ(*preview, expected);
    }
}

TEST(SettlementHappiness, AnUnknownSettlementHasNoPreview) {
    EXPECT_FALSE(midGameCampaign(22).previewSettlementHappiness(99).has_value());
}

} // namespace
} // namespace tavro::test
