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

// The ambience beds in the order the soundscape mixes them.
inline constexpr std::array<std::string_view, 9> TavroAmbienceBedNames = {
    "amb_shore", "amb_sea",   "amb_harbour", "amb_countryside", "amb_forest",
    "amb_wind",  "amb_river", "amb_town",    "amb_battle"};

// The root node of the research tree (research screen).
inline constexpr std::string_view TavroResearchRootId = "the-hearth";

} // namespace tavro::saga
