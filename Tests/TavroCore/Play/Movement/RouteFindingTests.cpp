/*
 * Pins down route searches and step costs on small hand-built hex maps, and on one generated map
 * for comparisons. A RouteWorld supplies map and climate, knownExcept says what the mover has
 * discovered, and the find functions turn both into a RouteResult whose status, path, cost and
 * remaining movement are checked. Rules change with the gameplay revision: up to 2 the climb sets
 * the price of a land step, from 3 terrain does and mountains close, and from 6 a step costs no
 * more than the mover's full movement. Searches through a RouteContext must match those without
 * one.
 */
#include "Support/RouteWorld.h"

#include "Play/Movement/RouteContext.h"
#include "Play/Movement/RouteFinding.h"
#include "Play/Movement/RouteStepCost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace tavro::test {
namespace {

constexpr EntityId kOwner = 1;
constexpr EntityId kMoverId = 7;
using enum Ground;

// The default of 100 is far more than the routes on these small maps cost, so tests that leave it
// out never run into BeyondMovement.
RouteMover moverAt(HexCoord location, std::uint32_t movement = 100) {
    return RouteMover{kMoverId, kOwner, location, movement};
}

// Keeps the tiles and drops costs and climbs. A path lists the tiles entered, so the start is not
// in it: a walk from (0, 0) to (1, 1) gives two tiles.
std::vector<HexCoord> tilesOf(const RouteResult& result) {
    std::vector<HexCoord> tiles;
    for (const RouteStep& step : result.path) {
        tiles.push_back(step.destination);
    }
    return tiles;
}

// Results hold the status as a plain byte, and a scoped enum does not convert to one by itself.
std::uint8_t status(RouteStatus s) {
    return static_cast<std::uint8_t>(s);
}

TEST(RouteFinding, RefusesBeforeSearchingAndReportsWhatItCannotReach) {
    // A mountain ring around (3,-3) leaves it unreachable; (2,2) is sea and (-2,0) a mountain.
    std::map<HexCoord, Ground> ground{{{2, 2}, Ocean}, {{-2, 0}, Mountain}, {{0, 0}, Mountain}};
    for (const HexCoord n : hexNeighbours({3, -3})) {
        ground[n] = Mountain;
    }
    const RouteWorld world(4, ground);
    // The centre is both a mountain and undiscovered, so the first case shows that standing there
    // already is noticed before either fact can refuse the move.
    const KnownTileSet known = world.knownExcept(kOwner, {{0, 0}, {-3, 3}});
    struct Case {
        const char* name;
        HexCoord start, destination;
        bool allowUndiscovered;
        GameplayRevision revision;
        RouteStatus expected;
    };
    // Each row is decided by the first check that applies. Leaving the map counts as unknown even
    // when undiscovered tiles are allowed. The mountain at (-2, 0) flips from passable to
    // impassable between revisions 2 and 3, and under 2 its route must still bend round the
    // undiscovered centre. The ringed tile is fine as a destination, so its refusal comes from the
    // search itself.
    const Case cases[] = {
        {"standing on an unknown mountain already", {0, 0}, {0, 0}, false, 22, RouteStatus::AlreadyThere},
        {"an undiscovered destination", {1, 0}, {-3, 3}, false, 22, RouteStatus::DestinationUnknown},
        {"off the map", {1, 0}, {5, 0}, true, 22, RouteStatus::DestinationUnknown},
        {"a known sea destination", {1, 0}, {2, 2}, false, 22, RouteStatus::DestinationImpassable},
        {"a known mountain under terrain movement",
         {1, 0},
         {-2, 0},
         false,
         3,
         RouteStatus::DestinationImpassable},
        {"a mountain before terrain movement", {1, 0}, {-2, 0}, false, 2, RouteStatus::Found},
        {"ringed by mountains", {1, 0}, {3, -3}, false, 22, RouteStatus::NoRoute},
        {"an undiscovered destination may be searched for", {1, 0}, {-3, 3}, true, 22, RouteStatus::Found},
    };
    for (const Case& c : cases) {
        const RouteMover mover = moverAt(c.start, 9);
        const RouteResult r = findRoute(world.map, world.climate, mover, known, c.destination,
                                        {c.allowUndiscovered, MovementDomain::Land, c.revision, 4, false});
        EXPECT_EQ(r.status, status(c.expected)) << c.name;
        // Refused results must still echo the request, so that a caller can tell from the result
        // alone who wanted to go where.
        EXPECT_EQ(r.issuer, kOwner) << c.name;
        EXPECT_EQ(r.mover, kMoverId) << c.name;
        EXPECT_EQ(r.start, c.start) << c.name;
        EXPECT_EQ(r.destination, c.destination) << c.name;
        // These refusals spend nothing: no path, cost 0 and the full 9 movement. A route that is
        // merely too long behaves differently and keeps its path, as a later test shows.
        if (c.expected != RouteStatus::Found) {
            EXPECT_TRUE(r.path.empty()) << c.name;
            EXPECT_EQ(r.cost, 0u) << c.name;
            EXPECT_EQ(r.movementLeft, 9u) << c.name;
        } else {
            EXPECT_EQ(r.path.back().destination, c.destination) << c.name;
            EXPECT_EQ(r.movementLeft, 9u - r.cost) << c.name;
        }
    }
}

TEST(RouteFinding, UndiscoveredTilesCostOneWhenAllowed) {
    // Known woods at (1,0) cost 2; the unknown tile beside them is a mountain, taken as passable at 1.
    const RouteWorld world(4, {{{1, 0}, Woods}, {{1, -1}, Mountain}});
    const KnownTileSet known = world.knownExcept(kOwner, {{1, -1}});
    const RouteMover mover = moverAt({0, 0});

    // Just (1, 0) and (1, -1) touch both ends. With the second one unknown the search takes the
    // woods, 2 + 1 = 3, as going round both takes at least four steps.
    const RouteResult knownOnly =
        findUnitRoute(world.map, world.climate, mover, known, {2, -1}, MovementDomain::Land, 22, 4);
    EXPECT_EQ(knownOnly.status, status(RouteStatus::Found));
    EXPECT_EQ(knownOnly.cost, 3u);
    EXPECT_EQ(tilesOf(knownOnly), (std::vector<HexCoord>{{1, 0}, {2, -1}}));

    // Allowing the unknown tile gives 1 + 1 = 2. The steps onto and off it both report no
    // elevation change, so the result does not give away the mountain hidden there.
    const RouteResult through = findUnitRouteThroughUnknown(world.map, world.climate, mover, known, {2, -1},
                                                            MovementDomain::Land, 22, 4);
    EXPECT_EQ(through.status, status(RouteStatus::Found));
    EXPECT_EQ(through.cost, 2u);
    EXPECT_EQ(through.path,
              (std::vector<RouteStep>{{{1, -1}, 1, Fixed(), false}, {{2, -1}, 1, Fixed(), false}}));

    // The explorer functions pair up in the same way: the preview crosses the unknown tile and the
    // ordinary route keeps to the known woods.
    const RouteResult explorer =
        findExplorerPreviewRoute(world.map, world.climate, mover, known, {2, -1}, 22, false);
    EXPECT_EQ(explorer.path, through.path);
    EXPECT_EQ(findExplorerRoute(world.map, world.climate, mover, known, {2, -1}, 22, false).path,
              knownOnly.path);
}

TEST(RouteFinding, CoastalPassageCrossesKnownCoastalWaterAtOneAStep) {
    // Two shores in a sea: the start and (3,0), with the strait (1,0), (2,0) between them.
    const RouteWorld world(3, {{{0, 0}, Plain}, {{3, 0}, Plain}}, {}, Ocean);
    const KnownTileSet known = world.knownExcept(kOwner);
    const RouteMover mover = moverAt({0, 0});
    // Without coastal passage the water itself is refused as a destination. The far shore, checked
    // last, is valid land and so fails as NoRoute instead.
    const RouteResult without = findExplorerRoute(world.map, world.climate, mover, known, {1, 0}, 22, false);
    EXPECT_EQ(without.status, status(RouteStatus::DestinationImpassable));
    const RouteResult toWater = findExplorerRoute(world.map, world.climate, mover, known, {1, 0}, 22, true);
    EXPECT_EQ(toWater.status, status(RouteStatus::Found));
    EXPECT_EQ(toWater.path, (std::vector<RouteStep>{{{1, 0}, 1, Fixed(), false}}));
    const RouteResult across = findExplorerRoute(world.map, world.climate, mover, known, {3, 0}, 22, true);
    EXPECT_EQ(across.status, status(RouteStatus::Found));
    EXPECT_EQ(across.cost, 3u);
    // Entering water reports no elevation change, even from the shore. The step back onto land
    // does report one, measured from the water tile's own elevation.
    const Fixed ashore = world.map.surfaceAt({3, 0})->elevation - world.map.surfaceAt({2, 0})->elevation;
    EXPECT_EQ(across.path,
              (std::vector<RouteStep>{
                  {{1, 0}, 1, Fixed(), false}, {{2, 0}, 1, Fixed(), false}, {{3, 0}, 1, ashore, false}}));
    EXPECT_EQ(findExplorerRoute(world.map, world.climate, mover, known, {3, 0}, 22, false).status,
              status(RouteStatus::NoRoute));
}

TEST(RouteFinding, ClimbsOfAQuarterAreSteepBeforeTerrainMovement) {
    // The start lies at this base height. The first step climbs exactly the steep limit and counts
    // as steep, so the limit is inclusive; the last one climbs a single raw unit less and does
    // not.
    const Fixed base = Fixed::fromRatio(1, 10);
    const Fixed quarter = Fixed::fromRaw(kSteepClimbRaw);
    const Fixed climbed = base + quarter;
    const Fixed nearly = climbed - Fixed::fromRaw(1);
    // Along the row: up a quarter, down it again, up a hair less than a quarter. The mountains beside the
    // row are passable before terrain movement, but every detour starts with a steep climb onto them.
    const RouteWorld world(4,
                           {{{0, -1}, Mountain},
                            {{1, -1}, Mountain},
                            {{2, -1}, Mountain},
                            {{3, -1}, Mountain},
                            {{-1, 1}, Mountain},
                            {{0, 1}, Mountain},
                            {{1, 1}, Mountain},
                            {{2, 1}, Mountain}},
                           {{{1, 0}, climbed}, {{2, 0}, base}, {{3, 0}, nearly}});
    const KnownTileSet known = world.knownExcept(kOwner);
    const RouteResult r =
        findUnitRoute(world.map, world.climate, moverAt({0, 0}), known, {3, 0}, MovementDomain::Land, 1, 4);
    ASSERT_EQ(r.status, status(RouteStatus::Found));
    // The costs are 2 + 1 + 1 = 4. Going down the same quarter is not steep, since the sign of the
    // change matters and not just its size. A detour over the mountains costs at least 2 + 1 + 1 +
    // 1 = 5.
    EXPECT_EQ(r.path, (std::vector<RouteStep>{{{1, 0}, 2, quarter, true},
                                              {{2, 0}, 1, base - climbed, false},
                                              {{3, 0}, 1, nearly - base, false}}));
    EXPECT_EQ(r.cost, 4u);
}

TEST(RouteStepCost, TerrainCostsByRevisionAndMovement) {
    const RouteWorld world(
        2,
        {{{1, 0}, WoodedRiverHill}, {{0, 1}, Woods}, {{1, -1}, Hills}, {{-1, 0}, River}, {{-1, 1}, Ocean}});
    struct Case {
        const char* name;
        HexCoord destination;
        MovementDomain domain;
        GameplayRevision revision;
        std::uint32_t fullMovement;
        std::uint32_t cost;
    };
    // Plain costs 1, and woods, hills and river add 1 each, so the wooded river hill comes to 4.
    // From revision 6 a step is limited to the full movement: 4 becomes 2 for a mover with 2 and 3
    // for one with 3, while revision 5 still charges 4. Under 2 the terrain is ignored and the
    // steep climb gives 2.
    const Case cases[] = {
        {"plain", {0, 0}, MovementDomain::Land, 22, 4, 1},
        {"woods", {0, 1}, MovementDomain::Land, 22, 4, 2},
        {"hills", {1, -1}, MovementDomain::Land, 22, 4, 2},
        {"river", {-1, 0}, MovementDomain::Land, 22, 4, 2},
        {"wooded river hill under 5", {1, 0}, MovementDomain::Land, 5, 2, 4},
        {"wooded river hill under 6, movement 2", {1, 0}, MovementDomain::Land, 6, 2, 2},
        {"wooded river hill under 6, movement 4", {1, 0}, MovementDomain::Land, 6, 4, 4},
        {"wooded river hill under 22, movement 3", {1, 0}, MovementDomain::Land, 22, 3, 3},
        {"under 2 only the climb counts", {1, 0}, MovementDomain::Land, 2, 4, 2},
        {"naval always 1", {-1, 1}, MovementDomain::Naval, 22, 4, 1},
    };
    const HexCoord origin{0, 0};
    for (const Case& c : cases) {
        // The naval row starts from a land tile, which works because this function prices a step
        // without asking whether the mover may stand at either end.
        const RouteStep step = routeStepCost(world.map, world.climate, origin, c.destination, c.domain,
                                             c.revision, c.fullMovement);
        EXPECT_EQ(step.destination, c.destination) << c.name;
        EXPECT_EQ(step.cost, c.cost) << c.name;
        // Naval steps report zero whatever the two heights are, which also spares them the
        // subtraction that can overflow.
        if (c.domain == MovementDomain::Naval) {
            EXPECT_EQ(step.elevationChange, Fixed()) << c.name;
        } else {
            EXPECT_EQ(step.elevationChange,
                      world.map.surfaceAt(c.destination)->elevation - world.map.surfaceAt(origin)->elevation)
                << c.name;
        }
        // Steepness belongs to the old climb rule. A cost of 2 from woods or hills under later
        // revisions must not set the flag.
        EXPECT_EQ(step.steep, c.revision <= 2 && c.cost == 2) << c.name;
    }
}

TEST(RouteStepCost, ElevationsTooFarApartThrowInsteadOfWrapping) {
    // The highest raw value minus the lowest does not fit 64 bits, so computing the climb between
    // these two tiles has to throw.
    const Fixed highest = Fixed::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Fixed deepest = Fixed::fromRaw(std::numeric_limits<std::int64_t>::min());
    RouteWorld world(2, {{{1, 0}, Ocean}});
    world.map.setSurface({1, 0}, {deepest, kTerrainOcean});
    world.map.setSurface({2, 0}, {highest, kTerrainLand});
    // Both revisions throw although just the older one prices by climb, because a land step
    // reports its elevation change in either case. The naval step never takes the difference and
    // still costs 1.
    EXPECT_THROW(routeStepCost(world.map, world.climate, {1, 0}, {2, 0}, MovementDomain::Land, 22, 4),
                 std::overflow_error);
    EXPECT_THROW(routeStepCost(world.map, world.climate, {1, 0}, {2, 0}, MovementDomain::Land, 1, 4),
                 std::overflow_error);
    EXPECT_EQ(routeStepCost(world.map, world.climate, {1, 0}, {2, 0}, MovementDomain::Naval, 22, 4).cost, 1u);
    // Over the water with coastal passage the step ashore is the one that overflows (before terrain
    // movement, so that the highest tile is no impassable mountain).
    const KnownTileSet known = world.knownExcept(kOwner);
    EXPECT_THROW(findExplorerRoute(world.map, world.climate, moverAt({0, 0}), known, {2, 0}, 2, true),
                 std::overflow_error);
    // Under terrain movement even a low shore is too far above the deepest water.
    world.map.setSurface({2, 0}, {Fixed::fromRatio(1, 10), kTerrainLand});
    EXPECT_THROW(findExplorerRoute(world.map, world.climate, moverAt({0, 0}), known, {2, 0}, 22, true),
                 std::overflow_error);
    // Built after the last setSurface, because a context keeps the terrain facts it works out and
    // should not see the map change under it. The mover starts on the water tile, so its first
    // step ashore is the one that throws.
    RouteContext context(world.map, world.climate);
    EXPECT_THROW(findUnitRouteThroughUnknownInContext(context, moverAt({1, 0}), known, {2, 0},
                                                      MovementDomain::Land, 22, 4),
                 std::overflow_error);
}

TEST(IsPassableTerrain, ByDomainTerrainAndRevision) {
    RouteWorld world(2, {{{1, 0}, Mountain}, {{0, 1}, Ocean}});
    // A climate one tile short: the last tile in canonical order, (0, 2), has no climate record.
    std::vector<ClimateTile> shortClimate = world.climate.tiles();
    // Copying the list and dropping its last entry keeps the other tiles matched with their own
    // climate records.
    shortClimate.pop_back();
    const WorldClimate partial(std::move(shortClimate));
    struct Case {
        const char* name;
        HexCoord hex;
        MovementDomain domain;
        GameplayRevision revision;
        bool climateShort;
        bool expected;
    };
    // Off the map is impassable for both domains. From revision 3 a land tile needs a climate
    // record to be judged, so without one it is refused; under revision 1 the climate plays no
    // part and the same tile is open.
    const Case cases[] = {
        {"plain land", {0, 0}, MovementDomain::Land, 22, false, true},
        {"off the map", {3, 0}, MovementDomain::Land, 22, false, false},
        {"off the map at sea", {0, 3}, MovementDomain::Naval, 22, false, false},
        {"sea for a ship", {0, 1}, MovementDomain::Naval, 22, false, true},
        {"land for a ship", {0, 0}, MovementDomain::Naval, 22, false, false},
        {"sea on foot", {0, 1}, MovementDomain::Land, 22, false, false},
        {"mountain under 3", {1, 0}, MovementDomain::Land, 3, false, false},
        {"mountain under 2", {1, 0}, MovementDomain::Land, 2, false, true},
        {"land without climate under 3", {0, 2}, MovementDomain::Land, 3, true, false},
        {"land without climate under 1", {0, 2}, MovementDomain::Land, 1, true, true},
    };
    for (const Case& c : cases) {
        // Binding by reference picks one of two climates that outlive the loop, so nothing is
        // copied per case.
        const WorldClimate& climate = c.climateShort ? partial : world.climate;
        EXPECT_EQ(isPassableTerrain(world.map, climate, c.hex, c.domain, c.revision), c.expected) << c.name;
    }
}

TEST(RouteFinding, BeyondTheMovementLeftKeepsThePathAndTheMovement) {
    // The mountains close the short ways round, leaving the row through both woods at 2 + 2 + 1 =
    // 5. The open detours north and south take six plain steps, so they lose by one.
    const RouteWorld world(3, {{{1, 0}, Woods},
                               {{2, 0}, Woods},
                               {{1, -1}, Mountain},
                               {{0, 1}, Mountain},
                               {{1, 1}, Mountain},
                               {{2, -1}, Mountain}});
    const KnownTileSet known = world.knownExcept(kOwner);
    const RouteResult r = findUnitRoute(world.map, world.climate, moverAt({0, 0}, 4), known, {3, 0},
                                        MovementDomain::Land, 22, 4);
    // A route that is too long is still returned with its true cost, while the movement stays at 4
    // because nothing has been spent. This lets a caller say by how much it falls short.
    EXPECT_EQ(r.status, status(RouteStatus::BeyondMovement));
    EXPECT_EQ(r.cost, 5u);
    EXPECT_EQ(r.movementLeft, 4u);
    EXPECT_EQ(tilesOf(r), (std::vector<HexCoord>{{1, 0}, {2, 0}, {3, 0}}));
    // The mover now has exactly the 5 needed, so the limit is inclusive and nothing is left. The
    // trailing 4 is the full movement that limits single steps; it does not bound the whole route.
    const RouteResult enough = findUnitRoute(world.map, world.climate, moverAt({0, 0}, 5), known, {3, 0},
                                             MovementDomain::Land, 22, 4);
    EXPECT_EQ(enough.status, status(RouteStatus::Found));
    EXPECT_EQ(enough.movementLeft, 0u);
}

TEST(RouteFinding, TiesGoToTheFirstInSearchOrder) {
    struct Case {
        const char* name;
        std::map<HexCoord, Ground> ground;
        HexCoord destination;
        std::vector<HexCoord> path;
    };
    const Case cases[] = {
        // Through (1,0) or (0,1): the lower tile index is expanded first and keeps the route.
        {"the row above first", {}, {1, 1}, {{1, 0}, {1, 1}}},
        {"a dearer first choice loses", {{{1, 0}, Woods}}, {1, 1}, {{0, 1}, {1, 1}}},
        // Round a mountain: north and south cost 3 each; the north side is expanded first, and the south
        // side's later arrival at the same cost changes nothing.
        {"round an obstacle", {{{1, 0}, Mountain}}, {2, 0}, {{1, -1}, {2, -1}, {2, 0}}},
        {"the other side when the first is blocked",
         {{{1, 0}, Mountain}, {{2, -1}, Mountain}},
         {2, 0},
         {{0, 1}, {1, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        const RouteWorld world(4, c.ground);
        const KnownTileSet known = world.knownExcept(kOwner);
        RouteContext context(world.map, world.climate);
        const RouteResult plain = findUnitRoute(world.map, world.climate, moverAt({0, 0}), known,
                                                c.destination, MovementDomain::Land, 22, 4);
        // All tiles are known here, so permission to cross unknown ones cannot matter, and the
        // search with a context must settle ties exactly as the plain one does.
        const RouteResult inContext = findUnitRouteThroughUnknownInContext(
            context, moverAt({0, 0}), known, c.destination, MovementDomain::Land, 22, 4);
        EXPECT_EQ(tilesOf(plain), c.path) << c.name;
        EXPECT_EQ(inContext, plain) << c.name;
    }
}

TEST(RouteContext, GivesTheSameRoutesAsSearchingWithoutOne) {
    const WorldMap map = WorldMap::generate(14, 909, 2);
    const WorldClimate climate = WorldClimate::generate(map, 2);
    KnownTileSet known(kOwner, map);
    // Revealing the full radius makes terrain the sole obstacle, so the routes do not depend on
    // discovery.
    known.revealRadius(map, {0, 0}, 14);
    std::vector<HexCoord> lands;
    map.forEachTile([&](HexCoord h) {
        if (map.surfaceAt(h)->terrainClass == kTerrainLand) {
            lands.push_back(h);
        }
    });
    // With at least 21 land tiles the loop below has two or more pairs to try: 0 to 7 and 7 to 14.
    ASSERT_GT(lands.size(), 20u);
    for (const GameplayRevision revision : {1, 5, 6, 22}) {
        // One context serves all pairs and both full movements of a revision. Its stored facts
        // must therefore not depend on who moves or on the limit applied to a step.
        RouteContext context(map, climate);
        int found = 0;
        // Each destination serves as the next start, so later searches tend to meet tiles the
        // context has already worked out. That reuse is what this test needs to exercise.
        for (std::size_t i = 0; i + 7 < lands.size(); i += 7) {
            const RouteMover mover = moverAt(lands[i], 30);
            for (const std::uint32_t fullMovement : {2u, 4u}) {
                const RouteResult alone = findUnitRouteThroughUnknown(
                    map, climate, mover, known, lands[i + 7], MovementDomain::Land, revision, fullMovement);
                const RouteResult shared = findUnitRouteThroughUnknownInContext(
                    context, mover, known, lands[i + 7], MovementDomain::Land, revision, fullMovement);
                EXPECT_EQ(shared, alone) << int{revision} << " from " << lands[i].q << "," << lands[i].r;
                // Counts real routes, because two searches that both fail would agree without
                // proving much.
                found += alone.status == status(RouteStatus::Found) ? 1 : 0;
                // The step costs must add up to the total whatever the status is: a route beyond
                // the movement keeps both, and a refused one has an empty path and cost 0.
                std::uint32_t sum = 0;
                for (const RouteStep& step : alone.path) {
                    sum += step.cost;
                }
                EXPECT_EQ(sum, alone.cost);
            }
        }
        EXPECT_GT(found, 0) << int{revision};
        // Asked from revision 3 on, when terrain decides passability and cost. The count may not
        // exceed the map's tiles, so meeting a tile again in another search must not count it
        // twice.
        if (revision >= 3) {
            EXPECT_GT(context.computedTileCount(), 0u);
            EXPECT_LE(context.computedTileCount(), map.tileCount());
        }
    }
}

} // namespace
} // namespace tavro::test

namespace tavro::test {
namespace {

// The search reads a tile's terrain facts where the rules name isPassableTerrain and routeStepCost.
TEST(RouteContext, TerrainFactsAgreeWithPassabilityAndStepCost) {
    const WorldMap map = WorldMap::generate(14, 909, 2);
    const WorldClimate climate = WorldClimate::generate(map, 2);
    RouteContext context(map, climate);
    map.forEachTile([&](HexCoord h) {
        // The dereference holds because forEachTile hands out tiles of this same map.
        const std::uint64_t index = *map.tileIndex(h);
        const TerrainFacts facts = context.terrainAt(index, h);
        // One stored record has to answer for both revisions, so passability must not differ
        // between 3 and 22.
        for (const GameplayRevision revision : {3, 22}) {
            EXPECT_EQ(facts.passableOnLand,
                      isPassableTerrain(map, climate, h, MovementDomain::Land, revision));
            EXPECT_EQ(facts.ocean, isPassableTerrain(map, climate, h, MovementDomain::Naval, revision));
        }
        if (map.surfaceAt(h)->terrainClass == kTerrainLand) {
            // The stored step cost is the full terrain price, and limitStepCost applies the
            // mover's limit afterwards: a stored 4 gives 2 for full movement 2. The fixed origin
            // (0, 0) does no harm, since under revision 22 it affects the reported climb but not
            // the cost.
            for (const std::uint32_t fullMovement : {1u, 2u, 3u, 4u}) {
                EXPECT_EQ(
                    limitStepCost(facts.stepCost, 22, fullMovement),
                    routeStepCost(map, climate, {0, 0}, h, MovementDomain::Land, 22, fullMovement).cost);
            }
        } else {
            // Tiles that are not land keep cost 1, the same price that naval steps and coastal
            // passage pay.
            EXPECT_EQ(facts.stepCost, 1u);
        }
    });
    // The loop asked for each tile once, so the context must now hold exactly one entry per tile
    // of the map.
    EXPECT_EQ(context.computedTileCount(), map.tileCount());
}

} // namespace
} // namespace tavro::test
