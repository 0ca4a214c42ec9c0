#include "BenchmarkCampaign.h"
#include "LandStretch.h"

#include "Commands/Command.h"
#include "Play/Movement/RouteFinding.h"
#include "State/SimulationState.h"
#include "World/HexCoord.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using tavro::bench::kCampaignRules;
using tavro::bench::kPlayer;
using tavro::bench::requireAccepted;

struct FarMove {
    tavro::SimulationState campaign;
    tavro::Command move;
};

// A new campaign on a generated world of the radius whose player knows the whole map, its settler party
// put on the start of the largest stretch of land, and the party's move to the stretch's far end: the plan
// searches the whole route before it finds the cost beyond the party's movement.
FarMove farMove(std::int32_t radius) {
    tavro::SimulationState campaign(909);
    requireAccepted(campaign.applyCommand(
        tavro::Command{tavro::kBootstrapIssuer, tavro::GenerateWorldPayload{radius, 909, 2}}));
    requireAccepted(campaign.applyCommand(tavro::Command{
        kPlayer, tavro::SetupMatchPayload{2, tavro::CivilizationKind::Greece, 2, kCampaignRules}}));
    campaign.polityKnowledge().front().revealRadius(campaign.worldMap(), {}, radius);
    const tavro::bench::LandStretch stretch = tavro::bench::largestLandStretch(
        campaign.worldMap(), campaign.climate(), kCampaignRules.gameplayRevision);
    tavro::Explorer& party = campaign.explorers().front();
    party.location = stretch.start;
    const tavro::MoveExplorerPayload payload{party.id, stretch.end};
    if (campaign.planExplorerMove(kPlayer, payload).status !=
        static_cast<std::uint8_t>(tavro::RouteStatus::BeyondMovement)) {
        throw std::logic_error("the benchmark move does not cross the stretch");
    }
    return {std::move(campaign), tavro::Command{kPlayer, payload}};
}

// The validation of a settler party's move with its route plan across the map. Target at radius 48:
// under 0.5 ms.
void ValidateFarExplorerMove(benchmark::State& state) {
    const FarMove far = farMove(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        const std::optional<tavro::CommandRejection> rejection = far.campaign.validateCommand(far.move);
        benchmark::DoNotOptimize(rejection);
    }
    const auto& payload = far.move.as<tavro::MoveExplorerPayload>();
    const tavro::RouteResult plan = far.campaign.planExplorerMove(kPlayer, payload);
    state.counters["steps"] = static_cast<double>(plan.path.size());
    state.counters["cost"] = plan.cost;
}
BENCHMARK(ValidateFarExplorerMove)->Arg(14)->Arg(48)->Unit(benchmark::kMicrosecond);

} // namespace
