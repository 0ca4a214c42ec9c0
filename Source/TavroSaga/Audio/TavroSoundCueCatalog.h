#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavro::saga {

// Where the game's sounds live; a cue's sound is "<root>/<folder>/<cue>.<cue>".
inline constexpr std::string_view kTavroAudioRoot = "/Game/Licensed/Audio";

// One cue: its name and its folder, which is also its mixer group.
struct FTavroSoundCueEntry {
    std::string_view Name;
    std::string_view Folder;
};

// Every cue of the game, by folder (Ambience, Combat, Events, Units, Music, Interface), sorted by name
// within each.
std::span<const FTavroSoundCueEntry> SoundCueCatalog();

// The first row whose name matches, compared ASCII case-insensitively; nullptr for none.
const FTavroSoundCueEntry* FindSoundCue(std::string_view CueName);

// The asset path of a row's sound.
std::string SoundCueAssetPath(const FTavroSoundCueEntry& Entry);

// How many recorded variations a base name has ("arrow_hit" 3); 1 for every other name.
std::uint32_t CombatCueVariantCount(std::string_view BaseName);

// The unit and projectile tables: unit kinds of the rules with 0 for a settler party and 11 for a supply
// caravan, projectile kinds 1 arrow to 5 catapult stone.
std::string_view SelectCueForUnitKind(std::uint8_t UnitKind);
std::optional<std::string_view> MarchCueForUnitKind(std::uint8_t UnitKind);
std::optional<std::string_view> WindUpCueForUnitKind(std::uint8_t AttackerKind);
std::optional<std::string_view> ReleaseCueForProjectileKind(std::uint8_t ProjectileKind);
std::string_view ImpactCueForAttack(std::uint8_t AttackerKind, bool bRanged, std::uint8_t ProjectileKind);

} // namespace tavro::saga
