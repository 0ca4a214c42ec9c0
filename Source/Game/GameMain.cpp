#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Backends/FrameContent.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/SdlWindow.h"
#include "Platform/Backends/UiRenderer.h"
#include "Platform/Backends/WorldTextRenderer.h"
#include "Platform/Base/CommandLine.h"
#include "Platform/Base/ConsoleRegistry.h"
#include "Platform/Base/ProcessFlags.h"
#include "Platform/UI/WidgetHost.h"
#include "Platform/UI/WorldInterface.h"
#include "Platform/World/FramePacing.h"
#include "Platform/World/World.h"
#include "TavroSaga/Framework/TavroAtlasBasePack.h"
#include "TavroSaga/Framework/TavroAudioStartup.h"
#include "TavroSaga/Framework/TavroConsoleEntries.h"
#include "TavroSaga/Framework/TavroGameMode.h"
#include "TavroSaga/Framework/TavroGameViewport.h"
#include "TavroSaga/Framework/TavroSagaModule.h"
#include "TavroSaga/Map/TavroHexMapActor.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "WindowLoadCheck.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace tavro::platform;

constexpr const char* windowTitle = "Tavro Saga";
constexpr int startWidth = 1280;
constexpr int startHeight = 720;
// Test-only: after this many frames the game posts a close of its own window, as a player's click would.
constexpr const char* closeAfterFramesSwitch = "TavroCloseAfterFrames";
// Test-only: a save loaded back through the saved-games page and a second load cancelled, then the close.
constexpr const char* loadCheckSwitch = "TavroLoadCheck";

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

// The map, the shell, the viewport it is shown in, the Atlas's base pack and the interface's sounds.
tavro::saga::FTavroControllerServices controllerServices(World& world, WidgetHost& interface) {
    tavro::saga::FTavroControllerServices services;
    services.SpawnMapActor = [](World& world) -> tavro::saga::ITavroMapServices* {
        return &world.spawnActor<tavro::saga::ATavroHexMapActor>();
    };
    services.CreateShell = [](const tavro::saga::FTavroGameShellArguments& arguments)
        -> std::shared_ptr<tavro::saga::ITavroShellServices> {
        // The title menu shows over the start-up campaign, as the controller asks.
        return tavro::saga::STavroGameShell::Create(arguments);
    };
    services.GameViewport = std::make_shared<tavro::saga::FTavroGameViewport>(interface);
    services.Atlas = std::make_shared<tavro::saga::FTavroAtlasBasePack>();
    services.PlayUiCue = tavro::saga::MakeTavroUiCuePlayer(world);
    return services;
}

} // namespace

int main(int argc, char** argv) {
    ProcessFlags::start(CommandLine::fromMain(argc, argv));
    const CommandLine& commandLine = ProcessFlags::commandLine();
    const long closeAfter = framesBeforeClose(commandLine);
    std::optional<tavro::game::WindowLoadCheck> loadCheck;
    if (commandLine.hasSwitch(loadCheckSwitch)) {
        loadCheck.emplace();
    }
    tavro::saga::FTavroSagaModule().StartupModule();
    tavro::saga::RegisterTavroConsoleEntries(consoleRegistry());
    registerBuiltInAssets(assetRegistry());
    tavro::saga::StartTavroAudio(commandLine, TAVRO_NARRATION_FOLDER);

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
    Outcome<std::unique_ptr<UiRenderer>> interfaceRenderer = UiRenderer::create();
    if (!interfaceRenderer) {
        return fail(interfaceRenderer.failure());
    }
    Outcome<std::unique_ptr<FontLibrary>> fonts = FontLibrary::open();
    if (!fonts) {
        return fail(fonts.failure());
    }

    World world;
    // The interface over the map: it sees the input first and ticks after the actors.
    WidgetHost interface(*fonts.value());
    WorldInterface interfaceOverWorld(world, interface);
    world.feedInput(InputEvent::resize(window.width(), window.height()));
    tavro::saga::BindTavroInterfaceSounds(world);
    world.startPlay<tavro::saga::ATavroGameMode>(controllerServices(world, interface));
    auto last = std::chrono::steady_clock::now();
    FrameClock::time_point frameStart = FrameClock::now();
    // What the window shows now; a frame that would draw the same is not drawn again.
    std::optional<FrameContent> shown;
    for (long frame = 0;; ++frame) {
        WindowEvents events = window.takeEvents();
        if (events.closeRequested || ProcessFlags::quitRequested()) {
            break;
        }
        for (const InputEvent& event : events.input) {
            world.feedInput(event);
        }
        const auto now = std::chrono::steady_clock::now();
        const double frameSeconds = std::chrono::duration<double>(now - last).count();
        world.tick(frameSeconds);
        tavro::saga::PumpTavroAudio(world, frameSeconds);
        if (loadCheck && !loadCheck->done()) {
            loadCheck->step(world);
            if (loadCheck->done()) {
                window.postCloseRequest();
            }
        }
        last = now;
        FrameContent content = gatherFrameContent(world, window.width(), window.height());
        interface.setViewportSize({static_cast<float>(window.width()), static_cast<float>(window.height())});
        interface.paint(content.interface);
        if (events.redrawNeeded || !shown || content != *shown) {
            if (content.view) {
                renderer.value()->draw(*content.view, content.lighting, content.batches);
                textRenderer.value()->draw(*content.view, content.lighting, content.text, *fonts.value());
            }
            interfaceRenderer.value()->draw(content.interface, *fonts.value(), window.width(),
                                            window.height());
            window.present();
            shown = std::move(content);
        }
        if (frame == closeAfter) {
            window.postCloseRequest();
        }
        // Vertical sync is not honoured everywhere (virtual displays, some drivers), and an unchanged frame is
        // not presented at all: the loop keeps to the display's refresh itself instead of spinning.
        frameStart = nextFrameStart(frameStart, FrameClock::now(), frameInterval(window.refreshRate()));
        std::this_thread::sleep_until(frameStart);
    }
    world.endPlay(PlayEndCause::Quitting);
    tavro::saga::FinishTavroAudio();
    return loadCheck ? loadCheck->exitCode() : 0;
}
