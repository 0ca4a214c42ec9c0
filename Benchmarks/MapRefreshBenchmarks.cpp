/*
 * Times the map actor's refresh on an ordinary new campaign, first with the terrain left standing
 * and then with it rebuilt. Both benchmarks take their snapshots from a campaign played through
 * its first end of turn, and give them to an actor in a fresh world. The second argument of the
 * refresh is what separates the two: false in the first loop, true in the second.
 */
#include "BenchmarkCampaign.h"
#include "Commands/Command.h"
#include "Presentation/PresentationSnapshotV9.h"
#include "State/SimulationState.h"
#include "World/AuthoredWorld.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/World/World.h"

#include "TavroSaga/Map/TavroHexMapActor.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using tavro::bench::kCampaignRules;
using tavro::bench::requireAccepted;

using tavro::presentation_v9::PresentationSnapshot;

// Builds the view of the first polity in the list and throws when the build fails, so that no
// benchmark times an empty snapshot.
PresentationSnapshot snapshotOf(const tavro::SimulationState& state) {
    PresentationSnapshot snapshot;
    if (tavro::presentation_v9::buildPresentationSnapshot(state, state.polities().front().id, snapshot) !=
        tavro::PresentationBuildStatus::Built) {
        throw std::runtime_error("snapshot build failed");
    }
    return snapshot;
}

// The authored map's new campaign as the player sees it, before and after ending the first turn.
struct AuthoredCampaign {
    PresentationSnapshot before;
    PresentationSnapshot after;

    AuthoredCampaign() {
        tavro::SimulationState campaign(909);
        // The order matters: the world is loaded, the match is set up on it, and the first
        // snapshot is taken before the turn ends, since the same campaign object then moves on.
        requireAccepted(campaign.applyCommand(
            {tavro::kBootstrapIssuer, tavro::LoadAuthoredWorldPayload{tavro::buildAuthoredWorld()}}));
        requireAccepted(campaign.applyCommand(
            {1, tavro::SetupMatchPayload{2, tavro::CivilizationKind::Greece, 2, kCampaignRules}}));
        before = snapshotOf(campaign);
        requireAccepted(campaign.applyCommand({1, tavro::EndTurnPayload{}}));
        after = snapshotOf(campaign);
    }
};

// The registry is declared before the world, so it is destroyed after the world whose actor was
// given it.
struct MapStage {
    tavro::platform::AssetRegistry assets;
    tavro::platform::World world;
    tavro::saga::ATavroHexMapActor* actor = nullptr;

    MapStage() {
        tavro::platform::registerBuiltInAssets(assets);
        actor =
            &world.spawnActor<tavro::saga::ATavroHexMapActor>(tavro::platform::Transform::identity(), assets);
        world.beginPlay();
    }
};

// The refresh after a command that changes no tile knowledge: markers, scenery, fog, borders and rivers.
// Target: under 10 ms.
void RefreshAuthoredMapAfterCommand(benchmark::State& bench) {
    const AuthoredCampaign campaign;
    MapStage stage;
    stage.actor->RefreshFromSnapshot(campaign.before, true, 0, nullptr);
    // The stage starts on the snapshot from before the turn and the first timed pass shows the one
    // after it. From then on they alternate, so no pass refreshes with the snapshot the map
    // already shows.
    bool flip = false;
    for (auto _ : bench) {
        stage.actor->RefreshFromSnapshot(flip ? campaign.before : campaign.after, false, 0, nullptr);
        flip = !flip;
        benchmark::DoNotOptimize(stage.actor->TileYieldEntries.data());
    }
    bench.counters["tiles"] = static_cast<double>(campaign.after.tiles.size());
}
BENCHMARK(RefreshAuthoredMapAfterCommand)->Unit(benchmark::kMillisecond);

// The same with the terrain rebuilt as well, as after a load or a move that reveals tiles.
void RefreshAuthoredMapWithTerrain(benchmark::State& bench) {
    const AuthoredCampaign campaign;
    MapStage stage;
    for (auto _ : bench) {
        // The same snapshot serves every pass, because passing true asks for the terrain whether
        // or not the tiles differ.
        stage.actor->RefreshFromSnapshot(campaign.after, true, 0, nullptr);
        benchmark::DoNotOptimize(stage.actor->TileHeights.size());
    }
}
BENCHMARK(RefreshAuthoredMapWithTerrain)->Unit(benchmark::kMillisecond);

} // namespace
