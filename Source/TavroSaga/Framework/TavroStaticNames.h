#pragma once

#include <array>
#include <string_view>

namespace tavro::saga {

// Names the game sets up before anything else runs; each is read by the subsystem named beside it. The
// name the map's runtime meshes are built under is the map's own (kRuntimeMeshSlotName).

// The game's name as the window and the user folders show it (a four-letter edition suffix).
inline constexpr std::string_view TavroGameName = "TavroSagaOpen";

// The parchment tooltip's style (shared widgets).
inline constexpr std::string_view TavroParchmentToolTipStyle = "TavroParchmentToolTip";

// The root node of the research tree (research screen).
inline constexpr std::string_view TavroResearchRootId = "the-hearth";

} // namespace tavro::saga
