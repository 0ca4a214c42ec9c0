#pragma once

#include "Platform/Base/TextFormat.h"

#include <initializer_list>
#include <string>

namespace tavro::saga {

// A player-facing line from a pattern written in the program; stored text only ever comes in as an
// argument. A pattern and arguments that disagree is a fault of ours, so the fault's own message shows.
std::string FormatLine(platform::FormatPattern Pattern,
                       std::initializer_list<platform::FormatArgument> Arguments);

} // namespace tavro::saga
