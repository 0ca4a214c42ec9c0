/*
 * Holds the fixed tables of sound cues and the rules that choose one for a unit or an attack. The
 * choosing functions turn a kind number into a cue name or a base name; CombatCueVariantCount
 * tells how many numbered recordings a base name has. A complete name then goes through
 * FindSoundCue to its entry, and SoundCueAssetPath turns the entry into an asset path. All of it
 * is constant data, so names and entries returned from here stay valid for the whole run.
 */
#include "TavroSaga/Audio/TavroSoundCueCatalog.h"

#include "Platform/Base/Utf8Text.h"

#include <array>
#include <map>

namespace tavro::saga {
namespace {

// These serve as folder names in SoundCueAssetPath, so changing one changes where its cues are
// looked up.
constexpr std::string_view Ambience = "Ambience";
constexpr std::string_view Combat = "Combat";
constexpr std::string_view Events = "Events";
constexpr std::string_view Units = "Units";
constexpr std::string_view Music = "Music";
constexpr std::string_view Interface = "Interface";

// The size must match the rows: one row too many does not compile, while one too few leaves an
// empty entry at the end that an empty cue name would match. Row order does not affect a lookup as
// long as names are unique.
constexpr std::array<FTavroSoundCueEntry, 98> Catalog{{
    {"amb_battle", Ambience},
    {"amb_countryside", Ambience},
    {"amb_forest", Ambience},
    {"amb_harbour", Ambience},
    {"amb_river", Ambience},
    {"amb_sea", Ambience},
    {"amb_shore", Ambience},
    {"amb_town", Ambience},
    {"amb_wind", Ambience},
    {"arrow_hit_1", Combat},
    {"arrow_hit_2", Combat},
    {"arrow_hit_3", Combat},
    {"attack_club_1", Combat},
    {"attack_club_2", Combat},
    {"attack_spear_1", Combat},
    {"attack_spear_2", Combat},
    {"attack_spear_3", Combat},
    {"attack_sword_1", Combat},
    {"attack_sword_2", Combat},
    {"attack_sword_3", Combat},
    {"block_shield_1", Combat},
    {"block_shield_2", Combat},
    {"block_shield_3", Combat},
    {"bolt_hit", Combat},
    {"bolt_loose", Combat},
    {"boulder_hit_1", Combat},
    {"boulder_hit_2", Combat},
    {"bow_loose_1", Combat},
    {"bow_loose_2", Combat},
    {"bow_loose_3", Combat},
    {"catapult_release", Combat},
    {"catapult_winch", Combat},
    {"charge", Combat},
    {"death_fall_1", Combat},
    {"death_fall_2", Combat},
    {"death_fall_3", Combat},
    {"hit_flesh_1", Combat},
    {"hit_flesh_2", Combat},
    {"hit_flesh_3", Combat},
    {"javelin_hit_1", Combat},
    {"javelin_hit_2", Combat},
    {"javelin_throw_1", Combat},
    {"javelin_throw_2", Combat},
    {"ram_charge", Combat},
    {"ram_impact", Combat},
    {"ship_sink", Combat},
    {"sling_release_1", Combat},
    {"sling_release_2", Combat},
    {"sling_whirl", Combat},
    {"stone_hit_1", Combat},
    {"stone_hit_2", Combat},
    {"stone_hit_3", Combat},
    {"volley_flight", Combat},
    {"war_cry", Combat},
    {"building_complete", Events},
    {"city_captured", Events},
    {"city_founded", Events},
    {"defeat", Events},
    {"notification", Events},
    {"peace", Events},
    {"research_complete", Events},
    {"turn_end", Events},
    {"turn_start", Events},
    {"victory", Events},
    {"war_declared", Events},
    {"march_infantry", Units},
    {"march_skirmisher", Units},
    {"order_attack", Units},
    {"order_fortify", Units},
    {"order_move_land", Units},
    {"order_move_sea", Units},
    {"roll_caravan", Units},
    {"roll_engine", Units},
    {"row_ship", Units},
    {"select_civilian", Units},
    {"select_engine", Units},
    {"select_infantry", Units},
    {"select_ship", Units},
    {"select_skirmisher", Units},
    {"music_explore", Music},
    {"music_title", Music},
    {"ui_back", Interface},
    {"ui_book_open", Interface},
    {"ui_click", Interface},
    {"ui_close", Interface},
    {"ui_coins", Interface},
    {"ui_coins_spend", Interface},
    {"ui_confirm", Interface},
    {"ui_error", Interface},
    {"ui_hover", Interface},
    {"ui_open", Interface},
    {"ui_page_turn", Interface},
    {"ui_quill", Interface},
    {"ui_scroll", Interface},
    {"ui_seal", Interface},
    {"ui_select", Interface},
    {"ui_stone_tap", Interface},
    {"ui_toggle", Interface},
}};

// Select and March hold complete catalog names. WindUp may be a base name, such as "attack_spear"
// with its three numbered recordings, or a complete one, such as "ram_charge". Select must not be
// empty, because SelectCueForUnitKind returns it unchecked.
struct FUnitKindCues {
    std::string_view Select;
    std::string_view March; // empty: none
    std::string_view WindUp;
};

// Kinds 0..11; every later kind is a civilian with neither loop nor wind-up.
constexpr std::array<FUnitKindCues, 12> UnitKindCues{{
    {"select_civilian", "march_skirmisher", ""},
    {"select_infantry", "march_infantry", "attack_spear"},
    {"select_skirmisher", "march_skirmisher", ""},
    {"select_ship", "row_ship", "ram_charge"},
    {"select_ship", "row_ship", ""},
    {"select_infantry", "march_infantry", "attack_spear"},
    {"select_infantry", "march_infantry", "attack_sword"},
    {"select_skirmisher", "march_skirmisher", ""},
    {"select_skirmisher", "march_skirmisher", "sling_whirl"},
    {"select_skirmisher", "march_skirmisher", ""},
    {"select_engine", "roll_engine", ""},
    {"select_civilian", "roll_caravan", ""},
}};
constexpr FUnitKindCues OtherKindCues{"select_civilian", "", ""};

// Either name may be a base name with numbered recordings, like "bow_loose", or a complete catalog
// name, like "bolt_loose".
struct FProjectileCues {
    std::string_view Release;
    std::string_view Impact;
};
// Row 0 belongs to projectile kind 1, so the functions below subtract one before indexing.
constexpr std::array<FProjectileCues, 5> ProjectileCues{{
    {"bow_loose", "arrow_hit"},
    {"javelin_throw", "javelin_hit"},
    {"sling_release", "stone_hit"},
    {"bolt_loose", "bolt_hit"},
    {"catapult_release", "boulder_hit"},
}};
constexpr std::string_view OtherProjectileImpact = "arrow_hit";
// Must stay the index of the "ram_charge" row in UnitKindCues, so that the wind-up and the
// "ram_impact" of a melee attack belong to the same kind.
constexpr std::uint8_t WarGalleyKind = 3;

const FUnitKindCues& CuesOfKind(std::uint8_t Kind) {
    // Kind 11 is the last with its own row; 12 and above share OtherKindCues, so no kind indexes
    // past the table.
    return Kind < UnitKindCues.size() ? UnitKindCues[Kind] : OtherKindCues;
}

// Turns the tables' empty text into no value, so callers don't try to look up a cue with an empty
// name.
std::optional<std::string_view> Present(std::string_view Cue) {
    return Cue.empty() ? std::nullopt : std::optional<std::string_view>(Cue);
}

} // namespace

std::span<const FTavroSoundCueEntry> SoundCueCatalog() {
    return Catalog;
}

// Scans the table from the top and ignores ASCII case, so "UI_Click" finds "ui_click". A base name
// such as "arrow_hit" is not an entry and gives null; it needs its number first, as in
// "arrow_hit_2".
const FTavroSoundCueEntry* FindSoundCue(std::string_view CueName) {
    for (const FTavroSoundCueEntry& Entry : Catalog) {
        if (platform::equalsIgnoringAsciiCase(Entry.Name, CueName)) {
            return &Entry;
        }
    }
    return nullptr;
}

std::string SoundCueAssetPath(const FTavroSoundCueEntry& Entry) {
    std::string Path(kTavroAudioRoot);
    // The name appears twice, as package and as object: "march_infantry" ends in
    // "/Units/march_infantry.march_infantry".
    Path.append("/").append(Entry.Folder).append("/").append(Entry.Name).append(".").append(Entry.Name);
    return Path;
}

// The counts must agree with the numbered rows of the catalog, which run from 1: "arrow_hit" has
// 3, for arrow_hit_1 to arrow_hit_3. A name not listed, such as "bolt_hit", answers 1 and is used
// without a number. Unlike FindSoundCue, this lookup is case-sensitive.
std::uint32_t CombatCueVariantCount(std::string_view BaseName) {
    static const std::map<std::string_view, std::uint32_t> Counts{
        {"arrow_hit", 3},    {"attack_club", 2}, {"attack_spear", 3},  {"attack_sword", 3},
        {"block_shield", 3}, {"boulder_hit", 2}, {"bow_loose", 3},     {"death_fall", 3},
        {"hit_flesh", 3},    {"javelin_hit", 2}, {"javelin_throw", 2}, {"sling_release", 2},
        {"stone_hit", 3}};
    const auto Found = Counts.find(BaseName);
    return Found == Counts.end() ? 1 : Found->second;
}

std::string_view SelectCueForUnitKind(std::uint8_t UnitKind) {
    return CuesOfKind(UnitKind).Select;
}

std::optional<std::string_view> MarchCueForUnitKind(std::uint8_t UnitKind) {
    return Present(CuesOfKind(UnitKind).March);
}

std::optional<std::string_view> WindUpCueForUnitKind(std::uint8_t AttackerKind) {
    return Present(CuesOfKind(AttackerKind).WindUp);
}

// Kind 1 gives "bow_loose" and kind 5 "catapult_release"; 0 and anything above 5 have no release
// cue.
std::optional<std::string_view> ReleaseCueForProjectileKind(std::uint8_t ProjectileKind) {
    if (ProjectileKind >= 1 && ProjectileKind <= ProjectileCues.size()) {
        return ProjectileCues[ProjectileKind - 1].Release;
    }
    return std::nullopt;
}

// A melee attack ignores the projectile kind, and a ranged one ignores the attacker: kind 3 in
// melee gives "ram_impact", but at range with projectile 4 it gives "bolt_hit".
std::string_view ImpactCueForAttack(std::uint8_t AttackerKind, bool bRanged, std::uint8_t ProjectileKind) {
    if (!bRanged) {
        return AttackerKind == WarGalleyKind ? "ram_impact" : "block_shield";
    }
    if (ProjectileKind >= 1 && ProjectileKind <= ProjectileCues.size()) {
        return ProjectileCues[ProjectileKind - 1].Impact;
    }
    // A ranged attack with projectile kind 0 or above 5 still gets an impact cue, although
    // ReleaseCueForProjectileKind has none for it.
    return OtherProjectileImpact;
}

} // namespace tavro::saga
