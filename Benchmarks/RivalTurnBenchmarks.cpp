// Whole ends of turn with the rival playing, and a whole campaign. Targets: a mid-game end of turn under
// 5 ms at radius 14 and under 50 ms on the authored map (median); 150 end turns at radius 14 under 1 s.
#include "Commands/Command.h"
#include "State/SimulationState.h"

#include "Support/RivalCampaign.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>

namespace {

using namespace tavro;
using tavro::test::CampaignMap;
using tavro::test::RivalCampaign;

constexpr int kMidGameTurns = 60;

// A mid-game state: the scripted player and the rival have played 60 turns.
SimulationState midGame(CampaignMap map) {
    RivalCampaign campaign(map, 22);
    campaign.play(kMidGameTurns);
    if (campaign.endTurnsPlayed() != kMidGameTurns) {
        throw std::logic_error("the campaign ended before the middle game");
    }
    return campaign.state();
}

// Each iteration ends the turn on a fresh copy; the copy is part of the figure.
void endTurnOf(benchmark::State& bench, CampaignMap map) {
    const SimulationState campaign = midGame(map);
    const EntityId player = campaign.playerPolity();
    const Command command{player, EndTurnPayload{}};
    for (auto _ : bench) {
        SimulationState state = campaign;
        const CommandOutcome outcome = state.applyCommand(command);
        if (outcome.rejection) {
            bench.SkipWithError(outcome.rejection->message.c_str());
            return;
        }
        benchmark::DoNotOptimize(state.turnCounter());
    }
}

void BM_RivalEndTurnRadius14(benchmark::State& bench) {
    endTurnOf(bench, CampaignMap::GeneratedRadius14);
}
BENCHMARK(BM_RivalEndTurnRadius14)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RivalEndTurnAuthored(benchmark::State& bench) {
    endTurnOf(bench, CampaignMap::Authored);
}
BENCHMARK(BM_RivalEndTurnAuthored)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// From the match setup through 150 end turns, the player's orders included. Target: under 0.6 ms a turn
// (90 ms the campaign); items are end turns.
void BM_RivalCampaign150Radius14(benchmark::State& bench) {
    std::int64_t turns = 0;
    for (auto _ : bench) {
        RivalCampaign campaign(CampaignMap::GeneratedRadius14, 22);
        campaign.play(150);
        turns += campaign.endTurnsPlayed();
        benchmark::DoNotOptimize(campaign.endTurnsPlayed());
    }
    bench.SetItemsProcessed(turns);
}
BENCHMARK(BM_RivalCampaign150Radius14)->Unit(benchmark::kMillisecond);

// The longer soak: every state after every command reads back to the same bytes, over up to 400 end turns
// on both maps (a match the player does not win stops at its turn limit).
void BM_RivalCampaignSoak400(benchmark::State& bench) {
    for (auto _ : bench) {
        for (const CampaignMap map : {CampaignMap::Authored, CampaignMap::GeneratedRadius14}) {
            RivalCampaign campaign(map, 22);
            campaign.play(400, [](const SimulationState& state) {
                if (SimulationState::readCanonical(state.writeCanonical()).writeCanonical() !=
                    state.writeCanonical()) {
                    throw std::logic_error("a campaign state did not read back to its bytes");
                }
            });
            benchmark::DoNotOptimize(campaign.endTurnsPlayed());
        }
    }
}
BENCHMARK(BM_RivalCampaignSoak400)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
