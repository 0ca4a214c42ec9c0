// The living units' cost per frame: the presentation's own update over a crowded front, and a whole frame
// of the authored map with 200 animated units, updated and drawn on Mesa's software renderer.
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Framework/TavroGameMode.h"
#include "TavroSaga/Framework/TavroSagaModule.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Map/TavroHexMapActor.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BasicShapes.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Assets/LivingUnitAssets.h"
#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/WorldRenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/World/Actor.h"
#include "Platform/World/World.h"

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>

namespace {

using namespace tavro;
using namespace tavro::platform;
using saga::FTavroUnitEntry;
using saga::UTavroUnitPresentationComponent;

// The counts fix the layout: indices run along a row of 20, so walkers 0 to 39 fill rows 0 and 1,
// and archers 40 to 49 take the first half of row 2. The hexes and targets in order() are worked
// out from the same counts.
constexpr int kUnitCount = 200;
constexpr int kWalkers = 40;
constexpr int kArchers = 10;
constexpr int kColumns = 20;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Every second of frames the walkers turn round and the archers loose again.
constexpr int kFramesPerOrder = 60;

// 200 units of every kind on a 20 x 10 block of hexes in view, each with a ring, a bar back and a fill that
// follow it; the first 40 walk two hexes to and fro, and ten archers shoot at the ten units before them.
struct Front {
    // Declared before the world and so destroyed after it, since a component in that world is
    // built from this registry.
    AssetRegistry assets;
    World world;
    Actor* host = nullptr;
    UTavroUnitPresentationComponent* units = nullptr;
    InstancedMeshComponent* rings = nullptr;
    InstancedMeshComponent* backs = nullptr;
    InstancedMeshComponent* fills = nullptr;
    saga::TileVisibilityMap visibility;
    saga::TileHeightMap heights;
    std::uint64_t nextEvent = 1;
    int orders = 0;

    // The first refresh puts everyone at home without events; order() then sends the walkers off,
    // so a new Front has moves and volleys waiting at its first tick.
    Front() {
        registerLivingUnitRigs(assets);
        registerBasicShapes(assets);
        host = &world.spawnActor<Actor>();
        auto& root = host->createComponent<SceneComponent>("Root");
        host->setRootComponent(&root);
        units = &host->createComponent<UTavroUnitPresentationComponent>("Units", assets);
        rings = &host->createComponent<InstancedMeshComponent>("Rings");
        backs = &host->createComponent<InstancedMeshComponent>("Backs");
        fills = &host->createComponent<InstancedMeshComponent>("Fills");
        units->EnsureCombatVisuals(assets.findMesh("/Engine/BasicShapes/Cylinder.Cylinder"), nullptr, nullptr,
                                   assets.findMaterial("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
        // Two hexes of margin on each side: q runs from -2 to 21 and r from -2 to 11. Walkers of
        // row 0 go as far as r = -2, so a narrower margin would leave their far hexes out of the
        // map.
        for (int q = -2; q < kColumns + 2; ++q) {
            for (int r = -2; r < kUnitCount / kColumns + 2; ++r) {
                visibility[HexCoord{q, r}] = 2;
            }
        }
        refresh(false, {});
        order();
    }

    // Index 25 stands at (5, 1) at home and at (5, -1) when away. From index 40 on the flag
    // changes nothing.
    static HexCoord hexOf(int index, bool away) {
        const HexCoord home{index % kColumns, index / kColumns};
        // Walkers stand in the first two rows and step two rows back.
        return index < kWalkers && away ? HexCoord{home.q, home.r - 2} : home;
    }

    static std::uint8_t kindOf(int index) {
        if (index >= kWalkers && index < kWalkers + kArchers) {
            return 2;
        }
        return static_cast<std::uint8_t>(index % kLivingUnitAssetCount);
    }

    // Rebuilds markers and entries for one side of the walk. The entries already hold the walkers
    // at their destination; where they come from is known only from the move events.
    void refresh(bool away, std::vector<UTavroUnitPresentationComponent::PresentationEvent> events) {
        units->BeginMarkerRefresh();
        rings->clearInstances();
        backs->clearInstances();
        fills->clearInstances();
        std::vector<FTavroUnitEntry> entries;
        for (int i = 0; i < kUnitCount; ++i) {
            const HexCoord hex = hexOf(i, away);
            const saga::MapPlaneVector centre = saga::HexCentreOnPlane(hex);
            FTavroUnitEntry entry;
            // Ids are the index plus one, so 0 is not used. order() must add the same one when it
            // names a unit.
            entry.Id = static_cast<std::uint64_t>(i + 1);
            entry.AssetIndex = kindOf(i);
            entry.HexQ = hex.q;
            entry.HexR = hex.r;
            entry.Transform = Transform{{centre.x, centre.y, 18.0}, {}, {0.9, 0.9, 0.9}};
            entry.TeamColor = i % 2 ? LinearRgba{0.7f, 0.1f, 0.1f, 1} : LinearRgba{0.1f, 0.2f, 0.7f, 1};
            entry.bBelongsToPlayer = 1;
            entry.Health = 10;
            entry.MaximumHealth = 10;
            entries.push_back(entry);
            const Vector3 base = entry.Transform.location;
            const auto attach = [&](InstancedMeshComponent& component, bool bar) {
                // The base lies at z = 18, so rings sit at 26 and bars at 138. The index belongs
                // to the instance just added and holds only until the next clearInstances().
                const std::size_t index = component.addInstance(Transform::at(base + Vector3{0, 0, bar ? 120.0 : 8.0}));
                // Backs and fills both pass as bars; comparing addresses singles out the fill.
                units->AttachMarker(entry.Id, &component, static_cast<std::int32_t>(index),
                                    *component.instanceTransform(index), base, bar && &component == fills, 10, 10,
                                    {0, 1, 0}, 0.08f, bar, 0);
            };
            attach(*rings, false);
            attach(*backs, true);
            attach(*fills, true);
        }
        // An empty list is passed as null, as in the constructor's first refresh.
        units->ApplyUnitSnapshot(entries, visibility, heights, events.empty() ? nullptr : &events, {});
    }

    // The walkers set off the other way and the archers loose a volley each.
    void order() {
        // Even orders lead away and odd ones home. With everyone at home at order 0, each move
        // starts where the last one ended, as long as orders rises by one per call.
        const bool away = orders % 2 == 0;
        std::vector<UTavroUnitPresentationComponent::PresentationEvent> events;
        for (int i = 0; i < kWalkers; ++i) {
            presentation_v9::PresentationUnitMoved move;
            // Moves and volleys share one counter that is not reset between orders: the first
            // order takes 1 to 40 for moves and 41 to 50 for volleys, the second starts at 51.
            move.sequence = nextEvent++;
            move.unit = static_cast<std::uint64_t>(i + 1);
            move.from = hexOf(i, !away);
            move.to = hexOf(i, away);
            PresentationRouteStep step;
            step.stepCost = 1;
            step.hex = move.to;
            move.path.push_back(step);
            events.push_back(move);
        }
        for (int i = 0; i < kArchers; ++i) {
            presentation_v9::PresentationAttackResolved volley;
            volley.sequence = nextEvent++;
            volley.attackerUnit = static_cast<std::uint64_t>(kWalkers + i + 1);
            // Archer i has id 41 + i and aims at id 71 + i, which is index 70 + i on hex (10 + i,
            // 3). That index is past the walkers, so the target hex is the same in every order.
            volley.targetUnit = static_cast<std::uint64_t>(kWalkers + kArchers + kColumns + i + 1);
            volley.targetHex = hexOf(kWalkers + kArchers + kColumns + i, false);
            // The target keeps 10 health in spite of the damage, which agrees with the Health that
            // refresh() writes each time, so the load does not change from order to order.
            volley.targetRemaining = 10;
            volley.attackerHealthAfter = 10;
            volley.damageDealt = 1;
            events.push_back(volley);
        }
        refresh(away, std::move(events));
        ++orders;
    }
};

// Timeline, placement, clips, markers and shots of one frame. Target: under 3 ms.
void UpdateTwoHundredLivingUnits(benchmark::State& state) {
    Front front;
    int frame = 0;
    std::size_t shots = 0;
    for (auto _ : state) {
        // Orders fall on frames 60, 120 and so on. Building the entries, markers and events is
        // kept off the clock, so only the ticks are timed.
        if (++frame % kFramesPerOrder == 0) {
            state.PauseTiming();
            front.order();
            state.ResumeTiming();
        }
        front.units->TickUnitPresentation(kFrameSeconds);
        // Shots come and go within an order, so the peak is kept rather than the count at the last
        // frame.
        shots = std::max(shots, front.units->GetShaftProjectiles()->instanceCount());
    }
    state.counters["units"] = kUnitCount;
    state.counters["most shots"] = static_cast<double>(shots);
}
BENCHMARK(UpdateTwoHundredLivingUnits)->Unit(benchmark::kMicrosecond);

// The authored map's new campaign with 200 units in view, each frame updated and drawn at 1280 x 720.
// Target: under 45 ms.
void DrawAuthoredMapWithTwoHundredUnits(benchmark::State& state) {
    constexpr int kWidth = 1280;
    constexpr int kHeight = 720;
    // Each step is tried only if the one before succeeded, and otherwise carries its failure on,
    // so one check of target reports the first error. The locals are destroyed in reverse, which
    // releases the target and the renderer while the context still exists.
    Outcome<std::unique_ptr<OffscreenGlContext>> context = OffscreenGlContext::create();
    Outcome<std::unique_ptr<SceneRenderer>> renderer =
        context ? SceneRenderer::create() : Outcome<std::unique_ptr<SceneRenderer>>(context.failure());
    Outcome<std::unique_ptr<RenderTarget>> target =
        renderer ? RenderTarget::create(kWidth, kHeight) : Outcome<std::unique_ptr<RenderTarget>>(renderer.failure());
    if (!target) {
        state.SkipWithError(target.failure().message.c_str());
        return;
    }
    saga::FTavroSagaModule().StartupModule();
    registerBuiltInAssets(assetRegistry());
    World world;
    saga::ATavroHexMapActor* map = nullptr;
    saga::FTavroControllerServices services;
    // The map is caught by reference as it is spawned. It stays null if the service is not called,
    // which the check after startPlay covers.
    services.SpawnMapActor = [&map](World& into) -> saga::ITavroMapServices* {
        map = &into.spawnActor<saga::ATavroHexMapActor>();
        return map;
    };
    world.feedInput(InputEvent::resize(kWidth, kHeight));
    world.startPlay<saga::ATavroGameMode>(std::move(services));
    auto* controller = dynamic_cast<saga::ATavroPlayerController*>(world.playerController());
    if (controller == nullptr || map == nullptr ||
        !controller->StartCampaign(909, 1, 2, saga::kAuthoredWorldKind, saga::kDefaultCampaignRules)) {
        state.SkipWithError("the authored campaign did not start");
        return;
    }
    for (int frame = 0; frame < 30; ++frame) {
        world.tick(1.0 / 30.0);
    }
    // 200 units round the player's first party, on the known tiles nearest it (ships on the sea), all in view.
    presentation_v9::PresentationSnapshot crowded = *map->LastSnapshot;
    const HexCoord centre = crowded.explorers.empty() ? HexCoord{} : crowded.explorers.front().location;
    std::vector<presentation_v9::PresentationTile*> land;
    std::vector<presentation_v9::PresentationTile*> sea;
    for (auto& tile : crowded.tiles) {
        if (tile.terrainClass == 17) {
            land.push_back(&tile);
        } else if (tile.terrainClass == 16) {
            sea.push_back(&tile);
        }
    }
    const auto nearest = [centre](const auto* a, const auto* b) {
        return hexDistance(a->hex, centre) < hexDistance(b->hex, centre);
    };
    std::sort(land.begin(), land.end(), nearest);
    std::sort(sea.begin(), sea.end(), nearest);
    // The minimum keeps resize() from growing a short list, which would fill it with null
    // pointers.
    land.resize(std::min<std::size_t>(land.size(), 40));
    sea.resize(std::min<std::size_t>(sea.size(), 10));
    // Kinds run from 1 to 10, and kinds 3 and 4 go to sea, or to land if there is no sea tile. For
    // example, i = 45 gives kind 6 on land[5] when 40 land tiles were kept. With no land nothing
    // is added, so the remainder is never taken by zero.
    for (int i = 0; i < kUnitCount && !land.empty(); ++i) {
        presentation_v9::PresentationUnit unit;
        unit.kind = static_cast<std::uint8_t>(1 + i % 10);
        const bool ship = unit.kind == 3 || unit.kind == 4;
        auto& tiles = ship && !sea.empty() ? sea : land;
        presentation_v9::PresentationTile& tile = *tiles[static_cast<std::size_t>(i) % tiles.size()];
        tile.visibility = 2;
        unit.id = 1000000 + static_cast<std::uint64_t>(i);
        unit.owner = crowded.playerPolity;
        unit.owned = 1;
        unit.location = tile.hex;
        unit.health = 80;
        unit.maximumHealth = 100;
        crowded.units.push_back(unit);
    }
    map->RefreshFromSnapshot(crowded, false, 0, nullptr);
    // View and lighting are taken once and reused for all frames; only the batches are gathered
    // anew.
    std::optional<RenderView> view = playerRenderView(world);
    if (!view) {
        state.SkipWithError("no camera");
        return;
    }
    const RenderLighting lighting = worldLighting(world);
    target.value()->bind();
    // One frame is drawn before the clock starts, so work done only on a first draw does not
    // count.
    renderer.value()->draw(*view, lighting, gatherMeshBatches(world, *view));
    glFinish();
    std::size_t batches = 0;
    for (auto _ : state) {
        world.tick(kFrameSeconds);
        const std::vector<RenderBatch> frame = gatherMeshBatches(world, *view);
        renderer.value()->draw(*view, lighting, frame);
        // Without this wait the time could cover only the handing over of GL commands, not the
        // drawing itself.
        glFinish();
        batches = frame.size();
    }
    state.counters["batches"] = static_cast<double>(batches);
    // Counts the campaign's own units as well as those added here.
    state.counters["units"] = static_cast<double>(crowded.units.size());
    world.endPlay(PlayEndCause::Quitting);
}
// Wall time is used because the main thread's CPU time would leave out drawing done on the
// renderer's own threads.
BENCHMARK(DrawAuthoredMapWithTwoHundredUnits)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
