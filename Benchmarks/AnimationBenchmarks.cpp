// Posing and drawing the living units' rigs: what a map of 200 units costs each frame.
#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Assets/LivingUnitAssets.h"
#include "Platform/Assets/LivingUnitRigs.h"
#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/WorldRenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/World/Actor.h"
#include "Platform/World/CameraView.h"
#include "Platform/World/World.h"

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cmath>
#include <vector>

namespace {

using namespace tavro::platform;

constexpr int kRigCount = 200;

// The game's way: a clip faded from another, both sampled, blended and composed at every update.
class CrossFade : public AnimationInstance {
public:
    std::shared_ptr<const AnimationClip> current;
    std::shared_ptr<const AnimationClip> previous;
    double time = 0;
    double weight = 0.5;

    void evaluate(const SkeletalMesh& mesh, Pose& pose) override {
        (void)mesh;
        current->sample(std::fmod(time, current->playLength()), pose);
        previous->sample(std::fmod(time, previous->playLength()), before_);
        blendPoses(before_, pose, weight, pose);
    }

private:
    Pose before_;
};

struct Crowd {
    World world;
    std::vector<SkeletalMeshComponent*> figures;
    std::vector<CrossFade*> instances;
};

// 200 rigs of every kind in a 20 x 10 block, each fading from its idle into its walk.
void fillCrowd(Crowd& crowd) {
    std::vector<LivingUnitRig> rigs;
    for (int asset = 0; asset < kLivingUnitAssetCount; ++asset) {
        rigs.push_back(makeLivingUnitRig(asset));
    }
    for (int i = 0; i < kRigCount; ++i) {
        const LivingUnitRig& rig = rigs[static_cast<std::size_t>(i % kLivingUnitAssetCount)];
        Actor& actor = crowd.world.spawnActor<Actor>();
        auto& figure = actor.createComponent<SkeletalMeshComponent>("Figure");
        actor.setRootComponent(&figure);
        figure.setMesh(rig.mesh);
        figure.setWorldPlacement(Transform::at({(i / 20) * 180.0, (i % 20) * 180.0, 0}, {0, 145, 0}));
        auto& instance = figure.makeAnimationInstance<CrossFade>();
        instance.current = rig.clips[static_cast<std::size_t>(LivingUnitState::Walk)];
        instance.previous = rig.clips[static_cast<std::size_t>(LivingUnitState::Idle)];
        instance.time = 0.013 * i;
        figure.createDynamicMaterial(0)->setVector("TeamColor", i % 2 ? LinearRgba{0.7f, 0.1f, 0.1f, 1}
                                                                      : LinearRgba{0.1f, 0.2f, 0.7f, 1});
        figure.updateAnimationNow();
        crowd.figures.push_back(&figure);
        crowd.instances.push_back(&instance);
    }
}

// Sampling two clips, blending and composing every bone of 200 rigs. Target: under 1 ms.
void poseTwoHundredRigs(benchmark::State& state) {
    Crowd crowd;
    fillCrowd(crowd);
    for (auto _ : state) {
        for (std::size_t i = 0; i < crowd.figures.size(); ++i) {
            crowd.instances[i]->time += 0.016;
            crowd.figures[i]->updateAnimationNow(0.016);
        }
        benchmark::DoNotOptimize(crowd.figures.back()->skinMatrices().data());
    }
    state.counters["rigs"] = kRigCount;
}
BENCHMARK(poseTwoHundredRigs)->Unit(benchmark::kMicrosecond);

// Gathering and drawing the 200 posed rigs at 1280 x 720 on Mesa's software renderer. Target: under 15 ms.
void drawTwoHundredPosedRigs(benchmark::State& state) {
    Outcome<std::unique_ptr<OffscreenGlContext>> context = OffscreenGlContext::create();
    Outcome<std::unique_ptr<SceneRenderer>> renderer =
        context ? SceneRenderer::create() : Outcome<std::unique_ptr<SceneRenderer>>(context.failure());
    Outcome<std::unique_ptr<RenderTarget>> target =
        renderer ? RenderTarget::create(1280, 720)
                 : Outcome<std::unique_ptr<RenderTarget>>(renderer.failure());
    if (!target) {
        state.SkipWithError(target.failure().message.c_str());
        return;
    }
    Crowd crowd;
    fillCrowd(crowd);
    // Seen whole from above the block, as the map's camera sees a crowded front.
    CameraView camera;
    camera.location = {-900, 1710, 1500};
    camera.rotation = Orientation{-45, 0, 0}.toQuaternion();
    camera.fieldOfViewDegrees = 90;
    camera.viewport = {1280, 720};
    const RenderView view = renderViewOf(camera);
    const RenderLighting lighting;
    target.value()->bind();
    std::size_t drawn = 0;
    for (auto _ : state) {
        const std::vector<RenderBatch> batches = gatherMeshBatches(crowd.world, view);
        drawn = batches.size();
        renderer.value()->draw(view, lighting, batches);
        glFinish();
    }
    state.counters["batches"] = static_cast<double>(drawn);
}
BENCHMARK(drawTwoHundredPosedRigs)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
