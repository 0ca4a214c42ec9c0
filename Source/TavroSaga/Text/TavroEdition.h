#pragma once

#include <string_view>

namespace tavro::saga {

// The name of this build's edition, wherever the game names it.
inline constexpr std::string_view kEditionName = "Era One Edition";

} // namespace tavro::saga
