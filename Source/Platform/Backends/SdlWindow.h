#pragma once

#include "Platform/Base/Failure.h"
#include "Platform/World/InputEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavro::platform {

// What arrived at the window since it was last asked: a request to close it, whether what it showed was lost
// (uncovered, shown again), and the input for the world.
struct WindowEvents {
    bool closeRequested = false;
    bool redrawNeeded = false;
    std::vector<InputEvent> input;
};

// What opening a window answers when no display can show it (no or an unreachable display server).
inline constexpr const char* noDisplayMessage =
    "No display was found: the game's window needs a running desktop session.";

// A desktop window with an OpenGL 3.3 core context (SDL2), current on the thread that opened it.
class SdlWindow {
public:
    static Outcome<std::unique_ptr<SdlWindow>> open(const std::string& title, int width, int height);
    ~SdlWindow();

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Everything that arrived since the last call, the input in order. The window's size follows resizes.
    WindowEvents takeEvents();
    void present();
    // Puts a close of this window on SDL's event queue, as the window manager's close button does.
    void postCloseRequest();

    // How many times a second the window's display refreshes; 0 when it does not say.
    int refreshRate() const;
    // SDL's number for this window, which the events meant for it carry.
    std::uint32_t sdlWindowId() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    SdlWindow(void* window, void* context, int width, int height)
        : window_(window), context_(context), width_(width), height_(height) {}

    void* window_;
    void* context_;
    int width_;
    int height_;
    // Where the fingers of a touch gesture were last, on the touch surface.
    std::optional<Vector2> gestureCentre_;
};

} // namespace tavro::platform
