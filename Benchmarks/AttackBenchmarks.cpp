#include "BenchmarkCampaign.h"
#include "LandStretch.h"

#include "Commands/Command.h"
#include "State/NewUnit.h"
#include "State/SimulationState.h"
#include "World/HexCoord.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>

namespace {

using tavro::bench::kCampaignRules;
using tavro::bench::kPlayer;
using tavro::bench::requireAccepted;

struct Skirmish {
    tavro::SimulationState campaign;
    tavro::AttackPayload attack;
};

// A new campaign on a generated world of the radius, at war, with a player's Warband next to a rival's on
// the last pair of Land tiles in map order, far from the start: the validation walks every list it reads.
Skirmish skirmish(std::int32_t radius) {
    tavro::SimulationState campaign(909);
    requireAccepted(campaign.applyCommand(
        tavro::Command{tavro::kBootstrapIssuer, tavro::GenerateWorldPayload{radius, 909, 2}}));
    requireAccepted(campaign.applyCommand(tavro::Command{
        kPlayer, tavro::SetupMatchPayload{2, tavro::CivilizationKind::Greece, 2, kCampaignRules}}));
    if (campaign.polities().size() < 2) {
        throw std::logic_error("the benchmark campaign has no rival");
    }
    const tavro::EntityId rival = campaign.polities()[1].id;
    const tavro::WorldMap& map = campaign.worldMap();
    const std::pair<tavro::HexCoord, tavro::HexCoord> pair = tavro::bench::lastLandNeighbours(map);
    campaign.units().push_back(
        tavro::newUnitRecord(campaign.allocateEntityId(), kPlayer, pair.first, tavro::UnitKind::Warband));
    campaign.units().push_back(
        tavro::newUnitRecord(campaign.allocateEntityId(), rival, pair.second, tavro::UnitKind::Warband));
    campaign.diplomaticRelationFor(kPlayer, rival).stance =
        static_cast<std::uint8_t>(tavro::DiplomaticStance::War);
    const tavro::AttackPayload attack{campaign.units()[campaign.units().size() - 2].id, pair.second};
    if (!campaign.forecastAttack(kPlayer, attack)) {
        throw std::logic_error("the benchmark attack is refused");
    }
    return {std::move(campaign), attack};
}

// The forecast the player sees before an attack, its validation included. Target at radius 48: under
// 20 microseconds.
void ForecastAttack(benchmark::State& state) {
    const Skirmish s = skirmish(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        const std::optional<tavro::AttackForecast> forecast = s.campaign.forecastAttack(kPlayer, s.attack);
        benchmark::DoNotOptimize(forecast);
    }
}
BENCHMARK(ForecastAttack)->Arg(14)->Arg(48)->Unit(benchmark::kMicrosecond);

} // namespace
