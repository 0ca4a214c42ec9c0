#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include "Session/CampaignSessionState.h"
#include "State/SimulationState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

using tavro::saga::FTavroCampaignSession;
using tavro::saga::FTavroCampaignState;

// A campaign of the world kind played to a turn: the capital founded where the settler party stands,
// Warbands in training, then the turns ended. Its record is handed back with its event cursor where it
// stood before the last end of turn, so that every refresh reads that turn's events again.
struct PlayedCampaign {
    std::unique_ptr<FTavroCampaignState> record;
    std::uint64_t cursorBeforeLastCommand = 0;
};

PlayedCampaign playToTurn(std::uint8_t worldKind, std::uint32_t lastTurn) {
    FTavroCampaignSession holder;
    if (!holder.CreateCampaign(909, 14, 2, 1, 2, worldKind, tavro::saga::kDefaultCampaignRules)) {
        throw std::runtime_error(holder.GetStatusText());
    }
    holder.Submit(tavro::FoundSettlementPayload{holder.GetPresentation().explorers.front().location});
    const tavro::EntityId capital = holder.GetCampaignState()->LastCommandValue;
    holder.Submit(tavro::SetProjectPayload{capital, 1});
    std::uint64_t cursor = 0;
    while (holder.GetPresentation().turn < lastTurn) {
        cursor = holder.GetCampaignState()->NextEventSequence;
        if (!holder.Submit(tavro::EndTurnPayload{})) {
            throw std::runtime_error(holder.GetStatusText());
        }
    }
    return {holder.TakeCampaignState(), cursor};
}

PlayedCampaign playTwentyTurns(std::uint8_t worldKind) {
    return playToTurn(worldKind, 20);
}

// One decode of the held bytes with every check, in seconds. Kept out of line, as is the refresh below,
// so that a profile can collect each alone.
[[gnu::noinline]] double timedDecode(const tavro::CampaignSessionState& held) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(tavro::SimulationState::readCanonical(held.stateBytes()));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The whole refresh of the record, in seconds; 0 when it failed.
[[gnu::noinline]] double timedRefresh(FTavroCampaignState& record) {
    const auto start = std::chrono::steady_clock::now();
    if (!FTavroCampaignSession::RefreshFromCore(record, false)) {
        return 0;
    }
    benchmark::DoNotOptimize(record.Presentation.tiles.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sets the record to read the last command's events again, with the events of the refresh before taken
// as the controller takes them after every refresh.
void rewind(FTavroCampaignState& record, std::uint64_t cursor) {
    record.NextEventSequence = cursor;
    record.PendingEvents.clear();
    record.EventsExpired = 0;
}

// The same record refreshed again and again: each refresh compares the held bytes with their decode once.
void refreshAfterACommand(benchmark::State& state, std::uint8_t worldKind) {
    PlayedCampaign campaign = playTwentyTurns(worldKind);
    for (auto _ : state) {
        rewind(*campaign.record, campaign.cursorBeforeLastCommand);
        const double took = timedRefresh(*campaign.record);
        if (took == 0) {
            state.SkipWithError(campaign.record->StatusText.c_str());
            return;
        }
        state.SetIterationTime(took);
    }
}

// Goal: under 2 ms on the generated world of radius 14.
void BM_RefreshAfterACommandRadius14(benchmark::State& state) {
    refreshAfterACommand(state, 1);
}
BENCHMARK(BM_RefreshAfterACommandRadius14)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Goal: under 15 ms on the authored map.
void BM_RefreshAfterACommandAuthoredMap(benchmark::State& state) {
    refreshAfterACommand(state, 2);
}
BENCHMARK(BM_RefreshAfterACommandAuthoredMap)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each iteration times a full-check decode of the held bytes beside the refresh, so that the ratio of the
// two sums stands under any load.
void reportPerDecode(benchmark::State& state, double refreshSeconds, double decodeSeconds) {
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["decodeUs"] = decodeSeconds / iterations * 1e6;
    state.counters["perDecode"] = decodeSeconds > 0 ? refreshSeconds / decodeSeconds : 0;
}

// The refresh after a command the session submitted itself: it holds the state it wrote the new bytes
// from, so the refresh reads that after one comparison of the bytes. Each iteration ends the nineteenth
// turn afresh, untimed, so the bytes and the events read are those of the refresh of new bytes below.
// Target under 2.5x one decode.
void refreshAfterOwnCommand(benchmark::State& state, std::uint8_t worldKind) {
    PlayedCampaign campaign = playToTurn(worldKind, 19);
    FTavroCampaignState& record = *campaign.record;
    tavro::CampaignSession base = std::move(record.Session);
    const std::uint64_t cursor = base.state()->nextEventSequence;
    const tavro::Command endTurn{record.Presentation.playerPolity, tavro::EndTurnPayload{}};
    double decodeSeconds = 0;
    double refreshSeconds = 0;
    for (auto _ : state) {
        tavro::CommandVerdict verdict;
        if (base.submitCommand(endTurn, record.Session, verdict) != tavro::kSessionDone ||
            verdict.rejected != 0) {
            state.SkipWithError("the end of turn was not accepted");
            return;
        }
        rewind(record, cursor);
        decodeSeconds += timedDecode(*record.Session.state());
        const double took = timedRefresh(record);
        if (took == 0) {
            state.SkipWithError(record.StatusText.c_str());
            return;
        }
        refreshSeconds += took;
        state.SetIterationTime(took);
    }
    reportPerDecode(state, refreshSeconds, decodeSeconds);
}

void BM_RefreshAfterOwnCommandRadius14(benchmark::State& state) {
    refreshAfterOwnCommand(state, 1);
}
// Every iteration ends a turn besides the timed refresh: a short minimum time keeps the run short.
BENCHMARK(BM_RefreshAfterOwnCommandRadius14)->UseManualTime()->MinTime(0.05)->Unit(benchmark::kMicrosecond);

void BM_RefreshAfterOwnCommandAuthoredMap(benchmark::State& state) {
    refreshAfterOwnCommand(state, 2);
}
BENCHMARK(BM_RefreshAfterOwnCommandAuthoredMap)
    ->UseManualTime()
    ->MinTime(0.05)
    ->Unit(benchmark::kMicrosecond);

// The refresh of bytes the session holds no decode of (a verified load ends on a submission, so it holds
// one too): the first query decodes them with every check and the rest read that decode.
void refreshOfNewBytes(benchmark::State& state, std::uint8_t worldKind) {
    PlayedCampaign campaign = playTwentyTurns(worldKind);
    FTavroCampaignState& record = *campaign.record;
    const tavro::CampaignSessionState& held = *record.Session.state();
    double decodeSeconds = 0;
    double refreshSeconds = 0;
    for (auto _ : state) {
        rewind(record, campaign.cursorBeforeLastCommand);
        // The bytes are written first, so that only their decode is left to make.
        static_cast<void>(held.stateBytes());
        held.decoded.reset();
        decodeSeconds += timedDecode(held);
        const double took = timedRefresh(record);
        if (took == 0) {
            state.SkipWithError(record.StatusText.c_str());
            return;
        }
        refreshSeconds += took;
        state.SetIterationTime(took);
    }
    reportPerDecode(state, refreshSeconds, decodeSeconds);
}

void BM_RefreshOfNewBytesRadius14(benchmark::State& state) {
    refreshOfNewBytes(state, 1);
}
BENCHMARK(BM_RefreshOfNewBytesRadius14)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RefreshOfNewBytesAuthoredMap(benchmark::State& state) {
    refreshOfNewBytes(state, 2);
}
BENCHMARK(BM_RefreshOfNewBytesAuthoredMap)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// One player order through the holder on the largest map: the core's submission, the refresh of the record
// and its installation. The capital's project goes back and forth between two, so that every order is
// accepted and changes the state. Target: under 10 ms.
void BM_CommandThroughTheHolderRadius512(benchmark::State& state) {
    FTavroCampaignSession holder;
    if (!holder.CreateCampaign(909, 512, 14, 1, 2, 1, tavro::saga::kDefaultCampaignRules)) {
        state.SkipWithError(holder.GetStatusText().c_str());
        return;
    }
    holder.Submit(tavro::FoundSettlementPayload{holder.GetPresentation().explorers.front().location});
    const tavro::EntityId capital = holder.GetCampaignState()->LastCommandValue;
    std::uint8_t project = 1;
    for (auto _ : state) {
        project = project == 1 ? 2 : 1;
        if (!holder.Submit(tavro::SetProjectPayload{capital, project})) {
            state.SkipWithError(holder.GetStatusText().c_str());
            return;
        }
    }
    state.counters["bytes"] =
        static_cast<double>(holder.GetCampaignState()->Session.state()->stateBytes().size());
}
BENCHMARK(BM_CommandThroughTheHolderRadius512)->Unit(benchmark::kMillisecond);

} // namespace
