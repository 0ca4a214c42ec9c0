#include "Rules/MatchSetup.h"
#include "Session/CampaignSession.h"
#include "Session/CampaignSessionState.h"
#include "Session/ReplayRecord.h"
#include "World/AuthoredWorld.h"

#include "Support/RivalCampaign.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr std::uint64_t kSeed = 909;
constexpr tavro::EntityId kPlayer = 1;
constexpr tavro::MatchRules kRules{3, 150, 1, 1, 1, 22};
constexpr int kTurns = 150;

void submit(tavro::CampaignSession& session, const tavro::Command& command) {
    tavro::CommandVerdict verdict;
    if (session.submitAndCommit(command, verdict) != tavro::kSessionDone) {
        throw std::runtime_error("submission failed");
    }
}

// A campaign of 150 ends of turn, each submitted through the session. Radius 0 means the authored map.
tavro::CampaignSession playedCampaign(std::int32_t radius) {
    tavro::CampaignSession session;
    session.create(kSeed, tavro::kMostEventWindow);
    if (radius == 0) {
        submit(session, tavro::Command{tavro::kBootstrapIssuer,
                                       tavro::LoadAuthoredWorldPayload{tavro::buildAuthoredWorld()}});
    } else {
        submit(session,
               tavro::Command{tavro::kBootstrapIssuer, tavro::GenerateWorldPayload{radius, kSeed, 2}});
    }
    submit(session,
           tavro::Command{kPlayer, tavro::SetupMatchPayload{tavro::kSkirmishGroupCount,
                                                            tavro::CivilizationKind::Greece, 2, kRules}});
    for (int turn = 0; turn < kTurns; ++turn) {
        submit(session, tavro::Command{kPlayer, tavro::EndTurnPayload{}});
    }
    return session;
}

const tavro::SaveRequest kRequest{"Benchmark", "Tavro Saga", 1766000000, std::vector<std::uint8_t>(4096, 1)};

// Targets: under 5 ms.
void CaptureSave(benchmark::State& bench) {
    const tavro::CampaignSession session = playedCampaign(static_cast<std::int32_t>(bench.range(0)));
    std::vector<std::uint8_t> image;
    for (auto _ : bench) {
        if (session.captureSave(kRequest, image).code != 0) {
            bench.SkipWithError("capture failed");
            break;
        }
        benchmark::DoNotOptimize(image.data());
    }
    bench.counters["bytes"] = static_cast<double>(image.size());
}
BENCHMARK(CaptureSave)->Arg(14)->Arg(0)->Unit(benchmark::kMillisecond);

// Targets: under 0.5 s at radius 14, under 3 s on the authored map; under 1.5x the bare replay of the same
// commands, measured in the same run.
// Times verified loads of the session's save against the best of three bare replays of its history.
void loadAgainstReplay(benchmark::State& bench, const tavro::CampaignSession& played) {
    std::vector<std::uint8_t> image;
    played.captureSave(kRequest, image);
    const tavro::CampaignSessionState& held = *played.state();
    const tavro::ReplayRecord record{held.seed, held.commands.oldestFirst("incomplete"),
                                     held.boundaries.oldestFirst("incomplete"),
                                     tavro::kCurrentCommandStreamVersion};
    double replaySeconds = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(tavro::verifyReplayRecord(record));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        replaySeconds = std::min(replaySeconds, took.count());
    }
    double loadSeconds = 0;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        tavro::CampaignSession handle;
        tavro::SaveMetadata metadata;
        std::vector<std::uint8_t> payload;
        if (handle.loadVerifiedSave(image, metadata, payload, nullptr, nullptr).code != 0) {
            bench.SkipWithError("load failed");
            break;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        loadSeconds += took.count();
    }
    bench.counters["bytes"] = static_cast<double>(image.size());
    bench.counters["perBareReplay"] = loadSeconds / static_cast<double>(bench.iterations()) / replaySeconds;
}

void VerifiedLoad(benchmark::State& bench) {
    loadAgainstReplay(bench, playedCampaign(static_cast<std::int32_t>(bench.range(0))));
}
BENCHMARK(VerifiedLoad)->Arg(14)->Arg(0)->Unit(benchmark::kMillisecond);

// The same for a campaign with the player's orders: the scripted player's 150 turns at radius 14, about
// 1,165 commands, each of them submitted through the session. Target: under 1.5x its bare replay.
void VerifiedLoadWithOrders(benchmark::State& bench) {
    tavro::test::RivalCampaign campaign(tavro::test::CampaignMap::GeneratedRadius14, 22);
    campaign.play(kTurns);
    tavro::CampaignSession played;
    played.create(kSeed, tavro::kMostEventWindow);
    for (const tavro::Command& command : campaign.commands()) {
        submit(played, command);
    }
    loadAgainstReplay(bench, played);
    bench.counters["commands"] = static_cast<double>(campaign.commands().size());
}
BENCHMARK(VerifiedLoadWithOrders)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
