// One frame of the studio intro at 1280x720 on Mesa's software renderer, at its brightest moment: the
// glow, the embers, the logo and the sweep. Target: under 25 ms.
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/UiRenderer.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/WidgetHost.h"

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

namespace {

using namespace tavro;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void DrawIntroFrame(benchmark::State& state) {
    auto context = platform::OffscreenGlContext::create();
    auto renderer = context ? platform::UiRenderer::create()
                            : decltype(platform::UiRenderer::create())(context.failure());
    auto fonts = platform::FontLibrary::open();
    auto target = renderer ? platform::RenderTarget::create(kWidth, kHeight)
                           : decltype(platform::RenderTarget::create(0, 0))(renderer.failure());
    if (!target || !fonts) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    platform::registerBuiltInAssets(platform::assetRegistry());
    auto intro = saga::STavroStudioIntro::Create(saga::STavroStudioIntro::FArguments().Logo(
        saga::LoadInterfaceTexture(saga::STavroGameShell::kStudioLogoPath)));
    platform::WidgetHost host(*fonts.value());
    host.setViewportSize({kWidth, kHeight});
    host.setScale(1);
    host.addLayer(intro, 0);
    platform::DrawList first;
    host.paint(first);
    host.tick(2.0f);
    target.value()->bind();
    // The first frame uploads the logo and the glow: drawn before the timing.
    renderer.value()->draw(first, *fonts.value(), kWidth, kHeight);
    glFinish();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        platform::DrawList list;
        host.paint(list);
        renderer.value()->draw(list, *fonts.value(), kWidth, kHeight);
        glFinish();
    }
}
BENCHMARK(DrawIntroFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
