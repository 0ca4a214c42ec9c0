#include "BenchmarkCampaign.h"
#include "Commands/Command.h"
#include "State/SimulationState.h"
#include "World/AuthoredWorld.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using tavro::bench::kCampaignRules;
using tavro::bench::requireAccepted;

// A new campaign on the authored map as the session creates it: load the world, then set up the
// two-band skirmish. Target: under 20 ms.
void CreateAuthoredCampaign(benchmark::State& state) {
    const tavro::AuthoredWorld world = tavro::buildAuthoredWorld();
    const tavro::Command load{tavro::kBootstrapIssuer, tavro::LoadAuthoredWorldPayload{world}};
    const tavro::Command setup{
        1, tavro::SetupMatchPayload{2, tavro::CivilizationKind::Greece, 2, kCampaignRules}};
    for (auto _ : state) {
        tavro::SimulationState campaign(909);
        requireAccepted(campaign.applyCommand(load));
        requireAccepted(campaign.applyCommand(setup));
        benchmark::DoNotOptimize(campaign.nextEntityId());
    }
}
BENCHMARK(CreateAuthoredCampaign)->Unit(benchmark::kMillisecond);

// The same on the generated world of a new game: seed 909, radius 14.
void CreateGeneratedCampaign(benchmark::State& state) {
    const tavro::Command generate{tavro::kBootstrapIssuer, tavro::GenerateWorldPayload{14, 909, 2}};
    const tavro::Command setup{
        1, tavro::SetupMatchPayload{2, tavro::CivilizationKind::Greece, 2, kCampaignRules}};
    for (auto _ : state) {
        tavro::SimulationState campaign(909);
        requireAccepted(campaign.applyCommand(generate));
        requireAccepted(campaign.applyCommand(setup));
        benchmark::DoNotOptimize(campaign.nextEntityId());
    }
}
BENCHMARK(CreateGeneratedCampaign)->Unit(benchmark::kMillisecond);

} // namespace
