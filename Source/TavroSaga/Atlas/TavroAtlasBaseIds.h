#pragma once

#include <string>
#include <string_view>

namespace tavro::saga {

// The Atlas records the game opens by id; the base pack holds one record for each.

// Concepts the shell's reading links and map-layer guide open.
inline constexpr std::string_view kExplorationConceptId = "knowledge.exploration";
inline constexpr std::string_view kSettlementFoundingConceptId = "settlement.founding";
inline constexpr std::string_view kHydrologyConceptId = "world.hydrology";
inline constexpr std::string_view kClimateConceptId = "world.climate";
inline constexpr std::string_view kGeneratedMapConceptId = "world.generated_map";

inline constexpr std::string_view kSupplyCaravanAtlasId = "support.supply-caravan";
// The two civilization entries, shown with their crests.
inline constexpr std::string_view kGreekCivilizationAtlasId = "civilization.greece";
inline constexpr std::string_view kPersianCivilizationAtlasId = "civilization.persia";

// "research." followed by the art id.
std::string ResearchAtlasId(std::string_view ArtId);
// A unit's content id without the product prefix "tavro_saga.", when what remains starts with "unit."
// (both case-sensitive); empty otherwise.
std::string UnitAtlasId(std::string_view ContentId);
// "person." followed by the leader's name with ASCII letters lowered.
std::string RivalLeaderAtlasId(std::string_view LeaderName);

} // namespace tavro::saga
