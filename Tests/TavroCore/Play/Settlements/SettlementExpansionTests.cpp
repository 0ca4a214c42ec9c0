/*
 * Checks where an expanding town sends its settlers and what the departure changes. The
 * destination tests call expansionDestination on small laid-out worlds and on a generated map,
 * where a plain full scan supplies the expected answer. The departure tests prepare a campaign,
 * often with the progress counter already at 2, run expandSettlements and then compare the town,
 * its founding group, the new group, the explorer and the event. Ids, sequence numbers and
 * expected destinations are read before that call, because the step advances or changes what they
 * depend on.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"
#include "Support/StateFixtures.h"

#include "Play/Settlements/SettlementExpansion.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/SettlementLimits.h"
#include "State/EntityLookups.h"
#include "World/LandformClass.h"
#include "World/SurfaceFertility.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <variant>

namespace tavro::test {
namespace {

// The focus is kept as a raw byte in settlements and in the placement event, so the cast is made
// once for both setting and comparing it.
constexpr std::uint8_t kExpansion = static_cast<std::uint8_t>(SettlementFocus::Expansion);

// Sets just the fields the destination tests vary, plus a population; owner, focus and progress
// keep their defaults, so these towns suit the destination search but not a full expansion step.
Settlement townAt(EntityId id, HexCoord hex) {
    Settlement s;
    s.id = id;
    s.location = hex;
    s.population = 400;
    return s;
}

// One layout around the origin town and the tile expected from it. The revision belongs to the
// case because the same mountain is refused under 2 and accepted under 1.
struct DestinationCase {
    const char* name;
    std::vector<HexCoord> mountains;
    std::vector<HexCoord> otherTowns;
    std::vector<HexCoord> groups;
    GameplayRevision revision;
    std::optional<HexCoord> destination;
};

// Equal distances are settled by row, then by q. With all four tiles of row -3 taken, the answer
// moves to (-1, -2), the first tile of the next row that is also 3 away. A town at (0, -5) lies 2
// from (0, -3) and 3 from (1, -3), so it bars the first and allows the second.
TEST(ExpansionDestination, TheNearestFreeLandThreeHexesFromEveryTownFirstInTileOrder) {
    // The town stands at the origin of Land reaching 6 hexes; (0, -3) opens the first row at distance 3.
    const DestinationCase cases[] = {
        {"the first of the nearest row", {}, {}, {}, 22, HexCoord{0, -3}},
        {"on the same row the smaller q", {}, {}, {{0, -3}}, 22, HexCoord{1, -3}},
        {"a group of any kind takes its tile",
         {},
         {},
         {{0, -3}, {1, -3}, {2, -3}, {3, -3}},
         22,
         HexCoord{-1, -2}},
        {"another town keeps two hexes around it free", {}, {{0, -5}}, {}, 22, HexCoord{1, -3}},
        {"no mountains from living-world gameplay on", {{0, -3}}, {}, {}, 2, HexCoord{1, -3}},
        {"mountains before it", {{0, -3}}, {}, {}, 1, HexCoord{0, -3}},
    };
    for (const DestinationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TestWorld world = makeTestWorld(8, 6, c.mountains);
        // The town that sends the settlers must stay at the front, since towns.front() is passed
        // as the origin below. Further towns take the next id after the last one, so ids stay
        // unique and ascending.
        std::vector<Settlement> towns{townAt(1, {0, 0})};
        for (const HexCoord hex : c.otherTowns) {
            towns.push_back(townAt(towns.back().id + 1, hex));
        }
        std::vector<PopulationGroup> groups;
        for (const HexCoord hex : c.groups) {
            groups.push_back(PopulationGroup{100 + groups.size(), hex, 200, 1, 1, kUnsettledGroup, 0});
        }
        EXPECT_EQ(expansionDestination(world.map, world.climate, towns, groups, towns.front(), c.revision, 1),
                  c.destination);
    }
}

// The rule as plainly stated: every tile in canonical order, the strictly nearer candidate replacing the
// best so far.
std::optional<HexCoord> plainDestination(const WorldMap& map, const WorldClimate& climate,
                                         const std::vector<Settlement>& towns,
                                         const std::vector<PopulationGroup>& groups, HexCoord from) {
    std::optional<HexCoord> best;
    // Starts above any distance on the map, so the first tile that passes every test is taken
    // without a special case.
    std::uint32_t bestDistance = std::numeric_limits<std::int32_t>::max();
    map.forEachTile([&](HexCoord h) {
        const SurfaceTile surface = *map.surfaceAt(h);
        // The climate is looked up just for Land, because the left side of the test settles every
        // other tile. Mountains are refused whatever the revision, so this scan can stand as a
        // reference only for revisions from 2 on.
        if (surface.terrainClass != kTerrainLand ||
            landformClass(surface, *climate.climateAt(map, h)) == LandformClass::Mountains) {
            return;
        }
        for (const PopulationGroup& g : groups) {
            if (g.location == h) {
                return;
            }
        }
        // The list includes the departing town itself, which is why no answer can lie closer than
        // 3 hexes to home.
        for (const Settlement& t : towns) {
            if (hexDistance(t.location, h) < 3) {
                return;
            }
        }
        // The comparison must stay strict: with <= a later tile at the same distance would replace
        // the earlier one and reverse the tile-order rule.
        if (hexDistance(h, from) < bestDistance) {
            bestDistance = hexDistance(h, from);
            best = h;
        }
    });
    return best;
}

// Runs the fast search against the plain scan once per land tile, with the departing town moved to
// that tile each time. This covers coasts, mountains and crowded spots that the laid-out cases
// above don't reach.
TEST(ExpansionDestination, AgreesWithTheWholeMapScanFromEveryLandTile) {
    const WorldMap map = WorldMap::generate(14, 909, 2);
    const WorldClimate climate = WorldClimate::generate(map, 2);
    std::vector<HexCoord> land;
    map.forEachTile([&](HexCoord h) {
        if (map.surfaceAt(h)->terrainClass == kTerrainLand) {
            land.push_back(h);
        }
    });
    // Guards the modulo below against an empty list and makes sure the map has enough land for the
    // comparison to mean something.
    ASSERT_GT(land.size(), 40u);
    std::size_t found = 0;
    // The multipliers and offsets scatter the other towns and groups without a random source, so a
    // failure repeats exactly. At i = 0 the towns take entries 0, 3 and 11 and the groups 5 and 1.
    // Some positions may coincide for other i, which both searches have to handle alike.
    for (std::size_t i = 0; i < land.size(); ++i) {
        // The town, two others and two groups spread over the land.
        const std::vector<Settlement> towns{townAt(1, land[i]), townAt(2, land[(i * 7 + 3) % land.size()]),
                                            townAt(3, land[(i * 13 + 11) % land.size()])};
        const std::vector<PopulationGroup> groups{
            PopulationGroup{10, land[(i + 5) % land.size()], 200, 1, 1, kUnsettledGroup, 0},
            PopulationGroup{11, land[(i * 3 + 1) % land.size()], 200, 1, 1, kUnsettledGroup, 0}};
        const std::optional<HexCoord> expected = plainDestination(map, climate, towns, groups, land[i]);
        found += expected ? 1 : 0;
        EXPECT_EQ(expansionDestination(map, climate, towns, groups, towns.front(), 22, 1), expected)
            << formatHexCoord(land[i]);
    }
    // Two searches that both answered nothing would also agree, so more than half of the starts
    // must have a real destination.
    EXPECT_GT(found, land.size() / 2);
}

// Land reaches only 2 hexes from the town, one short of the required 3, so the search has to
// report an empty result instead of a tile that is too near.
TEST(ExpansionDestination, NoneWhereAllLandLiesNearATown) {
    const TestWorld world = makeTestWorld(8, 2);
    const std::vector<Settlement> towns{townAt(1, {0, 0})};
    EXPECT_FALSE(expansionDestination(world.map, world.climate, towns, {}, towns.front(), 22, 1).has_value());
}

// The running campaign's capital 3 at (0, 0) made an Expansion town of 1000 with full defense.
SimulationState expandingCapital(GameplayRevision revision, std::uint32_t population = 1000) {
    SimulationState state = midGameCampaign(revision);
    Settlement& capital = *findSettlement(state.settlements(), 3);
    capital.focus = kExpansion;
    capital.population = population;
    // Full defense is population / 40 + 80, so 1000 people give 25 + 80 = 105. Starting at the
    // limit makes a later drop in population visible as a drop in defense.
    capital.defense = static_cast<std::uint32_t>(maxSettlementDefense(population));
    // The founding group carries the same head count as its town, and the two have to be changed
    // together.
    findFoundingGroup(state.populationGroups(), 3)->size = population;
    return state;
}

// The counter goes 1, 2 and then back to 0 on the turn 200 people leave, so six turns give two
// departures: 1000 to 800 to 600. The state is also encoded and decoded after each turn, which
// covers the half-counted turns as well as the departures.
TEST(SettlementExpansion, SettlersSetOutOnTheThirdTurnAndAgainThreeTurnsLater) {
    SimulationState state = expandingCapital(22);
    expectDecodesToSameBytes(state);
    std::vector<std::uint32_t> progress;
    std::vector<std::uint32_t> population;
    for (int turn = 0; turn < 6; ++turn) {
        state.expandSettlements();
        const Settlement& capital = *findSettlement(state.settlements(), 3);
        progress.push_back(capital.expansionProgress);
        population.push_back(capital.population);
        expectDecodesToSameBytes(state);
    }
    EXPECT_EQ(progress, (std::vector<std::uint32_t>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(population, (std::vector<std::uint32_t>{1000, 1000, 800, 800, 800, 600}));
    // The rival's Sustenance town never sends settlers.
    EXPECT_EQ(findSettlement(state.settlements(), 4)->expansionProgress, 2u);
}

// Follows one departure through everything it writes. The two revisions differ only in where the
// player's settlers appear: at home under 22, at the chosen destination (0, -3) under 21.
TEST(SettlementExpansion, TheSettlersGroupPartyKnowledgeAndEvent) {
    struct Case {
        GameplayRevision revision;
        EntityId owner;
        HexCoord spawn;
    };
    // The player's settlers gather at home under the newest rules; the rival's and older ones go out.
    const Case cases[] = {{22, 1, {0, 0}}, {21, 1, {0, -3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "revision " << int{c.revision});
        SimulationState state = expandingCapital(c.revision);
        Settlement& capital = *findSettlement(state.settlements(), 3);
        // Two turns are already counted, so a single step reaches the threshold of 3.
        capital.expansionProgress = 2;
        const EntityId groupId = state.nextEntityId();
        const std::uint64_t sequence = state.nextDomainEventSequence();
        state.expandSettlements();

        // The departure uses two ids in a fixed order: the group takes the first and the explorer
        // the second. The explorer also stores the group's id, so swapping the order would break
        // the link checked below.
        EXPECT_EQ(state.nextEntityId(), groupId + 2);
        const Settlement& after = *findSettlement(state.settlements(), 3);
        EXPECT_EQ(after.population, 800u);
        EXPECT_EQ(after.defense, 100u) << "1000 people held 105, 800 hold 100";
        EXPECT_EQ(findFoundingGroup(state.populationGroups(), 3)->size, 800u);
        EXPECT_EQ(state.populationGroups().back(),
                  (PopulationGroup{groupId, c.spawn, 200, 1, 1, kUnsettledGroup, 0}));
        EXPECT_EQ(state.explorers().back(), (Explorer{groupId + 1, c.owner, c.spawn, 0, groupId}));

        // The size is asserted before front() is read, since reading the front of an empty list is
        // undefined.
        ASSERT_EQ(state.domainEvents().size(), 1u);
        const auto* placed = std::get_if<PopulationPlacedEvent>(&state.domainEvents().front());
        ASSERT_NE(placed, nullptr);
        const SurfaceTile surface = *state.worldMap().surfaceAt(c.spawn);
        // The expected event is filled field by field and compared whole, so a wrong value in any
        // compared field fails. Its terrain values come from the spawn tile, which differs between
        // the two revisions.
        PopulationPlacedEvent expected;
        expected.sequence = sequence;
        expected.populationGroup = groupId;
        expected.location = c.spawn;
        expected.size = 200;
        expected.cultureTag = 1;
        expected.occupationClass = 1;
        expected.terrainClass = surface.terrainClass;
        expected.elevationRaw = surface.elevation.raw();
        expected.fertilityRaw = surfaceFertility(surface).raw();
        expected.selectionWeight = selectionWeight(surface);
        expected.sourceSettlement = 3;
        expected.sourceFocus = kExpansion;
        expected.thresholdTurns = 3;
        expected.ownerPolity = c.owner;
        expected.sourcePopulationBefore = 1000;
        expected.populationMoved = 200;
        expected.sourcePopulationAfter = 800;
        EXPECT_EQ(*placed, expected);
        expectDecodesToSameBytes(state);
    }
}

// Limits on Easy are three quarters of the usual ones, rounded down: 105 becomes 78 for 1000
// people and 100 becomes 75 for 800. The departure must lower the defense to the scaled limit, not
// to 100.
TEST(SettlementExpansion, TheRivalsSettlersGoOutAndItsTownKeepsTheDifficultyLimit) {
    SimulationState state = midGameCampaign(22);
    state.matchDifficulty() = static_cast<std::uint8_t>(MatchDifficulty::Easy);
    Settlement& rival = *findSettlement(state.settlements(), 4);
    rival.focus = kExpansion;
    rival.expansionProgress = 2;
    rival.population = 1000;
    rival.defense = 78; // 105 on Easy
    findFoundingGroup(state.populationGroups(), 4)->size = 1000;
    const HexCoord rivalHome = rival.location;
    // Asked before the step, while the towns and groups are still those the step will see;
    // afterwards the new group would occupy the tile and change the answer.
    const std::optional<HexCoord> destination = expansionDestination(
        state.worldMap(), state.climate(), state.settlements(), state.populationGroups(), rival, 22, 2);
    ASSERT_TRUE(destination.has_value());
    // If the destination were the home tile, the location check below could not tell going out
    // from gathering at home.
    ASSERT_NE(*destination, rivalHome);
    state.expandSettlements();
    const Settlement& after = *findSettlement(state.settlements(), 4);
    EXPECT_EQ(after.population, 800u);
    EXPECT_EQ(after.defense, 75u);
    EXPECT_EQ(state.explorers().back().location, *destination);
    EXPECT_EQ(state.explorers().back().ownerPolity, 2u);
    expectDecodesToSameBytes(state);
}

// A departure takes 200 people and must leave at least one behind. At exactly 200 the counter
// waits at 2 rather than restarting, so the town can send settlers as soon as it has grown.
TEST(SettlementExpansion, ATownOfTwoHundredWaitsAndOneOfTwoHundredAndOneLeavesOne) {
    for (const std::uint32_t population : {200u, 201u}) {
        SCOPED_TRACE(population);
        SimulationState state = expandingCapital(22, population);
        findSettlement(state.settlements(), 3)->expansionProgress = 2;
        const std::size_t groups = state.populationGroups().size();
        state.expandSettlements();
        const Settlement& capital = *findSettlement(state.settlements(), 3);
        if (population == 200) {
            EXPECT_EQ(capital.expansionProgress, 2u);
            EXPECT_EQ(capital.population, 200u);
            EXPECT_EQ(state.populationGroups().size(), groups);
            EXPECT_TRUE(state.domainEvents().empty());
        } else {
            EXPECT_EQ(capital.expansionProgress, 0u);
            EXPECT_EQ(capital.population, 1u);
            EXPECT_EQ(state.populationGroups().size(), groups + 1);
        }
        expectDecodesToSameBytes(state);
    }
}

// Even though the player's settlers would gather at home under revision 22, they leave only if a
// destination exists. Without one the counter holds at 2, nobody is taken from the town and no
// event is written.
TEST(SettlementExpansion, WithNowhereToGoTheSettlersTryAgainNextTurn) {
    SimulationState state = expandingCapital(22);
    findSettlement(state.settlements(), 3)->expansionProgress = 2;
    // Turn every tile but the towns' own to water.
    state.worldMap().forEachTile([&](HexCoord h) {
        // Land survives only within 2 hexes of (0, 0) or (4, -2), and every such tile is too close
        // to a town to be chosen.
        if (hexDistance(h, {0, 0}) > 2 && hexDistance(h, {4, -2}) > 2) {
            state.worldMap().setSurface(h, SurfaceTile{Fixed::fromRatio(-1, 2), kTerrainOcean});
        }
    });
    state.expandSettlements();
    EXPECT_EQ(findSettlement(state.settlements(), 3)->expansionProgress, 2u);
    EXPECT_EQ(findSettlement(state.settlements(), 3)->population, 1000u);
    EXPECT_TRUE(state.domainEvents().empty());
}

// Turns the outcome into text so that a missing exception shows up as a readable mismatch.
// Exceptions outside the logic_error family pass through and fail the test by themselves.
std::string logicErrorOf(SimulationState& state) {
    try {
        state.expandSettlements();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "<expanded>";
}

// Both states have the counter at 2, so the step really tries to send settlers and meets the
// broken link. A waiting town might not reach these checks.
TEST(SettlementExpansion, AnExpandingTownWithoutItsGroupOrOwnerBreaksTheStep) {
    SimulationState noGroup = expandingCapital(22);
    findSettlement(noGroup.settlements(), 3)->expansionProgress = 2;
    // The group still exists but is no longer tied to the town, so the founding-group lookup finds
    // nothing.
    findFoundingGroup(noGroup.populationGroups(), 3)->associationKind = kUnsettledGroup;
    EXPECT_EQ(logicErrorOf(noGroup), "expanding settlement lacks associated population");
    SimulationState noOwner = expandingCapital(22);
    findSettlement(noOwner.settlements(), 3)->expansionProgress = 2;
    findSettlement(noOwner.settlements(), 3)->ownerPolity = 77;
    EXPECT_EQ(logicErrorOf(noOwner), "expanding settlement lost its owning polity");
}

} // namespace
} // namespace tavro::test
