#include "Commands/Command.h"
#include "LandStretch.h"
#include "Session/CampaignSession.h"
#include "Session/CampaignSessionState.h"
#include "State/NewUnit.h"
#include "State/SimulationState.h"
#include "World/KnownTileSet.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>

namespace {

constexpr std::uint64_t kSeed = 909;
constexpr tavro::EntityId kPlayer = 1;
constexpr tavro::MatchRules kRules{3, 150, 1, 1, 1, 22};

tavro::CampaignSession startedSession(std::int32_t radius, std::uint64_t worldSeed = kSeed) {
    tavro::CampaignSession session;
    tavro::CommandVerdict verdict;
    if (session.create(kSeed, tavro::kMostEventWindow) != tavro::kSessionDone ||
        session.submitAndCommit(
            tavro::Command{tavro::kBootstrapIssuer, tavro::GenerateWorldPayload{radius, worldSeed, 2}},
            verdict) != tavro::kSessionDone ||
        session.submitAndCommit(
            tavro::Command{kPlayer, tavro::SetupMatchPayload{12, tavro::CivilizationKind::Greece, 2, kRules}},
            verdict) != tavro::kSessionDone) {
        throw std::runtime_error("the benchmark campaign could not start");
    }
    return session;
}

// The session's campaign with a player's Warband next to a rival's on the last pair of Land tiles in map
// order, the two at war and in sight of each other. No command puts two armies there in one step, so the
// benchmark writes the held bytes itself; they pass the full reader like any campaign's.
struct AttackScene {
    tavro::CampaignSession session;
    tavro::EntityId attacker = 0;
    tavro::HexCoord target;
};

AttackScene attackScene(std::int32_t radius) {
    AttackScene scene{startedSession(radius), 0, {}};
    tavro::CampaignSessionState& held = const_cast<tavro::CampaignSessionState&>(*scene.session.state());
    tavro::SimulationState campaign = tavro::SimulationState::readCanonical(held.stateBytes());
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
    for (tavro::KnownTileSet& known : campaign.polityKnowledge()) {
        known.revealRadius(map, pair.first, 4);
    }
    campaign.recordContact(kPlayer, rival);
    if (campaign.applyCommand(tavro::Command{kPlayer, tavro::DeclareWarPayload{rival}}).rejection) {
        throw std::logic_error("the benchmark war is refused");
    }
    scene.attacker = campaign.units()[campaign.units().size() - 2].id;
    scene.target = pair.second;
    held.setStateBytes(campaign.writeCanonical());
    tavro::SimulationState::readCanonical(held.stateBytes());
    return scene;
}

// The attack forecast the player sees, with the session's decode of the whole campaign.
void SessionAttackPreview(benchmark::State& bench) {
    const AttackScene scene = attackScene(static_cast<std::int32_t>(bench.range(0)));
    tavro::AttackPreview preview;
    if (scene.session.previewAttack(scene.attacker, scene.target.packed(), preview) != tavro::kSessionDone ||
        preview.rejected != 0) {
        bench.SkipWithError("the benchmark attack is refused");
        return;
    }
    for (auto _ : bench) {
        scene.session.previewAttack(scene.attacker, scene.target.packed(), preview);
        benchmark::DoNotOptimize(preview);
    }
    bench.counters["bytes"] = static_cast<double>(scene.session.state()->stateBytes().size());
}
BENCHMARK(SessionAttackPreview)->Arg(14)->Arg(48)->Unit(benchmark::kMicrosecond);

struct RouteScene {
    tavro::CampaignSession session;
    tavro::EntityId party = 0;
    tavro::HexCoord destination;
};

// The first world from the usual seed on whose start the settler party has land to cross: at least half
// the radius away.
RouteScene routeScene(std::int32_t radius) {
    for (std::uint64_t worldSeed = kSeed; worldSeed < kSeed + 64; ++worldSeed) {
        RouteScene scene{startedSession(radius, worldSeed), 0, {}};
        const tavro::SimulationState campaign =
            tavro::SimulationState::readCanonical(scene.session.state()->stateBytes());
        const tavro::Explorer& party = campaign.explorers().front();
        scene.party = party.id;
        scene.destination = tavro::bench::farthestLandFrom(campaign.worldMap(), campaign.climate(),
                                                           campaign.gameplayRevision(), party.location);
        if (2 * tavro::hexDistance(party.location, scene.destination) >= static_cast<std::uint32_t>(radius)) {
            return scene;
        }
    }
    throw std::logic_error("no benchmark world has land to cross from its start");
}

// The settler party's multi-turn estimate to the farthest land it can reach, through tiles it has not seen,
// with the session's decode.
void SessionRouteEstimate(benchmark::State& bench) {
    const RouteScene scene = routeScene(static_cast<std::int32_t>(bench.range(0)));
    tavro::RoutePreview preview;
    for (auto _ : bench) {
        scene.session.estimateExplorerRoute(scene.party, scene.destination.packed(), preview);
        benchmark::DoNotOptimize(preview);
    }
    bench.counters["steps"] = static_cast<double>(preview.path.size());
    bench.counters["code"] = static_cast<double>(preview.code);
}
BENCHMARK(SessionRouteEstimate)->Arg(14)->Arg(48)->Unit(benchmark::kMicrosecond);

} // namespace
