#pragma once

#include <string_view>

namespace layercheck {

// True for a header of the C++ standard library (C++23, with the C headers it carries).
bool isStandardHeader(std::string_view header);

} // namespace layercheck
