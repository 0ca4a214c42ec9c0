/*
 * Opens the game from the command line, runs it and turns the outcome into an exit code. The two
 * test switches work through hooks on the loop: both end the run by posting a close request to the
 * window, so the loop leaves by its usual path. A failed start prints its message and returns 1.
 */
#include "GameLoop.h"
#include "WindowLoadCheck.h"

#include "Platform/Base/CommandLine.h"
#include "Platform/Base/ProcessFlags.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace tavro::platform;

// Test-only: after this many frames the game posts a close of its own window, as a player's click would.
constexpr const char* closeAfterFramesSwitch = "TavroCloseAfterFrames";
// Test-only: a save loaded back through the saved-games page and a second load cancelled, then the close.
constexpr const char* loadCheckSwitch = "TavroLoadCheck";

// The whole value must be a number of zero or more: "120" gives 120, while "12x", "-5" and an
// empty value give -1. Frames count from 0, so -1 matches none and the game stays open.
long framesBeforeClose(const CommandLine& commandLine) {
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
    ProcessFlags::start(CommandLine::fromMain(argc, argv));
    const CommandLine& commandLine = ProcessFlags::commandLine();
    const long closeAfter = framesBeforeClose(commandLine);
    std::optional<tavro::game::WindowLoadCheck> loadCheck;
    if (commandLine.hasSwitch(loadCheckSwitch)) {
        loadCheck.emplace();
    }
    Outcome<std::unique_ptr<tavro::game::GameLoop>> opened =
        tavro::game::GameLoop::open(commandLine, TAVRO_NARRATION_FOLDER);
    if (!opened) {
        std::fputs(opened.failure().message.c_str(), stderr);
        std::fputc('\n', stderr);
        return 1;
    }
    tavro::game::GameLoop& game = *opened.value();
    tavro::game::GameLoopHooks hooks;
    hooks.afterTick = [&](long) {
        // The check is stepped only until it is done, so the close is posted once, in the frame
        // that finished it.
        if (loadCheck && !loadCheck->done()) {
            loadCheck->step(game.world());
            if (loadCheck->done()) {
                game.window().postCloseRequest();
            }
        }
    };
    hooks.afterFrame = [&](long frame) {
        // The count starts at 0, so a value of 5 posts the close at the end of the sixth frame.
        if (frame == closeAfter) {
            game.window().postCloseRequest();
        }
    };
    game.run(hooks);
    return loadCheck ? loadCheck->exitCode() : 0;
}
