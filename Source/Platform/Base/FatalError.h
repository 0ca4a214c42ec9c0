#pragma once

#include <functional>
#include <string_view>

namespace tavro::platform {

// The end of a process that cannot go on. The hook shows or logs the message; whatever it does, the
// process then exits non-zero. Tests install a hook that throws, so that the call never returns to them
// either.
using FatalErrorHook = std::function<void(std::string_view message)>;

[[noreturn]] void fatalError(std::string_view message);
// Returns the hook it replaced; an empty hook restores the default (the message on standard error).
FatalErrorHook setFatalErrorHook(FatalErrorHook hook);

} // namespace tavro::platform
