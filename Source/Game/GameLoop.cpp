/*
 * Starts the game, runs its frames and ends play. open builds everything in order of need: the
 * save folder's lock, the module and audio, the window, the renderers, then the world with its
 * interface, and starts play last. In run each frame goes from input through the tick to a
 * gathered FrameContent, which is drawn only when it differs from the last one shown or when a
 * redraw is asked for. Play must end once: run does it on leaving its loop and sets ended_, and
 * the destructor does it for a loop that never got that far.
 */
#include "GameLoop.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Base/ConsoleRegistry.h"
#include "Platform/Base/ProcessFlags.h"
#include "Platform/World/FramePacing.h"
#include "TavroSaga/Framework/TavroAtlasBasePack.h"
#include "TavroSaga/Framework/TavroAudioStartup.h"
#include "TavroSaga/Framework/TavroConsoleEntries.h"
#include "TavroSaga/Framework/TavroGameMode.h"
#include "TavroSaga/Framework/TavroGameViewport.h"
#include "TavroSaga/Framework/TavroSagaModule.h"
#include "TavroSaga/Interface/TavroInterfaceScale.h"
#include "TavroSaga/Map/TavroHexMapActor.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Storage/TavroSaveFolderLock.h"

#include <chrono>
#include <thread>

namespace tavro::game {
namespace {

using namespace tavro::platform;

constexpr const char* windowTitle = "Tavro Saga";
constexpr int startWidth = 1280;
constexpr int startHeight = 720;

// The map, the shell, the viewport it is shown in, the Atlas's base pack and the interface's sounds.
saga::FTavroControllerServices controllerServices(World& world, WidgetHost& interface) {
    saga::FTavroControllerServices services;
    services.SpawnMapActor = [](World& world) -> saga::ITavroMapServices* {
        saga::ATavroHexMapActor& map = world.spawnActor<saga::ATavroHexMapActor>();
        // Started at the spawn itself, before the caller gets the map.
        map.BuildMountainsInBackground();
        return &map;
    };
    services.CreateShell =
        [](const saga::FTavroGameShellArguments& arguments) -> std::shared_ptr<saga::ITavroShellServices> {
        // The title menu shows over the start-up campaign, as the controller asks.
        return saga::STavroGameShell::Create(arguments);
    };
    services.GameViewport = std::make_shared<saga::FTavroGameViewport>(interface);
    services.Atlas = std::make_shared<saga::FTavroAtlasBasePack>();
    services.PlayUiCue = saga::MakeTavroUiCuePlayer(world);
    services.bWriteNamedSavesInBackground = true;
    return services;
}

} // namespace

Outcome<std::unique_ptr<GameLoop>> GameLoop::open(const CommandLine& commandLine,
                                                  const std::string& narrationFolder) {
    // Before anything starts, so that a second game on the same saves stops with its sentence alone.
    Outcome<std::optional<FileLock>> saveFolderLock = saga::LockSaveFolder(saga::ResolveSaveDirectory());
    if (!saveFolderLock) {
        return saveFolderLock.failure();
    }
    saga::FTavroSagaModule().StartupModule();
    saga::RegisterTavroConsoleEntries(consoleRegistry());
    registerBuiltInAssets(assetRegistry());
    saga::StartTavroAudio(commandLine, narrationFolder);

    std::unique_ptr<GameLoop> loop(new GameLoop());
    // From here the lock belongs to the loop. A failure further down returns early and destroys
    // the loop, and the lock goes with it.
    loop->saveFolderLock_ = std::move(saveFolderLock).value();
    // The window comes before the renderers because they need its OpenGL context. When one of
    // these steps fails, world_ is still null, so the destructor of the half-built loop has no
    // play to end.
    if (auto opened = SdlWindow::open(windowTitle, startWidth, startHeight); !opened) {
        return opened.failure();
    } else {
        loop->window_ = std::move(opened.value());
    }
    if (auto made = SceneRenderer::create(); !made) {
        return made.failure();
    } else {
        loop->renderer_ = std::move(made.value());
    }
    if (auto made = WorldTextRenderer::create(); !made) {
        return made.failure();
    } else {
        loop->textRenderer_ = std::move(made.value());
    }
    if (auto made = UiRenderer::create(); !made) {
        return made.failure();
    } else {
        loop->interfaceRenderer_ = std::move(made.value());
    }
    if (auto made = FontLibrary::open(); !made) {
        return made.failure();
    } else {
        loop->fonts_ = std::move(made.value());
    }

    loop->world_ = std::make_unique<World>();
    World& world = *loop->world_;
    // The interface over the map: it sees the input first and ticks after the actors.
    loop->interface_ = std::make_unique<WidgetHost>(*loop->fonts_);
    // This object joins the world and the widget host, so it is made after both. The class
    // declares fonts, world, host and this one in that order; members are destroyed in reverse, so
    // each goes before the things it was built on.
    loop->interfaceOverWorld_ = std::make_unique<WorldInterface>(world, *loop->interface_);
    const float width = static_cast<float>(loop->window_->width());
    const float height = static_cast<float>(loop->window_->height());
    // Size, scale and sounds are set before startPlay, so that whatever the game mode creates
    // there finds them in place.
    loop->interface_->setViewportSize({width, height});
    loop->interface_->setScale(saga::FTavroInterfaceScale::ForWindow(width, height));
    world.feedInput(InputEvent::resize(loop->window_->width(), loop->window_->height()));
    saga::BindTavroInterfaceSounds(world);
    world.startPlay<saga::ATavroGameMode>(controllerServices(world, *loop->interface_));
    return loop;
}

GameLoop::~GameLoop() {
    // There is nothing to end when open failed before the world was made, or when run has already
    // ended play. Otherwise play ends here, while the window, renderers and fonts still exist,
    // since members are destroyed only after this body.
    if (world_ && !ended_) {
        world_->endPlay(PlayEndCause::Quitting);
        saga::FinishTavroAudio();
    }
}

// Draws from back to front: the scene, the text that stands in the world, then the interface on
// top. Without a view only the interface is drawn, at the window's full size.
void GameLoop::drawFrame(const FrameContent& content) {
    if (content.view) {
        renderer_->draw(*content.view, content.lighting, content.batches);
        textRenderer_->draw(*content.view, content.lighting, content.text, *fonts_);
    }
    interfaceRenderer_->draw(content.interface, *fonts_, window_->width(), window_->height());
}

void GameLoop::run(const GameLoopHooks& hooks) {
    SdlWindow& window = *window_;
    World& world = *world_;
    auto last = std::chrono::steady_clock::now();
    FrameClock::time_point frameStart = FrameClock::now();
    // What the window shows now; a frame that would draw the same is not drawn again.
    std::optional<FrameContent> shown;
    for (long frame = 0;; ++frame) {
        if (hooks.beforeEvents) {
            hooks.beforeEvents(frame);
        }
        WindowEvents events = window.takeEvents();
        // Leaving here skips the rest of the frame: input that came with the close request is not
        // fed to the world, and afterTick and afterFrame are not called for this frame number.
        if (events.closeRequested || ProcessFlags::quitRequested()) {
            break;
        }
        for (const InputEvent& event : events.input) {
            world.feedInput(event);
        }
        const auto now = std::chrono::steady_clock::now();
        // With a fixed step of 0.02, for example, ten frames advance the world by 0.2 seconds
        // however long they really took.
        const double frameSeconds = hooks.fixedFrameSeconds
                                        ? *hooks.fixedFrameSeconds
                                        : std::chrono::duration<double>(now - last).count();
        world.tick(frameSeconds);
        saga::PumpTavroAudio(world, frameSeconds);
        if (hooks.afterTick) {
            hooks.afterTick(frame);
        }
        // now was read before the tick, so the time spent on ticking and drawing counts towards
        // the next frame's step and is not lost.
        last = now;
        FrameContent content = gatherFrameContent(world, window.width(), window.height());
        // The scale follows the window every frame, so a resize lays every open screen out again at once.
        const float width = static_cast<float>(window.width());
        const float height = static_cast<float>(window.height());
        interface_->setViewportSize({width, height});
        interface_->setScale(saga::FTavroInterfaceScale::ForWindow(width, height));
        // The interface is painted into the content before the comparison below, so a change in
        // the interface alone is enough to cause a redraw.
        interface_->paint(content.interface);
        const bool drawAnyway = hooks.wantsDraw && hooks.wantsDraw();
        // On the first frame shown is empty, so it is drawn whatever it holds. If the second
        // frame's content is equal and nothing asks for a redraw, drawing, afterDraw and present
        // are all skipped, but afterFrame still runs.
        if (events.redrawNeeded || drawAnyway || !shown || content != *shown) {
            drawFrame(content);
            if (hooks.afterDraw) {
                hooks.afterDraw(frame);
            }
            window.present();
            // The content is moved away last, once drawFrame no longer needs it.
            shown = std::move(content);
        }
        if (hooks.afterFrame) {
            hooks.afterFrame(frame);
        }
        if (hooks.fixedFrameSeconds) {
            continue;
        }
        // Vertical sync is not honoured everywhere (virtual displays, some drivers), and an unchanged frame
        // is not presented at all: the loop keeps to the display's refresh itself instead of spinning.
        frameStart = nextFrameStart(frameStart, FrameClock::now(), frameInterval(window.refreshRate()));
        std::this_thread::sleep_until(frameStart);
    }
    world.endPlay(PlayEndCause::Quitting);
    saga::FinishTavroAudio();
    ended_ = true;
}

} // namespace tavro::game
