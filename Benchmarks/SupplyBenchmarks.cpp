// The end of turn's supply step: every unit's ring search over its polity's sight, foreign forces and
// towns, the camp draw of cut-off land units, and the healing, resupply and attrition that follow.
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include "Support/StateFixtures.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace tavro;

constexpr std::int32_t kRadius = 48;
constexpr int kUnitsPerPolity = 100;

// Hexes spiralling out from the centre, ring by ring, in neighbour order.
std::vector<HexCoord> spiral(HexCoord centre, std::size_t count) {
    std::vector<HexCoord> hexes{centre};
    for (std::int32_t ring = 1; hexes.size() < count; ++ring) {
        HexCoord hex{centre.q - ring, centre.r + ring};
        for (int side = 0; side < 6; ++side) {
            for (std::int32_t step = 0; step < ring; ++step) {
                hexes.push_back(hex);
                hex = hexNeighbours(hex)[side];
            }
        }
    }
    hexes.resize(count);
    return hexes;
}

// Two polities at war on an open radius-48 continent, each with a town and 100 formations spread from
// its walls out to ten steps (supplied, strained and cut off), a stocked camp among the far ones, and
// units of both close enough to see and block each other.
SimulationState supplyCampaign() {
    SimulationState state = test::decode(test::midGameState(kNewestStateVersion, 22, kRadius, kRadius - 2));
    state.units().clear();
    const HexCoord towns[] = {{-6, 0}, {6, 0}};
    findSettlement(state.settlements(), 3)->location = towns[0];
    findSettlement(state.settlements(), 4)->location = towns[1];
    for (std::size_t p = 0; p < 2; ++p) {
        const EntityId owner = state.polities()[p].id;
        for (const HexCoord hex : spiral(towns[p], 8 * kUnitsPerPolity)) {
            if (state.units().size() >= (p + 1) * kUnitsPerPolity) {
                break;
            }
            if ((hex.q + 2 * hex.r) % 4 != 0) {
                continue; // every fourth hex, so the spread reaches past the strained range
            }
            const EntityId id = state.allocateEntityId();
            const std::uint8_t kind = id % 3 == 0 ? static_cast<std::uint8_t>(UnitKind::Archer)
                                                  : static_cast<std::uint8_t>(UnitKind::Warband);
            state.units().push_back(Unit{.id = id,
                                         .ownerPolity = owner,
                                         .location = hex,
                                         .kind = kind,
                                         .strength = 10,
                                         .health = 60,
                                         .currentMovement = 4,
                                         .posture = static_cast<std::uint8_t>(id % 2),
                                         .ammunition = 0,
                                         .reactions = 0,
                                         .attacks = 0,
                                         .movedMarker = false});
        }
        state.supplyCamps().push_back(
            SupplyCamp{.ownerPolity = owner, .location = {towns[p].q, towns[p].r + 9}, .stock = 48});
    }
    return state;
}

void BM_SupplyStep(benchmark::State& bench) {
    SimulationState state = supplyCampaign();
    const std::vector<SupplyCamp> camps = state.supplyCamps();
    for (auto _ : bench) {
        state.applySupplyEffects();
        bench.PauseTiming();
        state.domainEvents().clear();
        state.supplyCamps() = camps;
        bench.ResumeTiming();
    }
    bench.counters["units"] = static_cast<double>(state.units().size());
    bench.counters["isolated"] = static_cast<double>(state.isolations().size());
}
BENCHMARK(BM_SupplyStep)->Unit(benchmark::kMicrosecond);

// The rest forecast's question for one polity: its units' supply with the camps shared out.
void BM_PolitySupplyStatus(benchmark::State& bench) {
    const SimulationState state = supplyCampaign();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(state.unitSupplyStatus(1));
    }
}
BENCHMARK(BM_PolitySupplyStatus)->Unit(benchmark::kMicrosecond);

} // namespace
