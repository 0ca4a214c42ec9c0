/*
 * Holds the process-wide command line and two flags, filled by start() and read from then on
 * through static methods.
 */
#include "Platform/Base/ProcessFlags.h"

#include <atomic>

namespace tavro::platform {
namespace {

CommandLine& storedCommandLine() {
    static CommandLine commandLine;
    return commandLine;
}

// Both flags are atomic, so threads may set and read them at once; the command line is not, so
// start() must finish before other threads read it.
std::atomic<bool> unattended{false};
std::atomic<bool> quitAsked{false};

} // namespace

void ProcessFlags::start(CommandLine commandLine) {
    storedCommandLine() = std::move(commandLine);
    // Sets the flag anew, so a test's override has to come after start().
    unattended = storedCommandLine().hasSwitch("Unattended");
}

const CommandLine& ProcessFlags::commandLine() {
    return storedCommandLine();
}

bool ProcessFlags::isUnattended() {
    return unattended;
}

void ProcessFlags::setUnattendedForTesting(bool value) {
    unattended = value;
}

std::string_view ProcessFlags::buildVersion() {
#ifdef TAVRO_BUILD_VERSION
    return TAVRO_BUILD_VERSION;
#else
    return "0.1.0";
#endif
}

void ProcessFlags::requestQuit() {
    quitAsked = true;
}

bool ProcessFlags::quitRequested() {
    return quitAsked;
}

void ProcessFlags::clearQuitRequest() {
    quitAsked = false;
}

} // namespace tavro::platform
