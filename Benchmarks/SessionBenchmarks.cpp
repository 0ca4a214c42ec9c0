/*
 * Times an end of turn submitted to a campaign session, and the replay of a recorded history of
 * such turns. Both benchmarks start from one helper that creates the session, generates the world
 * and then sets up the match, in that order and from a fixed seed, so runs play the same campaign.
 * The replay benchmark plays its history before the timing starts.
 */
#include "Session/CampaignSession.h"
#include "Session/CampaignSessionState.h"
#include "Session/ReplayRecord.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr std::uint64_t kSeed = 909;
constexpr tavro::EntityId kPlayer = 1;
constexpr tavro::MatchRules kRules{3, 0, 1, 1, 1, 22};

tavro::CampaignSession startedSession(std::int32_t radius) {
    tavro::CampaignSession session;
    session.create(kSeed, tavro::kMostEventWindow);
    tavro::CommandVerdict verdict;
    // The world is generated under the bootstrap issuer; the match set-up and every later command
    // go out under the player.
    session.submitAndCommit(tavro::Command{tavro::kBootstrapIssuer, tavro::GenerateWorldPayload{radius, kSeed, 2}},
                            verdict);
    session.submitAndCommit(
        tavro::Command{kPlayer, tavro::SetupMatchPayload{12, tavro::CivilizationKind::Greece, 2, kRules}}, verdict);
    return session;
}

// Decode, apply, re-encode, hash, snapshot, events and the histories of one end of turn.
void SubmitEndOfTurn(benchmark::State& bench) {
    tavro::CampaignSession session = startedSession(static_cast<std::int32_t>(bench.range(0)));
    const tavro::Command endTurn{kPlayer, tavro::EndTurnPayload{}};
    tavro::CommandVerdict verdict;
    for (auto _ : bench) {
        // The session carries over between iterations, so the figure averages successive turns of
        // one campaign, not one turn repeated.
        if (session.submitAndCommit(endTurn, verdict) != tavro::kSessionDone) {
            bench.SkipWithError("submission failed");
            break;
        }
    }
    bench.counters["bytes"] = static_cast<double>(session.state()->stateBytes().size());
}
BENCHMARK(SubmitEndOfTurn)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);

// A history of a set-up match and 150 ends of turn, replayed from its seed against every boundary.
void ReplayCampaign(benchmark::State& bench) {
    tavro::CampaignSession session = startedSession(14);
    const tavro::Command endTurn{kPlayer, tavro::EndTurnPayload{}};
    tavro::CommandVerdict verdict;
    for (int turn = 0; turn < 150; ++turn) {
        session.submitAndCommit(endTurn, verdict);
    }
    // This refers into the session, which must outlive it; the record is built from it once,
    // untimed.
    const tavro::CampaignSessionState& held = *session.state();
    const tavro::ReplayRecord record{held.seed, held.commands.oldestFirst("incomplete"),
                                     held.boundaries.oldestFirst("incomplete"), tavro::kCurrentCommandStreamVersion};
    for (auto _ : bench) {
        const tavro::ReplayVerification result = tavro::verifyReplayRecord(record);
        // Any result but success stops the run, so a diverged replay reports an error instead of a
        // time.
        if (!std::holds_alternative<tavro::ReplaySuccess>(result)) {
            bench.SkipWithError("replay diverged");
            break;
        }
    }
    // The rate divides commands times iterations by the elapsed time: a record of 152 commands
    // replayed 10 times in 2 s gives 760.
    bench.counters["commands/s"] = benchmark::Counter(static_cast<double>(record.commands.size()) *
                                                          static_cast<double>(bench.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(ReplayCampaign)->Unit(benchmark::kMillisecond);

} // namespace
