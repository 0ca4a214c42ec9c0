#pragma once

#include "Platform/Base/CommandLine.h"

#include <string_view>

namespace tavro::platform {

// Process-wide facts the game reads: the command line, whether nobody watches the run (tests and
// automated checks pass "-Unattended"), the build version, and whether the player asked to quit.
class ProcessFlags {
public:
    // Called once at start-up; the unattended flag follows the command line's switch.
    static void start(CommandLine commandLine);
    static const CommandLine& commandLine();

    static bool isUnattended();
    // For tests: overrides what the command line said.
    static void setUnattendedForTesting(bool unattended);

    static std::string_view buildVersion();

    static void requestQuit();
    static bool quitRequested();
    // For tests and a new frame loop.
    static void clearQuitRequest();
};

} // namespace tavro::platform
