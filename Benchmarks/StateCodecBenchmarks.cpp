// Decoding with every check, encoding at the current version, and hashing, for worlds of the default,
// authored and largest radius. Run in a fresh process with no environment settings.
#include "Foundation/Fnv1a64.h"
#include "Foundation/SerializationError.h"
#include "State/SimulationState.h"
#include "World/KnownTileSet.h"
#include "World/LandformClass.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace tavro;

// A generated world with two polities that know every tile, a settler party each and a dozen units.
SimulationState campaignOfRadius(std::int32_t radius) {
    // The members are filled by hand and handed over whole at the end. Entity ids run on from the
    // polities: 1 and 2 are the polities, 3 and 4 the settler parties, and the units follow from
    // 5.
    SimulationStateMembers m;
    m.worldMap = WorldMap::generate(radius, 909, 1);
    m.climate = WorldClimate::generate(m.worldMap, 1);
    m.populationSeedingStream = Pcg32Stream(909, kPopulationSeedingStream);
    m.worldInitialized = true;
    m.polities = {Polity{1, 0}, Polity{2, 0}};
    std::vector<HexCoord> land;
    // Every tile is visited, but the size check keeps only the first 14 land tiles in visiting
    // order. At least one must be found, because front and back are read below.
    m.worldMap.forEachTile([&](HexCoord h) {
        if (land.size() < 14 && m.worldMap.surfaceAt(h)->terrainClass == kTerrainLand) {
            land.push_back(h);
        }
    });
    EntityId next = 3;
    m.explorers = {Explorer{next++, 1, land.front(), 4, 0}, Explorer{next++, 2, land.back(), 4, 0}};
    // The first and last tiles already hold the settler parties, so units take those between: 14
    // tiles give i from 1 to 12, twelve units with ids 5 to 16. Writing i + 1 < size avoids
    // subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < land.size(); ++i) {
        Unit u;
        u.id = next++;
        // Odd i goes to polity 2 and even i to polity 1, so twelve units split six and six.
        u.ownerPolity = i % 2 == 0 ? 1 : 2;
        u.location = land[i];
        u.kind = 1;
        u.strength = 10;
        u.health = 100;
        u.currentMovement = 4;
        u.reactions = 2;
        u.attacks = 1;
        m.units.push_back(u);
    }
    // Each polity gets one knowledge, one research and one treasury record, added in ascending
    // owner order. Revealing with the world's own radius is what makes every tile known.
    for (const EntityId owner : {1, 2}) {
        KnownTileSet known(owner, m.worldMap);
        known.revealRadius(m.worldMap, {}, radius);
        m.polityKnowledge.push_back(known);
        m.researchStates.push_back(ResearchState{owner, 0, 0, 1});
        m.treasuryAccounts.push_back(TreasuryAccount{owner, 0, 0, 0, 0});
    }
    // The counter must stand past the last id handed out, 17 after twelve units, or a later
    // allocation would repeat an id.
    m.nextEntityId = next;
    m.nextDomainEventSequence = 1;
    return SimulationState(std::move(m));
}

// Generates and encodes a world once per radius and process, since the library may call a
// benchmark function several times while it settles on an iteration count. The returned reference
// stays good when other radii are added, because inserting into a std::map does not move its
// existing entries.
const std::vector<std::uint8_t>& bytesOfRadius(std::int32_t radius) {
    static std::map<std::int32_t, std::vector<std::uint8_t>> cache;
    auto it = cache.find(radius);
    if (it == cache.end()) {
        it = cache.emplace(radius, campaignOfRadius(radius).writeCanonical()).first;
    }
    return it->second;
}

// The bytes are fetched before the loop, so world generation is not timed. The decoded state is a
// temporary, so each iteration also pays for destroying it.
void decodeWithChecks(benchmark::State& run) {
    const std::vector<std::uint8_t>& bytes = bytesOfRadius(static_cast<std::int32_t>(run.range(0)));
    for (auto _ : run) {
        benchmark::DoNotOptimize(SimulationState::readCanonical(bytes));
    }
    // Total bytes read over the run, from which the library reports throughput; this makes the
    // three radii comparable.
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * bytes.size()));
}

// The state comes from decoding the cached bytes once, outside the timing. Each iteration then
// builds a new byte vector and hashes it, so the result should be near encodeOnly plus hashOnly.
void encodeAndHash(benchmark::State& run) {
    const SimulationState state =
        SimulationState::readCanonical(bytesOfRadius(static_cast<std::int32_t>(run.range(0))));
    for (auto _ : run) {
        benchmark::DoNotOptimize(fnv1a64(state.writeCanonical()));
    }
}

void encodeOnly(benchmark::State& run) {
    const SimulationState state =
        SimulationState::readCanonical(bytesOfRadius(static_cast<std::int32_t>(run.range(0))));
    for (auto _ : run) {
        // Only the pointer is handed over; the temporary vector is freed at the end of the
        // statement, so allocation and release count in every iteration.
        benchmark::DoNotOptimize(state.writeCanonical().data());
    }
}

void hashOnly(benchmark::State& run) {
    const std::vector<std::uint8_t>& bytes = bytesOfRadius(static_cast<std::int32_t>(run.range(0)));
    for (auto _ : run) {
        benchmark::DoNotOptimize(fnv1a64(bytes));
    }
}

// The turn hash streams the encoding through the hash; compare with hashOnly of the same state's bytes.
void turnHash(benchmark::State& run) {
    const SimulationState state =
        SimulationState::readCanonical(bytesOfRadius(static_cast<std::int32_t>(run.range(0))));
    for (auto _ : run) {
        benchmark::DoNotOptimize(state.canonicalHash());
    }
}

// Where the bytes are kept, the caller's buffer is written again instead of a new one.
void encodeIntoReusedBuffer(benchmark::State& run) {
    const SimulationState state =
        SimulationState::readCanonical(bytesOfRadius(static_cast<std::int32_t>(run.range(0))));
    // Declared outside the loop so that storage gained in the first pass can serve the later ones.
    std::vector<std::uint8_t> buffer;
    for (auto _ : run) {
        state.writeCanonical(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}

// Decodes, encodes and hashes in every iteration, always from the same cached bytes, so no state
// carries over between passes.
void roundTrip(benchmark::State& run) {
    const std::vector<std::uint8_t>& bytes = bytesOfRadius(static_cast<std::int32_t>(run.range(0)));
    for (auto _ : run) {
        const SimulationState state = SimulationState::readCanonical(bytes);
        benchmark::DoNotOptimize(fnv1a64(state.writeCanonical()));
    }
}

// Settler parties that carry their bands in the reverse of the groups' order, all on one tile: the
// reader's work must stay linear in the list however the bands are ordered.
std::vector<std::uint8_t> bandsInReverseOrder(std::int64_t parties) {
    SimulationStateMembers m;
    m.worldMap = WorldMap::generate(14, 909, 1);
    m.climate = WorldClimate::generate(m.worldMap, 1);
    m.populationSeedingStream = Pcg32Stream(909, kPopulationSeedingStream);
    m.worldInitialized = true;
    m.polities = {Polity{1, 0}};
    HexCoord land;
    // There is no early stop, so the last land tile visited wins; which one it is does not matter,
    // as everything is placed on it.
    m.worldMap.forEachTile([&](HexCoord h) {
        if (m.worldMap.surfaceAt(h)->terrainClass == kTerrainLand) {
            land = h;
        }
    });
    EntityId next = 2;
    for (std::int64_t i = 0; i < parties; ++i) {
        m.populationGroups.push_back(PopulationGroup{next++, land, 200, 1, 1, 0, 0});
    }
    for (std::int64_t i = 0; i < parties; ++i) {
        // Party i carries group parties - 1 - i. With four parties the groups are 2 to 5, and
        // explorers 6, 7, 8 and 9 carry 5, 4, 3 and 2.
        m.explorers.push_back(
            Explorer{next++, 1, land, 4, m.populationGroups[static_cast<std::size_t>(parties - 1 - i)].id});
    }
    KnownTileSet known(1, m.worldMap);
    known.revealRadius(m.worldMap, {}, 14);
    m.polityKnowledge.push_back(known);
    m.researchStates.push_back(ResearchState{1, 0, 0, 1});
    m.treasuryAccounts.push_back(TreasuryAccount{1, 0, 0, 0, 0});
    m.nextEntityId = next;
    return SimulationState(std::move(m)).writeCanonical();
}

void decodeBandsInReverseOrder(benchmark::State& run) {
    const std::vector<std::uint8_t> bytes = bandsInReverseOrder(run.range(0));
    for (auto _ : run) {
        // The refusal is the expected end of each decode here, so the time includes the throw and
        // the catch. Any other exception type still escapes.
        try {
            benchmark::DoNotOptimize(SimulationState::readCanonical(bytes));
        } catch (const SerializationError&) {
            // The unseeded groups are refused once every list has been read.
        }
    }
    // Gives the library the list length as N, which the Complexity fit at the registration needs.
    run.SetComplexityN(run.range(0));
}

// Idle supply caravans, one per explorer, all on one tile: telling a caravan's sight from a settler's
// must not make the explorer checks scan the caravan list once per explorer.
std::vector<std::uint8_t> manyIdleCaravans(std::int64_t caravans) {
    SimulationStateMembers m;
    m.worldMap = WorldMap::generate(14, 909, 1);
    m.climate = WorldClimate::generate(m.worldMap, 1);
    m.populationSeedingStream = Pcg32Stream(909, kPopulationSeedingStream);
    m.worldInitialized = true;
    m.populationsSeeded = true;
    m.polities = {Polity{1, 1}};
    HexCoord land;
    m.worldMap.forEachTile([&](HexCoord h) {
        // The tile must be land and not mountains, which takes the climate as well as the surface.
        // As above, the last match is kept.
        if (m.worldMap.surfaceAt(h)->terrainClass == kTerrainLand &&
            landformClass(*m.worldMap.surfaceAt(h), *m.climate.climateAt(m.worldMap, h)) !=
                LandformClass::Mountains) {
            land = h;
        }
    });
    EntityId next = 2;
    for (std::int64_t i = 0; i < caravans; ++i) {
        m.explorers.push_back(Explorer{next++, 1, land, 0, 0});
    }
    KnownTileSet known(1, m.worldMap);
    known.revealRadius(m.worldMap, {}, 14);
    m.polityKnowledge.push_back(known);
    m.researchStates.push_back(ResearchState{1, 0, 0, 0x209});
    m.treasuryAccounts.push_back(TreasuryAccount{1, 0, 0, 0, 0});
    m.nextEntityId = next;
    // The state is built before the rules, wealth streaks and caravans are set, because those are
    // reached through its accessors and not through the members.
    SimulationState state(std::move(m));
    state.matchRules().gameplayRevision = 19;
    state.matchRules().finalEra = 1;
    state.wealthStreaks() = {WealthStreak{1, 0}};
    // One caravan per explorer, in the same order and under the explorer's id: three explorers 2,
    // 3 and 4 give caravans for 2, 3 and 4. The loop grows a different list from the one it walks.
    for (const Explorer& explorer : state.explorers()) {
        state.supplyCaravans().push_back(SupplyCaravan{explorer.id, 1, 0, {}, 0, 0});
    }
    return state.writeCanonical();
}

// Unlike the reversed bands, this state must decode in full, so nothing is caught and a refusal
// would escape the benchmark.
void decodeManyIdleCaravans(benchmark::State& run) {
    const std::vector<std::uint8_t> bytes = manyIdleCaravans(run.range(0));
    for (auto _ : run) {
        benchmark::DoNotOptimize(SimulationState::readCanonical(bytes));
    }
    run.SetComplexityN(run.range(0));
}

} // namespace

// Runs 1024, 4096, 16384 and 65536 parties and fits the times to a straight line; a poor fit
// points to work that grows faster than the list.
BENCHMARK(decodeBandsInReverseOrder)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// Stops at 16384 caravans, giving three sizes for the fit.
BENCHMARK(decodeManyIdleCaravans)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 14)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// The argument is the world radius. Whichever benchmark first asks for a radius pays for
// generating it, outside its timed loop.
BENCHMARK(decodeWithChecks)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(encodeAndHash)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(encodeOnly)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(hashOnly)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(turnHash)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(encodeIntoReusedBuffer)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(roundTrip)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);
