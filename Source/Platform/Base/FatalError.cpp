/*
 * Ends the process after handing the message to the installed hook, or to standard error when none
 * is set.
 */
#include "Platform/Base/FatalError.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace tavro::platform {
namespace {

std::mutex hookGuard;
FatalErrorHook& currentHook() {
    static FatalErrorHook hook;
    return hook;
}

} // namespace

FatalErrorHook setFatalErrorHook(FatalErrorHook hook) {
    const std::lock_guard lock(hookGuard);
    FatalErrorHook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

void fatalError(std::string_view message) {
    FatalErrorHook hook;
    {
        const std::lock_guard lock(hookGuard);
        // Copied so that the hook runs outside the lock and may itself install another hook
        // without deadlocking.
        hook = currentHook();
    }
    if (hook) {
        hook(message);
    } else {
        std::fprintf(stderr, "Tavro Saga cannot continue: %.*s\n", static_cast<int>(message.size()),
                     message.data());
        std::fflush(stderr);
    }
    // _Exit runs no atexit handlers or static destructors. A hook that throws leaves before this
    // line.
    std::_Exit(EXIT_FAILURE);
}

} // namespace tavro::platform
