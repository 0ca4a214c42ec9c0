// One frame of the campaign's map, drawn off-screen on Mesa's software renderer as the game draws it.
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Framework/TavroGameMode.h"
#include "TavroSaga/Framework/TavroSagaModule.h"
#include "TavroSaga/Map/TavroHexMapActor.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/WorldRenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/World/World.h"

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

namespace {

using namespace tavro::platform;

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 720;

// The authored map's new campaign at the start view, gathered and drawn. Target: under 33 ms.
void DrawAuthoredMapFrame(benchmark::State& state) {
    Outcome<std::unique_ptr<OffscreenGlContext>> context = OffscreenGlContext::create();
    Outcome<std::unique_ptr<SceneRenderer>> renderer =
        context ? SceneRenderer::create() : Outcome<std::unique_ptr<SceneRenderer>>(context.failure());
    Outcome<std::unique_ptr<RenderTarget>> target =
        renderer ? RenderTarget::create(kFrameWidth, kFrameHeight)
                 : Outcome<std::unique_ptr<RenderTarget>>(renderer.failure());
    if (!target) {
        state.SkipWithError(target.failure().message.c_str());
        return;
    }
    tavro::saga::FTavroSagaModule().StartupModule();
    registerBuiltInAssets(assetRegistry());
    World world;
    tavro::saga::FTavroControllerServices services;
    services.SpawnMapActor = [](World& into) -> tavro::saga::ITavroMapServices* {
        return &into.spawnActor<tavro::saga::ATavroHexMapActor>();
    };
    world.feedInput(InputEvent::resize(kFrameWidth, kFrameHeight));
    world.startPlay<tavro::saga::ATavroGameMode>(std::move(services));
    auto* controller = dynamic_cast<tavro::saga::ATavroPlayerController*>(world.playerController());
    if (controller == nullptr || !controller->StartCampaign(909, 1, 2, tavro::saga::kAuthoredWorldKind,
                                                            tavro::saga::kDefaultCampaignRules)) {
        state.SkipWithError("the authored campaign did not start");
        return;
    }
    for (int frame = 0; frame < 30; ++frame) {
        world.tick(1.0 / 30.0);
    }
    std::optional<RenderView> view = playerRenderView(world);
    if (!view) {
        state.SkipWithError("no camera");
        return;
    }
    const RenderLighting lighting = worldLighting(world);
    target.value()->bind();
    // The first frame uploads the meshes and textures and compiles what the driver compiles late: drawn
    // before the timing, so the figure is the frame the player sees turn after turn.
    renderer.value()->draw(*view, lighting, gatherMeshBatches(world, *view));
    glFinish();
    std::size_t batches = 0;
    for (auto _ : state) {
        const std::vector<RenderBatch> frame = gatherMeshBatches(world, *view);
        renderer.value()->draw(*view, lighting, frame);
        glFinish();
        batches = frame.size();
    }
    state.counters["batches"] = static_cast<double>(batches);
    world.endPlay(PlayEndCause::Quitting);
}
BENCHMARK(DrawAuthoredMapFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
