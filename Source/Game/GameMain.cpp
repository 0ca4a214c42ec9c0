#include "Platform/Backends/SdlWindow.h"
#include "Platform/Base/CommandLine.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr const char* windowTitle = "Tavro Saga";
constexpr int startWidth = 1280;
constexpr int startHeight = 720;
// Test-only: after this many frames the game posts a close of its own window, as a player's click would.
constexpr const char* closeAfterFramesSwitch = "TavroCloseAfterFrames";

long framesBeforeClose(const tavro::platform::CommandLine& commandLine) {
    std::optional<std::string> value = commandLine.value(closeAfterFramesSwitch);
    if (!value) {
        return -1;
    }
    char* end = nullptr;
    const long frames = std::strtol(value->c_str(), &end, 10);
    return end != value->c_str() && *end == '\0' && frames >= 0 ? frames : -1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace tavro::platform;
    const CommandLine commandLine = CommandLine::fromMain(argc, argv);
    const long closeAfter = framesBeforeClose(commandLine);

    Outcome<std::unique_ptr<SdlWindow>> opened = SdlWindow::open(windowTitle, startWidth, startHeight);
    if (!opened) {
        std::fputs(opened.failure().message.c_str(), stderr);
        std::fputc('\n', stderr);
        return 1;
    }
    SdlWindow& window = *opened.value();
    long frame = 0;
    for (bool open = true; open; ++frame) {
        for (const WindowEvent& event : window.takeEvents()) {
            if (event.kind == WindowEvent::Kind::Closed) {
                open = false;
            }
        }
        glViewport(0, 0, window.width(), window.height());
        glClearColor(0.86f, 0.8f, 0.66f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.present();
        if (frame == closeAfter) {
            window.postCloseRequest();
        }
    }
    return 0;
}
