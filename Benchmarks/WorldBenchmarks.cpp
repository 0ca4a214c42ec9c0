/*
 * Times how long a world takes to make and how long its stored parts take to read back. Two cases
 * build their result anew in each pass; the other three read bytes that worldBlocksOfRadius
 * prepares before the timed loop, so that only the reading counts. Every case hands a piece of its
 * result to DoNotOptimize, because the compiler could otherwise drop work that nobody uses.
 */
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "World/AuthoredWorld.h"
#include "World/KnownTileSet.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <benchmark/benchmark.h>

#include <vector>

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
// ArgsProduct crosses the two lists into six runs: radius 14, 48 and 512, each with revision 1 and
// 2. The order of the lists matters, since the radius is read as range(0) and the revision as
// range(1).
BENCHMARK(GenerateWorldWithClimate)->ArgsProduct({{14, 48, 512}, {1, 2}})->Unit(benchmark::kMillisecond);

// The asset the engine puts into the load-authored-world command: table copy and checksum.
void BuildAuthoredWorld(benchmark::State& state) {
    for (auto _ : state) {
        tavro::AuthoredWorld world = tavro::buildAuthoredWorld();
        benchmark::DoNotOptimize(world.checksum);
    }
}
BENCHMARK(BuildAuthoredWorld)->Unit(benchmark::kMillisecond);

// The three world blocks the state reader reads, each from the bytes its writer made.
struct WorldBlocks {
    tavro::WorldMap map;
    std::vector<std::uint8_t> surface;
    std::vector<std::uint8_t> climate;
    std::vector<std::uint8_t> knowledge;
};

// The map is made first because the climate and the knowledge are both derived from it. It is kept
// beside the bytes because their readers are given the same map again.
WorldBlocks worldBlocksOfRadius(std::int32_t radius) {
    WorldBlocks blocks{tavro::WorldMap::generate(radius, 909, 1), {}, {}, {}};
    tavro::CanonicalWriter surface;
    blocks.map.writeSurfaceCanonical(surface);
    blocks.surface = surface.take();
    tavro::CanonicalWriter climate;
    tavro::WorldClimate::generate(blocks.map, 1).writeCanonical(climate);
    blocks.climate = climate.take();
    tavro::KnownTileSet known(1, blocks.map);
    // The reveal is given the map's own radius, so the known area grows with the benchmark's
    // argument.
    known.revealRadius(blocks.map, {}, radius);
    tavro::CanonicalWriter knowledge;
    known.writeCanonical(knowledge);
    blocks.knowledge = knowledge.take();
    return blocks;
}

// Reading the climate block runs its whole validation: ranges, drainage forest and flow conservation.
void ReadClimateBlock(benchmark::State& state) {
    const WorldBlocks blocks = worldBlocksOfRadius(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        // A new reader for each pass, so that every pass starts at the block's first byte.
        tavro::CanonicalReader reader(blocks.climate);
        tavro::WorldClimate climate = tavro::WorldClimate::readCanonical(reader, blocks.map);
        benchmark::DoNotOptimize(climate.tiles().data());
    }
}
BENCHMARK(ReadClimateBlock)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);

void ReadSurfaceBlock(benchmark::State& state) {
    const auto radius = static_cast<std::int32_t>(state.range(0));
    // Only the surface bytes and the radius are used here: the surface is the one block read
    // without a map.
    const WorldBlocks blocks = worldBlocksOfRadius(radius);
    for (auto _ : state) {
        tavro::CanonicalReader reader(blocks.surface);
        benchmark::DoNotOptimize(tavro::WorldMap::readSurfaceCanonical(reader, radius).chunkCount());
    }
}
BENCHMARK(ReadSurfaceBlock)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);

void ReadKnowledgeSet(benchmark::State& state) {
    const WorldBlocks blocks = worldBlocksOfRadius(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        tavro::CanonicalReader reader(blocks.knowledge);
        // The 1 repeats the first argument the set was made with in worldBlocksOfRadius.
        const tavro::KnownTileSet set = tavro::KnownTileSet::readCanonical(reader, blocks.map, 1, 0);
        benchmark::DoNotOptimize(set.words.data());
    }
}
BENCHMARK(ReadKnowledgeSet)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace
