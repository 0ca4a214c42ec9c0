#include "LandStretch.h"

#include "Play/Movement/RouteContext.h"
#include "Play/Movement/RouteFinding.h"
#include "World/KnownTileSet.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

constexpr tavro::GameplayRevision kRevision = 22;
constexpr std::uint32_t kFullMovement = 4;

// A generated world known in full, and the longest route across its largest stretch of passable land:
// from its first passable tile to the reachable one farthest from it.
struct CrossMapRoute {
    tavro::WorldMap map;
    tavro::WorldClimate climate;
    tavro::KnownTileSet known;
    tavro::RouteMover mover;
    tavro::HexCoord destination;
};

CrossMapRoute crossMapRoute(std::int32_t radius) {
    tavro::WorldMap map = tavro::WorldMap::generate(radius, 909, 2);
    tavro::WorldClimate climate = tavro::WorldClimate::generate(map, 2);
    tavro::KnownTileSet known(1, map);
    known.revealRadius(map, {}, radius);
    const tavro::bench::LandStretch stretch = tavro::bench::largestLandStretch(map, climate, kRevision);
    return {
        std::move(map), std::move(climate), std::move(known), {2, 1, stretch.start, 0xFFFFFFFF}, stretch.end};
}

void reportRoute(benchmark::State& state, const CrossMapRoute& route, const tavro::RouteResult& result) {
    if (result.status != static_cast<std::uint8_t>(tavro::RouteStatus::Found)) {
        state.SkipWithError("no route across the map");
    }
    state.counters["steps"] = static_cast<double>(result.path.size());
    state.counters["distance"] = tavro::hexDistance(route.mover.location, route.destination);
}

// One search on its own, as a unit move or a preview makes it: its working arrays are made and freed.
void FindRouteAcrossTheMap(benchmark::State& state) {
    const CrossMapRoute route = crossMapRoute(static_cast<std::int32_t>(state.range(0)));
    tavro::RouteResult result;
    for (auto _ : state) {
        result = tavro::findUnitRoute(route.map, route.climate, route.mover, route.known, route.destination,
                                      tavro::MovementDomain::Land, kRevision, kFullMovement);
        benchmark::DoNotOptimize(result.cost);
    }
    reportRoute(state, route, result);
}
BENCHMARK(FindRouteAcrossTheMap)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);

// Searches in a series, as the rival plans them: one context keeps the terrain and the working arrays.
void FindRouteAcrossTheMapInContext(benchmark::State& state) {
    const CrossMapRoute route = crossMapRoute(static_cast<std::int32_t>(state.range(0)));
    tavro::RouteContext context(route.map, route.climate);
    tavro::RouteResult result;
    for (auto _ : state) {
        result = tavro::findUnitRouteThroughUnknownInContext(context, route.mover, route.known,
                                                             route.destination, tavro::MovementDomain::Land,
                                                             kRevision, kFullMovement);
        benchmark::DoNotOptimize(result.cost);
    }
    reportRoute(state, route, result);
}
BENCHMARK(FindRouteAcrossTheMapInContext)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace
