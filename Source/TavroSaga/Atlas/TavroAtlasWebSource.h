#pragma once

#include "Platform/Base/UrlOpener.h"

#include <string>
#include <string_view>

namespace tavro::saga {

// A click on a web source: the link is checked again (what was shown may be stale), then handed to the
// browser through the launcher, never a shell. Answers the status line that reports the outcome.
std::string OpenAtlasWebSource(std::string_view Link, platform::ProgramLauncher& Launcher);

} // namespace tavro::saga
