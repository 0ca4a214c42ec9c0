/*
 * Opens one SDL window with its OpenGL context, hands its events on as world input and closes
 * everything again. SdlWindow::open undoes the steps already taken when a later one fails, so the
 * destructor runs only for a complete window. takeEvents drains SDL's queue, sending touch
 * gestures through touchGestureOf and other input through inputEventOf, and keeps the stored size
 * in step with the drawable.
 */
#include "Platform/Backends/SdlWindow.h"

#include "Platform/Backends/SdlInput.h"

#include "Platform/Base/TextFormat.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace tavro::platform {
namespace {

Failure sdlFailure(const char* step) {
    Outcome<std::string> text = formatText("window: %s failed: %s", {step, SDL_GetError()});
    return Failure{0, text ? text.value() : std::string("window failed")};
}

// SDL leaves the desktop bus library's own globals to the program, which is their only user here.
void releaseDesktopBus() {
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so nothing is
    // loaded just to be shut down.
    void* bus = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NOLOAD);
    if (bus == nullptr) {
        return;
    }
    if (auto shutdown = reinterpret_cast<void (*)()>(dlsym(bus, "dbus_shutdown"))) {
        shutdown();
    }
    dlclose(bus);
}

// Mesa's driver keeps allocations for the life of the process; it stays loaded after SDL lets go of it,
// so that they stay reachable to the end.
int keepDriverLoaded(dl_phdr_info* info, std::size_t, void*) {
    const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    if (name.ends_with("_dri.so")) {
        // RTLD_NOLOAD finds the copy already loaded and RTLD_NODELETE marks it to stay; the handle
        // is not needed again.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    // Zero tells dl_iterate_phdr to go on to the next library.
    return 0;
}

// SDL falls back to these when no display answers; a window there runs unseen, so the game stops instead.
bool isInvisibleDriver(const char* driver) {
    const std::string_view name = driver != nullptr ? driver : "";
    return name == "offscreen" || name == "dummy";
}

SDL_Window* asWindow(void* window) {
    return static_cast<SDL_Window*>(window);
}

} // namespace

Outcome<std::unique_ptr<SdlWindow>> SdlWindow::open(const std::string& title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return sdlFailure("starting the video system");
    }
    if (isInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        return Failure{0, std::string(noDisplayMessage)};
    }

    // SDL uses these when it creates the window and the context, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        // Taken before the clean-up, whose own SDL calls could change the error text.
        Failure failure = sdlFailure("opening the window");
        SDL_Quit();
        return failure;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Failure failure = sdlFailure("creating an OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        SDL_Quit();
        return failure;
    }
    SDL_GL_SetSwapInterval(1);
    // Runs once the context exists, since the driver is loaded by then.
    dl_iterate_phdr(keepDriverLoaded, nullptr);
    int drawableWidth = width;
    int drawableHeight = height;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, context, drawableWidth, drawableHeight));
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and both before SDL. The bus is shut down last, when SDL
    // no longer uses it.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(asWindow(window_));
    SDL_Quit();
    releaseDesktopBus();
}

WindowEvents SdlWindow::takeEvents() {
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            events.closeRequested = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
             event.window.event == SDL_WINDOWEVENT_RESTORED)) {
            events.redrawNeeded = true;
        }
        if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP) {
            // A finger more or less moves the centre of all fingers; without the reset the next
            // event could scroll by that jump.
            gestureCentre_.reset();
            continue;
        }
        if (event.type == SDL_MULTIGESTURE) {
            int pointsWide = 0;
            int pointsHigh = 0;
            // The window's size, not the drawable's, so scroll distances are in the same units as
            // SDL's mouse positions.
            SDL_GetWindowSize(asWindow(window_), &pointsWide, &pointsHigh);
            if (std::optional<InputEvent> gesture =
                    touchGestureOf(event.mgesture, gestureCentre_, pointsWide, pointsHigh)) {
                events.input.push_back(std::move(*gesture));
            }
            continue;
        }
        std::optional<InputEvent> input = inputEventOf(event);
        if (!input) {
            continue;
        }
        // The event brings window coordinates; the world gets the drawable's pixels, which width()
        // and height() then answer too.
        if (input->kind == InputEventKind::Resize) {
            SDL_GL_GetDrawableSize(asWindow(window_), &width_, &height_);
            input->width = width_;
            input->height = height_;
        }
        events.input.push_back(std::move(*input));
    }
    return events;
}

void SdlWindow::present() {
    SDL_GL_SwapWindow(asWindow(window_));
}

int SdlWindow::refreshRate() const {
    const int display = SDL_GetWindowDisplayIndex(asWindow(window_));
    SDL_DisplayMode mode{};
    // A negative index means SDL could not tell the display; SDL itself also uses 0 for an
    // unspecified rate.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

std::uint32_t SdlWindow::sdlWindowId() const {
    return SDL_GetWindowID(asWindow(window_));
}

void SdlWindow::postCloseRequest() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(asWindow(window_));
    // SDL copies the event, so the local may go; takeEvents later reports it as closeRequested.
    SDL_PushEvent(&event);
}

} // namespace tavro::platform
