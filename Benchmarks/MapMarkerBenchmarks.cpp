/*
 * Times the map actor's work on one crowded snapshot at three depths: a whole refresh, the marker
 * steps inside it, and a frame update with no refresh at all. A started campaign supplies the
 * snapshot, and units and towns are then added to it by hand, so the load stays the same however a
 * game would develop. Each benchmark builds its own snapshot and stage, and refreshes the actor
 * once before the timing, because the timed steps work on the state that refresh leaves in the
 * actor.
 */
#include "BenchmarkCampaign.h"
#include "Commands/Command.h"
#include "Presentation/PresentationSnapshotV9.h"
#include "State/SimulationState.h"
#include "World/AuthoredWorld.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/World/World.h"

#include "TavroSaga/Map/SharedHexLayout.h"
#include "TavroSaga/Map/TavroHexMapActor.h"
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tavro::bench::kCampaignRules;
using tavro::bench::requireAccepted;
using tavro::presentation_v9::PresentationSnapshot;

constexpr std::size_t kTowns = 30;
constexpr std::size_t kUnits = 200;

// The authored map's campaign with every tile in view, 30 towns and 200 formations spread over its land
// and sea, a third of each the rival's.
PresentationSnapshot crowdedAuthoredMap() {
    // The match is set up on the loaded world, so the two commands keep this order, and the
    // snapshot is built only after both.
    tavro::SimulationState campaign(909);
    requireAccepted(campaign.applyCommand(
        {tavro::kBootstrapIssuer, tavro::LoadAuthoredWorldPayload{tavro::buildAuthoredWorld()}}));
    requireAccepted(campaign.applyCommand(
        {1, tavro::SetupMatchPayload{2, tavro::CivilizationKind::Greece, 2, kCampaignRules}}));
    PresentationSnapshot snapshot;
    if (tavro::presentation_v9::buildPresentationSnapshot(campaign, campaign.polities().front().id, snapshot) !=
        tavro::PresentationBuildStatus::Built) {
        throw std::runtime_error("snapshot build failed");
    }
    for (auto& tile : snapshot.tiles) {
        tile.visibility = 2;
    }
    // Integer division spreads the units over the whole tile list: with 7,057 tiles the stride is
    // 35 and the last unit takes tile 199 * 35 = 6,965. With fewer than 200 tiles the stride is
    // held at 1 and the modulo below wraps, so several units share a hex. The tile list must not
    // be empty.
    const std::size_t stride = std::max<std::size_t>(1, snapshot.tiles.size() / kUnits);
    for (std::size_t i = 0; i < kUnits; ++i) {
        tavro::presentation_v9::PresentationUnit unit;
        // Unit ids start at 1000 and town ids at 5000, so the two added ranges cannot meet while
        // there are fewer than 4,000 units.
        unit.id = 1000 + i;
        unit.kind = static_cast<std::uint8_t>(1 + i % 10);
        // Every third index is the rival's: 0, 3, 6 up to 198, which makes 67 of the 200.
        unit.owned = i % 3 == 0 ? 0 : 1;
        unit.location = snapshot.tiles[(i * stride) % snapshot.tiles.size()].hex;
        // Health runs from 40 to 99 and stays below the maximum of 100, so every added unit is
        // damaged.
        unit.health = 40 + i % 60;
        unit.maximumHealth = 100;
        snapshot.units.push_back(unit);
    }
    for (std::size_t i = 0; i < kTowns; ++i) {
        tavro::presentation_v9::PresentationSettlement town;
        town.id = 5000 + i;
        town.owned = i % 3 == 0 ? 0 : 1;
        // 200 / 30 is 6 in integers, so the towns take the hexes of entries 0, 6, 12 up to 174 and
        // each shares its hex with a unit. The units must therefore be added first. With more
        // towns than units the quotient would be 0 and all the towns would land on the first
        // entry's hex.
        town.location = snapshot.units[i * (kUnits / kTowns)].location;
        town.defense = 30;
        town.maximumDefense = 50;
        snapshot.settlements.push_back(town);
    }
    return snapshot;
}

// Holds a begun world with one map actor in it. Members are destroyed in reverse order, so the
// world goes before the registry that was handed to its actor; keep the registry declared first.
struct MapStage {
    tavro::platform::AssetRegistry assets;
    tavro::platform::World world;
    tavro::saga::ATavroHexMapActor* actor = nullptr;

    MapStage() {
        // The registry is filled before the actor that receives it is spawned and play begins.
        tavro::platform::registerBuiltInAssets(assets);
        actor =
            &world.spawnActor<tavro::saga::ATavroHexMapActor>(tavro::platform::Transform::identity(), assets);
        world.beginPlay();
    }
};

// The whole refresh of the crowded map after a command that reveals nothing. Target: under 10 ms.
void RefreshCrowdedAuthoredMap(benchmark::State& bench) {
    const PresentationSnapshot snapshot = crowdedAuthoredMap();
    MapStage stage;
    // The first refresh passes true and stays outside the timing; the timed ones pass false, so
    // they measure a refresh of a map that already stands.
    stage.actor->RefreshFromSnapshot(snapshot, true, 0, nullptr);
    for (auto _ : bench) {
        stage.actor->RefreshFromSnapshot(snapshot, false, 0, nullptr);
        benchmark::DoNotOptimize(stage.actor->UnitTransforms.size());
    }
    bench.counters["units"] = static_cast<double>(stage.actor->UnitTransforms.size());
}
BENCHMARK(RefreshCrowdedAuthoredMap)->Unit(benchmark::kMillisecond);

// Only the marker steps of that refresh: towns, banners, bars, parties, units and caravans. Target: under
// 2 ms.
void MarkerStepsOfCrowdedAuthoredMap(benchmark::State& bench) {
    const PresentationSnapshot snapshot = crowdedAuthoredMap();
    MapStage stage;
    tavro::saga::ATavroHexMapActor& actor = *stage.actor;
    actor.RefreshFromSnapshot(snapshot, true, 0, nullptr);
    const tavro::saga::SharedHexLayout layout;
    std::vector<tavro::saga::FTavroUnitEntry> entries;
    // Gathered once outside the timing, so the loop pays for clearing the components and not for
    // building this list.
    const std::vector<tavro::platform::InstancedMeshComponent*> markers = {
        actor.SettlementMarkers,   actor.PersianSettlementModels, actor.SettlementBanners,
        actor.RivalSettlementBanners, actor.ExplorerMarkers,     actor.CivilianCanoes,
        actor.ExplorerGroundRings, actor.ExplorerBanners,         actor.WarbandMarkers,
        actor.ArcherMarkers,       actor.WarGalleyMarkers,        actor.SiegeShipMarkers,
        actor.WarbandGroundRings,  actor.HostileGroundRings,      actor.HealthBarBacks,
        actor.HealthBarFills,      actor.HostileHealthBarFills,   actor.DefenseBarFills,
        actor.RivalDefenseBarFills};
    for (auto _ : bench) {
        // Each pass first empties the components and the lists that go with them, so that it adds
        // its markers from nothing and the passes do equal work. A marker component added to the
        // timed steps belongs in the list above as well.
        actor.LivingUnitPresentation->BeginMarkerRefresh();
        for (tavro::platform::InstancedMeshComponent* component : markers) {
            component->clearInstances();
        }
        actor.SettlementHexes.clear();
        actor.UnitInstances.clear();
        actor.UnitTransforms.clear();
        actor.UnitKinds.clear();
        actor.WarbandInstances.clear();
        actor.WarbandTransforms.clear();
        actor.ExplorerTransforms.clear();
        entries.clear();
        actor.RefreshSettlementMarkers(snapshot, layout);
        actor.RefreshExplorerAndUnitMarkers(snapshot, layout, entries);
        // The tile heights are those left by the untimed refresh; nothing in this loop clears
        // them. The shared entries list is passed on from the step before.
        actor.RefreshForeignCaravans(snapshot, actor.TileHeights, entries);
        benchmark::DoNotOptimize(entries.data());
    }
    bench.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(MarkerStepsOfCrowdedAuthoredMap)->Unit(benchmark::kMillisecond);

// One frame without a rebuild, every pulsing marker shown. Target: under 20 microseconds.
void FrameWithEveryMarkerShown(benchmark::State& bench) {
    const PresentationSnapshot snapshot = crowdedAuthoredMap();
    MapStage stage;
    tavro::saga::ATavroHexMapActor& actor = *stage.actor;
    actor.RefreshFromSnapshot(snapshot, true, 0, nullptr);
    const tavro::HexCoord hex = snapshot.units.front().location;
    actor.SetSelectionMarker(hex, true);
    actor.SetFocusGlow(hex, 1);
    actor.ShowPathPreview({hex, snapshot.units[1].location, snapshot.units[2].location},
                          snapshot.units[2].location, true);
    std::vector<tavro::HexCoord> destinations;
    std::vector<std::string> labels;
    // Entries 3 to 10 give eight destinations, labelled 3T to 10T, clear of the entries 0 to 2
    // that the path preview uses. Labels and destinations are pushed together, so they match by
    // index.
    for (std::size_t i = 3; i < 11; ++i) {
        destinations.push_back(snapshot.units[i].location);
        labels.push_back(std::to_string(i) + "T");
    }
    actor.ShowStandingOrderPreview(destinations, labels);
    for (auto _ : bench) {
        // The markers are set up once before the loop, and each pass only advances the
        // presentation by a sixtieth of a second.
        actor.UpdatePresentation(1.0 / 60.0);
        benchmark::DoNotOptimize(actor.PulsePhase);
    }
}
BENCHMARK(FrameWithEveryMarkerShown)->Unit(benchmark::kMicrosecond);

} // namespace
