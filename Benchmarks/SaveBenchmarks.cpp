#include "Rules/MatchSetup.h"
#include "Session/CampaignSession.h"
#include "World/AuthoredWorld.h"

#include <benchmark/benchmark.h>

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

// Targets: under 0.5 s at radius 14, under 3 s on the authored map.
void VerifiedLoad(benchmark::State& bench) {
    std::vector<std::uint8_t> image;
    playedCampaign(static_cast<std::int32_t>(bench.range(0))).captureSave(kRequest, image);
    for (auto _ : bench) {
        tavro::CampaignSession handle;
        tavro::SaveMetadata metadata;
        std::vector<std::uint8_t> payload;
        if (handle.loadVerifiedSave(image, metadata, payload, nullptr, nullptr).code != 0) {
            bench.SkipWithError("load failed");
            break;
        }
    }
    bench.counters["bytes"] = static_cast<double>(image.size());
}
BENCHMARK(VerifiedLoad)->Arg(14)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
