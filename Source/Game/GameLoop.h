#pragma once

#include "Platform/Backends/FrameContent.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/SdlWindow.h"
#include "Platform/Backends/UiRenderer.h"
#include "Platform/Backends/WorldTextRenderer.h"
#include "Platform/Base/CommandLine.h"
#include "Platform/Base/Failure.h"
#include "Platform/Base/FileLock.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/WidgetHost.h"
#include "Platform/UI/WorldInterface.h"
#include "Platform/World/World.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavro::game {

// What a run of the loop lets its caller add: test switches and the scripted player. Each hook is given
// the frame's number; an empty hook does nothing.
struct GameLoopHooks {
    // Before the window's events are taken, so that input posted here arrives in the same frame.
    std::function<void(long frame)> beforeEvents;
    // After the world's tick and the audio's pump.
    std::function<void(long frame)> afterTick;
    // After a frame was drawn and before it is shown: the window's back buffer holds the picture.
    std::function<void(long frame)> afterDraw;
    // At the end of every frame, drawn or not.
    std::function<void(long frame)> afterFrame;
    // True draws the next frame even when it would show what the window shows already.
    std::function<bool()> wantsDraw;
    // Test-only: every frame advances the world by this time instead of the clock's, and the loop does not
    // wait for the display between frames.
    std::optional<double> fixedFrameSeconds;
};

// The game's window over its world: the start-up wiring, the frame loop and the ending of play.
class GameLoop {
public:
    // Starts the game's module, its assets and audio, opens the window and its renderers, and starts play.
    static platform::Outcome<std::unique_ptr<GameLoop>> open(const platform::CommandLine& commandLine,
                                                             const std::string& narrationFolder);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // Runs frames until the window is closed or the player quits; then play ends and the audio stops.
    void run(const GameLoopHooks& hooks);

    platform::SdlWindow& window() { return *window_; }
    platform::World& world() { return *world_; }
    platform::WidgetHost& interface() { return *interface_; }

private:
    GameLoop() = default;
    void drawFrame(const platform::FrameContent& content);

    // Held for the whole run: the one game of its save folder.
    std::optional<platform::FileLock> saveFolderLock_;
    std::unique_ptr<platform::SdlWindow> window_;
    std::unique_ptr<platform::SceneRenderer> renderer_;
    std::unique_ptr<platform::WorldTextRenderer> textRenderer_;
    std::unique_ptr<platform::UiRenderer> interfaceRenderer_;
    std::unique_ptr<platform::FontLibrary> fonts_;
    std::unique_ptr<platform::World> world_;
    std::unique_ptr<platform::WidgetHost> interface_;
    std::unique_ptr<platform::WorldInterface> interfaceOverWorld_;
    bool ended_ = false;
};

} // namespace tavro::game
