#include "StandInPatch.h"

#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/SdlWindow.h"
#include "Platform/Backends/WorldRenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/Backends/WorldTextRenderer.h"
#include "Platform/Base/CommandLine.h"
#include "Platform/World/World.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace tavro::platform;

constexpr const char* windowTitle = "Tavro Saga";
constexpr int startWidth = 1280;
constexpr int startHeight = 720;
// Test-only: after this many frames the game posts a close of its own window, as a player's click would.
constexpr const char* closeAfterFramesSwitch = "TavroCloseAfterFrames";

long framesBeforeClose(const CommandLine& commandLine) {
    std::optional<std::string> value = commandLine.value(closeAfterFramesSwitch);
    if (!value) {
        return -1;
    }
    char* end = nullptr;
    const long frames = std::strtol(value->c_str(), &end, 10);
    return end != value->c_str() && *end == '\0' && frames >= 0 ? frames : -1;
}

int fail(const Failure& failure) {
    std::fputs(failure.message.c_str(), stderr);
    std::fputc('\n', stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = CommandLine::fromMain(argc, argv);
    const long closeAfter = framesBeforeClose(commandLine);

    Outcome<std::unique_ptr<SdlWindow>> opened = SdlWindow::open(windowTitle, startWidth, startHeight);
    if (!opened) {
        return fail(opened.failure());
    }
    SdlWindow& window = *opened.value();
    Outcome<std::unique_ptr<SceneRenderer>> renderer = SceneRenderer::create();
    if (!renderer) {
        return fail(renderer.failure());
    }

    Outcome<std::unique_ptr<WorldTextRenderer>> textRenderer = WorldTextRenderer::create();
    if (!textRenderer) {
        return fail(textRenderer.failure());
    }
    // Without the fonts the map still shows, only its texts do not.
    Outcome<std::unique_ptr<FontLibrary>> fonts = FontLibrary::open();

    World world;
    world.feedInput(InputEvent::resize(window.width(), window.height()));
    world.startPlay<tavro::game::StandInGameMode>();
    tavro::game::spawnStandInPatch(world);
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0;; ++frame) {
        WindowEvents events = window.takeEvents();
        if (events.closeRequested) {
            break;
        }
        for (const InputEvent& event : events.input) {
            world.feedInput(event);
        }
        const auto now = std::chrono::steady_clock::now();
        world.tick(std::chrono::duration<double>(now - last).count());
        last = now;
        if (std::optional<RenderView> view = playerRenderView(world)) {
            const RenderLighting lighting = worldLighting(world);
            renderer.value()->draw(*view, lighting, gatherMeshBatches(world, view->eye));
            if (fonts) {
                textRenderer.value()->draw(*view, lighting, gatherTextRuns(world), *fonts.value());
            }
        }
        window.present();
        if (frame == closeAfter) {
            window.postCloseRequest();
        }
    }
    world.endPlay(EndPlayReason::Quitting);
    return 0;
}
