#include "BenchmarkCampaign.h"
#include "Commands/Command.h"
#include "Play/Rival/RivalTurns.h"
#include "State/NewUnit.h"
#include "State/SimulationState.h"
#include "World/HexCoord.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using tavro::bench::isLand;
using tavro::bench::kCampaignRules;
using tavro::bench::kPlayer;
using tavro::bench::landAtDistance;
using tavro::bench::requireAccepted;

// A new campaign on a generated world of the radius (seed 909) whose rival fields an army near its town:
// three Warbands and a Spearline around a camp, two Archers and two Slingers two hexes off. At war, the
// player's Spearlines stand three hexes from the camp, within reach of the assaults; at peace the rival only
// knows its start and its army scouts.
tavro::SimulationState rivalArmyCampaign(std::int32_t radius, bool atWar) {
    tavro::SimulationState campaign(909);
    requireAccepted(campaign.applyCommand(
        tavro::Command{tavro::kBootstrapIssuer, tavro::GenerateWorldPayload{radius, 909, 2}}));
    requireAccepted(campaign.applyCommand(tavro::Command{
        kPlayer, tavro::SetupMatchPayload{2, tavro::CivilizationKind::Greece, 2, kCampaignRules}}));
    if (campaign.polities().size() < 2 || campaign.settlements().empty()) {
        throw std::logic_error("the benchmark campaign has no rival town");
    }
    const tavro::EntityId rival = campaign.polities()[1].id;
    tavro::HexCoord town;
    for (const tavro::Settlement& settlement : campaign.settlements()) {
        if (settlement.ownerPolity == rival) {
            town = settlement.location;
        }
    }
    const tavro::WorldMap& map = campaign.worldMap();
    // The army gathers on the Land tile nearest the town with room around it.
    std::optional<tavro::HexCoord> camp;
    for (std::uint32_t ring = 0; !camp && ring <= 2 * static_cast<std::uint32_t>(radius); ++ring) {
        for (const tavro::HexCoord h : landAtDistance(map, town, ring)) {
            if (landAtDistance(map, h, 1).size() >= 4 && landAtDistance(map, h, 2).size() >= 4 &&
                landAtDistance(map, h, 3).size() >= 2) {
                camp = h;
                break;
            }
        }
    }
    if (!camp) {
        throw std::logic_error("the benchmark world has no room for the rival's army");
    }
    const std::vector<tavro::HexCoord> near = landAtDistance(map, *camp, 1);
    const std::vector<tavro::HexCoord> ranged = landAtDistance(map, *camp, 2);
    const std::vector<tavro::HexCoord> front = landAtDistance(map, *camp, 3);
    const auto muster = [&](tavro::EntityId owner, tavro::HexCoord at, tavro::UnitKind kind) {
        campaign.units().push_back(tavro::newUnitRecord(campaign.allocateEntityId(), owner, at, kind));
    };
    for (std::size_t i = 0; i < 3; ++i) {
        muster(rival, near[i], tavro::UnitKind::Warband);
    }
    muster(rival, near[3], tavro::UnitKind::Spearline);
    for (std::size_t i = 0; i < 2; ++i) {
        muster(rival, ranged[i], tavro::UnitKind::Archer);
        muster(rival, ranged[i + 2], tavro::UnitKind::Slingers);
    }
    if (atWar) {
        for (std::size_t i = 0; i < 2; ++i) {
            muster(kPlayer, front[i], tavro::UnitKind::Spearline);
        }
        for (tavro::KnownTileSet& known : campaign.polityKnowledge()) {
            known.revealRadius(map, *camp, 5);
        }
        campaign.recordContact(kPlayer, rival);
        campaign.diplomaticRelationFor(kPlayer, rival).stance =
            static_cast<std::uint8_t>(tavro::DiplomaticStance::War);
    }
    return campaign;
}

// One military turn of the rival's eight formations, on a copy of the campaign each time. Target: under
// 5 milliseconds at radius 14.
void RivalMilitaryTurn(benchmark::State& state) {
    const tavro::SimulationState campaign =
        rivalArmyCampaign(static_cast<std::int32_t>(state.range(0)), state.range(1) != 0);
    std::size_t events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tavro::SimulationState turn = campaign;
        state.ResumeTiming();
        tavro::rivalMilitaryTurn(turn);
        events = turn.domainEvents().size() - campaign.domainEvents().size();
        benchmark::DoNotOptimize(turn);
    }
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(RivalMilitaryTurn)
    ->ArgNames({"radius", "war"})
    ->Args({14, 0})
    ->Args({14, 1})
    ->Args({48, 0})
    ->Args({48, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
