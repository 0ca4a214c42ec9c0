#pragma once

#include <string_view>

namespace tavro::saga {

// The colour parameters of the map's flat materials: the basic-shape, marker and cartography materials
// take a "Color", the fog and land materials a "Tint".
inline constexpr std::string_view kColorParameter = "Color";
inline constexpr std::string_view kTintParameter = "Tint";

} // namespace tavro::saga
