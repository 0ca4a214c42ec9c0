// Drawing the map's tile columns off-screen on Mesa's software renderer.
#include "../Tests/Platform/Backends/FixtureScene.h"

#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

namespace {

using namespace tavro::platform;

// 10,000 land columns of 54 custom floats in a 100 x 100 block of hexes, seen whole.
RenderBatch tenThousandColumns() {
    // The 54 is the number of custom floats per instance and must match what the inner loop
    // appends for each column.
    RenderBatch batch{fixture::makeHexPrism(),
                      std::make_shared<Material>("BenchmarkLand", ShaderProgram::Land),
                      54,
                      {},
                      {}};
    for (int r = 0; r < 100; ++r) {
        for (int q = 0; q < 100; ++q) {
            // Neighbours in q lie 17.32 apart; a step in r shifts x by half of that and y by 15.
            // Hex (50, 50) falls on the origin and (0, 0) on about (-1299, -750).
            const float x = static_cast<float>((q - 50) * 17.320508f + (r - 50) * 8.660254f);
            const float y = static_cast<float>((r - 50) * 15.0f);
            // Column by column: scales of 10, 10 and 20, then the position in the last four
            // values.
            const float transform[16] = {10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 20, 0, x, y, -12.8f, 1};
            batch.transforms.insert(batch.transforms.end(), transform, transform + 16);
            for (int k = 0; k < 54; ++k) {
                // Floats 0 to 5 are 1, 6 to 23 are 0.5, 24 to 47 are 1 and 48 to 53 are 19.2.
                batch.customFloats.push_back(k < 6 ? 1.0f : (k < 24 ? 0.5f : (k >= 48 ? 19.2f : 1.0f)));
            }
        }
    }
    return batch;
}

// Batches, world and view are built before the loop, so an iteration is one draw call and the wait
// for it to finish.
void drawTenThousandInstancedPrisms(benchmark::State& state) {
    Outcome<std::unique_ptr<OffscreenGlContext>> context = OffscreenGlContext::create();
    Outcome<std::unique_ptr<SceneRenderer>> renderer =
        context ? SceneRenderer::create() : Outcome<std::unique_ptr<SceneRenderer>>(context.failure());
    Outcome<std::unique_ptr<RenderTarget>> target =
        renderer ? RenderTarget::create(fixture::kPictureWidth, fixture::kPictureHeight)
                 : Outcome<std::unique_ptr<RenderTarget>>(renderer.failure());
    if (!target) {
        state.SkipWithError(target.failure().message.c_str());
        return;
    }
    const std::vector<RenderBatch> batches{tenThousandColumns()};
    const fixture::FixtureWorld fixture = fixture::makeFixtureWorld(false);
    const RenderView view = fixture::fixtureView(*fixture.world);
    target.value()->bind();
    for (auto _ : state) {
        renderer.value()->draw(view, RenderLighting{}, batches);
        glFinish();
    }
    state.counters["instances"] = static_cast<double>(batches.front().instanceCount());
}
BENCHMARK(drawTenThousandInstancedPrisms)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
