#pragma once

#include "Rules/MatchRules.h"
#include "Rules/RuleFeatures.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tavro {

// A unit's health runs from 1 to this; a fresh unit has it all.
inline constexpr std::int32_t kMaxUnitHealth = 100;

enum class UnitKind : std::uint8_t {
    Warband = 1,
    Archer = 2,
    WarGalley = 3,
    SiegeShip = 4,
    Spearline = 5,
    Swordband = 6,
    JavelinHunters = 7,
    Slingers = 8,
    CompositeBowmen = 9,
    Catapult = 10,
};

enum class MovementDomain : std::uint8_t {
    Land = 1,
    Naval = 2,
};

// The layer in which a formation can be struck.
enum class TargetLayer : std::uint8_t {
    GroundFormation = 1,
    SurfaceVessel = 2,
    SubmergedVessel = 3,
    LowOrSlowAir = 4,
    FastOrHighAir = 5,
    IncomingMissile = 6,
    OrbitalAsset = 7,
};

// How a kind delivers its attack.
enum class AttackChannel : std::uint8_t {
    HandheldMelee = 1,
    PersonnelMissile = 2,
    SurfaceBoarding = 3,
    CoastalBombardment = 4,
    LandBombardment = 5,
};

// Bit flags of a kind.
enum class UnitTrait : std::uint8_t {
    Brace = 1,
    Breach = 2,
    Withdrawal = 4,
    PreparedShot = 8,
    SiegeEngine = 16,
    DeployBeforeFiring = 32,
};

struct UnitKindRow {
    UnitKind kind;
    std::string_view code;
    std::uint32_t minGameplayRevision;
    std::uint32_t minStateVersion;
    std::uint32_t strength;
    std::uint32_t cityBombardmentRating;
    std::uint32_t movement;
    std::uint32_t sight;
    std::uint32_t minRange;
    std::uint32_t maxRange;
    MovementDomain movementDomain;
    TargetLayer targetLayer;
    AttackChannel attackChannel;
    std::uint8_t protectionTier;
    std::uint8_t penetrationTier;
    std::uint8_t ammunition;
    std::uint8_t actionBudget;
    std::uint8_t reactionBudget;
    bool capturesCities;
    std::uint8_t traits;
};

namespace unit_kind_table_detail {
using enum UnitKind;
using enum MovementDomain;
using enum TargetLayer;
using enum AttackChannel;
using enum UnitTrait;

constexpr std::uint8_t bits(UnitTrait trait) {
    return static_cast<std::uint8_t>(trait);
}

// clang-format off
inline constexpr std::array<UnitKindRow, 10> table{{
    // kind, code, rev, ver, str, bomb, mv, sight, min, max, domain, layer, channel, prot, pen, ammo, act, react, cap, traits
    {Warband,         "U001", 1, 13, 10, 10, 4, 2, 1, 1, Land,  GroundFormation, HandheldMelee,      0, 0, 0, 1, 2, true,  0},
    {Archer,          "U004", 1, 17,  8,  8, 4, 2, 1, 3, Land,  GroundFormation, PersonnelMissile,   0, 1, 3, 1, 2, false, 0},
    {WarGalley,       "U009", 1, 19, 10, 10, 4, 2, 1, 1, Naval, SurfaceVessel,   SurfaceBoarding,    2, 2, 0, 1, 2, false, 0},
    {SiegeShip,       "U015", 1, 19,  8, 25, 4, 2, 1, 3, Naval, SurfaceVessel,   CoastalBombardment, 2, 2, 3, 1, 2, false, bits(SiegeEngine)},
    {Spearline,       "U005", 6, 33, 13, 13, 3, 2, 1, 1, Land,  GroundFormation, HandheldMelee,      1, 1, 0, 1, 2, true,  bits(Brace)},
    {Swordband,       "U010", 6, 33, 14, 14, 4, 2, 1, 1, Land,  GroundFormation, HandheldMelee,      1, 1, 0, 1, 2, true,  bits(Breach)},
    {JavelinHunters,  "U002", 7, 34,  9,  9, 4, 2, 1, 1, Land,  GroundFormation, PersonnelMissile,   0, 0, 3, 1, 2, false, bits(Withdrawal)},
    {Slingers,        "U003", 7, 34,  7,  7, 4, 2, 1, 2, Land,  GroundFormation, PersonnelMissile,   0, 0, 4, 1, 2, false, 0},
    {CompositeBowmen, "U007", 7, 34, 10, 10, 4, 2, 1, 3, Land,  GroundFormation, PersonnelMissile,   0, 1, 3, 1, 2, false, bits(PreparedShot)},
    {Catapult,        "U021", 8, 35,  6, 26, 2, 2, 1, 3, Land,  GroundFormation, LandBombardment,    0, 1, 3, 1, 0, false,
     static_cast<std::uint8_t>(bits(SiegeEngine) | bits(DeployBeforeFiring))},
}};
// clang-format on
} // namespace unit_kind_table_detail

// The ten kinds in kind order; the rules, the state reader and the unit screens all read this one table.
inline constexpr const std::array<UnitKindRow, 10>& UnitKindTable = unit_kind_table_detail::table;

// Every lookup below takes the kind as a byte and answers a fixed value for a byte that is not a kind.
const UnitKindRow* findUnitKindRow(std::uint8_t kind);

std::uint32_t unitKindStrength(std::uint8_t kind);
std::uint32_t unitKindMovement(std::uint8_t kind);
std::uint32_t unitKindMinRange(std::uint8_t kind);
std::uint32_t unitKindMaxRange(std::uint8_t kind);
std::uint32_t unitKindSight(std::uint8_t kind);
std::uint32_t unitKindCityBombardmentRating(std::uint8_t kind);
std::uint8_t unitKindAmmunition(std::uint8_t kind);
bool unitKindUsesAmmunition(std::uint8_t kind);
std::uint8_t unitKindActionBudget(std::uint8_t kind);
std::uint8_t unitKindReactionBudget(std::uint8_t kind);
std::uint8_t unitKindMovementDomain(std::uint8_t kind);
std::uint8_t unitKindTargetLayer(std::uint8_t kind);
std::uint8_t unitKindAttackChannel(std::uint8_t kind);
std::uint8_t unitKindProtection(std::uint8_t kind);
std::uint8_t unitKindPenetration(std::uint8_t kind);
bool unitKindCapturesCities(std::uint8_t kind);
std::uint8_t unitKindTraits(std::uint8_t kind);
bool unitKindHasTrait(std::uint8_t kind, UnitTrait trait);
// 0 for a byte that is not a kind; such a byte is never available nor storable.
std::uint32_t unitKindMinGameplayRevision(std::uint8_t kind);
std::uint32_t unitKindMinStateVersion(std::uint8_t kind);

// 1 <= distance <= the kind's maximum range.
bool unitKindReaches(std::uint8_t kind, std::int32_t distance);
bool unitKindCanEngage(std::uint8_t kind, std::uint8_t layer);
bool unitKindAvailableInRevision(std::uint8_t kind, GameplayRevision revision);

bool attackChannelCanEngage(std::uint8_t channel, std::uint8_t layer);
std::string_view targetLayerName(std::uint8_t layer);
std::string_view attackChannelName(std::uint8_t channel);

// Percentage of a weapon's effect on a protection: 100, 50, 15 or 0.
std::uint32_t damageEfficiency(std::uint8_t penetration, std::uint8_t protection);

} // namespace tavro
