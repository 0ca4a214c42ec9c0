#pragma once

#include <cstdint>

namespace tavro::saga {

// The map's overlay.
enum class ETavroMapMode : std::uint8_t { Normal = 0, Freshwater = 1, Temperature = 2, Rainfall = 3 };

// What a click on the map means while a unit or party is selected: move also picks a retreat fallback or a
// supply camp, attack also plans a coordinated assault.
enum class ETavroTargetingMode : std::uint8_t { None = 0, Move = 1, Attack = 2 };

} // namespace tavro::saga
