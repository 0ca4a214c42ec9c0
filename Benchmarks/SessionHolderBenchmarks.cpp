#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include "Session/CampaignSessionState.h"
#include "State/SimulationState.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

using tavro::saga::ETavroCampaignCommand;
using tavro::saga::FTavroCampaignSession;
using tavro::saga::FTavroCampaignState;

// A campaign of the world kind twenty turns on: the capital founded where the settler party stands,
// Warbands in training, then the turns ended. Its record is handed back with its event cursor where it
// stood before the last end of turn, so that every refresh reads that turn's events again.
struct PlayedCampaign {
    std::unique_ptr<FTavroCampaignState> record;
    std::uint64_t cursorBeforeLastCommand = 0;
};

PlayedCampaign playTwentyTurns(std::uint8_t worldKind) {
    FTavroCampaignSession holder;
    if (!holder.CreateCampaign(909, 14, 2, 1, 2, worldKind, tavro::saga::kDefaultCampaignRules)) {
        throw std::runtime_error(holder.GetStatusText());
    }
    holder.FoundSettlement(holder.GetPresentation().explorers.front().id);
    const tavro::EntityId capital = holder.GetCampaignState()->LastCommandValue;
    holder.SubmitCommand(ETavroCampaignCommand::SetProject, {}, capital, 1, 0, 1);
    std::uint64_t cursor = 0;
    while (holder.GetPresentation().turn < 20) {
        cursor = holder.GetCampaignState()->NextEventSequence;
        if (!holder.EndTurn()) {
            throw std::runtime_error(holder.GetStatusText());
        }
    }
    return {holder.TakeCampaignState(), cursor};
}

void refreshAfterACommand(benchmark::State& state, std::uint8_t worldKind) {
    PlayedCampaign campaign = playTwentyTurns(worldKind);
    for (auto _ : state) {
        campaign.record->NextEventSequence = campaign.cursorBeforeLastCommand;
        if (!FTavroCampaignSession::RefreshFromCore(*campaign.record, false)) {
            state.SkipWithError(campaign.record->StatusText.c_str());
            return;
        }
        benchmark::DoNotOptimize(campaign.record->StateHash);
    }
}

// Goal: under 2 ms on the generated world of radius 14.
void BM_RefreshAfterACommandRadius14(benchmark::State& state) {
    refreshAfterACommand(state, 1);
}
BENCHMARK(BM_RefreshAfterACommandRadius14)->Unit(benchmark::kMicrosecond);

// Goal: under 15 ms on the authored map.
void BM_RefreshAfterACommandAuthoredMap(benchmark::State& state) {
    refreshAfterACommand(state, 2);
}
BENCHMARK(BM_RefreshAfterACommandAuthoredMap)->Unit(benchmark::kMicrosecond);

// The refresh as it runs after a command: the held bytes are new, so the first query decodes them and the
// rest read that decode. Against one decode of the same bytes in the same run; target under 2.5x.
void refreshOfNewBytes(benchmark::State& state, std::uint8_t worldKind) {
    PlayedCampaign campaign = playTwentyTurns(worldKind);
    const tavro::CampaignSessionState& held = *campaign.record->Session.state();
    double decodeSeconds = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(tavro::SimulationState::readCanonical(held.stateBytes));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        decodeSeconds = std::min(decodeSeconds, took.count());
    }
    double refreshSeconds = 0;
    for (auto _ : state) {
        campaign.record->NextEventSequence = campaign.cursorBeforeLastCommand;
        held.decoded.reset();
        const auto start = std::chrono::steady_clock::now();
        if (!FTavroCampaignSession::RefreshFromCore(*campaign.record, false)) {
            state.SkipWithError(campaign.record->StatusText.c_str());
            return;
        }
        refreshSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(campaign.record->StateHash);
    }
    state.counters["decodeUs"] = decodeSeconds * 1e6;
    state.counters["perDecode"] = refreshSeconds / static_cast<double>(state.iterations()) / decodeSeconds;
}

void BM_RefreshOfNewBytesRadius14(benchmark::State& state) {
    refreshOfNewBytes(state, 1);
}
BENCHMARK(BM_RefreshOfNewBytesRadius14)->Unit(benchmark::kMicrosecond);

void BM_RefreshOfNewBytesAuthoredMap(benchmark::State& state) {
    refreshOfNewBytes(state, 2);
}
BENCHMARK(BM_RefreshOfNewBytesAuthoredMap)->Unit(benchmark::kMicrosecond);

} // namespace
