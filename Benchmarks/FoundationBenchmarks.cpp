/*
 * Times low-level work on bytes and tiles: hashing a buffer, writing and reading a map's surface
 * block, and turning tile indices into coordinates and back. The surface benchmarks share one
 * deterministic way to fill a map, so writing and reading handle the same data at each radius.
 */
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/Fnv1a64.h"
#include "World/WorldMap.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace tavro {
namespace {

void BM_Fnv1a64OneMiB(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(1 << 20);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // 131 is odd, so each run of 256 bytes holds every byte value once.
        bytes[i] = static_cast<std::uint8_t>(i * 131);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fnv1a64(bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Fnv1a64OneMiB);

WorldMap filledMap(std::int32_t radius) {
    WorldMap map(radius);
    std::int64_t i = 0;
    map.forEachTile([&](HexCoord h) {
        // Counting starts at 1: tiles 1 and 2 are Land, 3 and 4 are Ocean with raw values -3 and
        // -4, and 5 to 7 are Land again.
        const bool land = (++i % 5) < 3;
        map.setSurface(h, SurfaceTile{Fixed::fromRaw(land ? i : -i), land ? kTerrainLand : kTerrainOcean});
    });
    return map;
}

void BM_SurfaceBlockWrite(benchmark::State& state) {
    const WorldMap map = filledMap(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        CanonicalWriter w;
        map.writeSurfaceCanonical(w);
        benchmark::DoNotOptimize(w.bytes().data());
    }
}
BENCHMARK(BM_SurfaceBlockWrite)->Arg(48)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_SurfaceBlockRead(benchmark::State& state) {
    const auto radius = static_cast<std::int32_t>(state.range(0));
    CanonicalWriter w;
    filledMap(radius).writeSurfaceCanonical(w);
    for (auto _ : state) {
        // Each iteration starts a new reader at the first byte, while w stays alive outside the
        // loop to hold the bytes.
        CanonicalReader r(w.bytes());
        benchmark::DoNotOptimize(WorldMap::readSurfaceCanonical(r, radius).chunkCount());
    }
}
BENCHMARK(BM_SurfaceBlockRead)->Arg(48)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_TileIndexAndCoordinate(benchmark::State& state) {
    const WorldMap map(512);
    const std::uint64_t count = map.tileCount();
    std::uint64_t index = 0;
    for (auto _ : state) {
        const auto h = map.coordinateAt(index);
        benchmark::DoNotOptimize(map.tileIndex(*h));
        // 7919 is prime and does not divide the tile count, so the steps jump about the map and
        // visit every index before returning to 0. The remainder keeps index below count.
        index = (index + 7919) % count;
    }
}
BENCHMARK(BM_TileIndexAndCoordinate);

} // namespace
} // namespace tavro
