#pragma once

#include "IncludeDirectives.h"

#include <optional>
#include <string>
#include <string_view>

namespace layercheck {

// Why an include breaks the direction of the layers, or nothing when it does not. The file is named by its
// path under the source root, with '/' between folders ("TavroCore/Rules/KeepGoing.cpp").
std::optional<std::string> layeringBreachOf(std::string_view file, const IncludeDirective& include);

} // namespace layercheck
