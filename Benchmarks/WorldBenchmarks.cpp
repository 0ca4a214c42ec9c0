#include "World/AuthoredWorld.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <benchmark/benchmark.h>

namespace {

// A new world as the generate-world command makes it: surface, then climate.
void GenerateWorldWithClimate(benchmark::State& state) {
    const auto radius = static_cast<std::int32_t>(state.range(0));
    const auto revision = static_cast<std::uint8_t>(state.range(1));
    for (auto _ : state) {
        tavro::WorldMap map = tavro::WorldMap::generate(radius, 909, revision);
        tavro::WorldClimate climate = tavro::WorldClimate::generate(map, revision);
        benchmark::DoNotOptimize(climate.tiles().data());
    }
}
BENCHMARK(GenerateWorldWithClimate)->ArgsProduct({{14, 48, 512}, {1, 2}})->Unit(benchmark::kMillisecond);

// The asset the engine puts into the load-authored-world command: table copy and checksum.
void BuildAuthoredWorld(benchmark::State& state) {
    for (auto _ : state) {
        tavro::AuthoredWorld world = tavro::buildAuthoredWorld();
        benchmark::DoNotOptimize(world.checksum);
    }
}
BENCHMARK(BuildAuthoredWorld)->Unit(benchmark::kMillisecond);

} // namespace
