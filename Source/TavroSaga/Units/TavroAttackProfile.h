#pragma once

#include "TavroSaga/Units/TavroProjectileKind.h"

#include <cstdint>
#include <string_view>

namespace tavro::saga {

// How a unit kind attacks on the map: what it flies, from which bones, and its timing.
struct FTavroAttackProfile {
    ETavroProjectileKind ProjectileKind = ETavroProjectileKind::None;
    // "%d" stands for the shot index; empty for none.
    std::string_view BonePattern;
    std::int32_t ShotCount = 0;
    // How far below the hand a sling lets go, as the hand stands at rest.
    float SlingOffset = 0.0f;
    float WindUp = 0.3f;
    float Recovery = 0.25f;
    float ReleasePhase = 0.5f;
    std::uint8_t bRam = 0;
    // How far ahead of its bone a shot starts toward the target.
    float LaunchPush = 0.0f;
};

// By the rules' unit kind; any other kind attacks with the defaults.
FTavroAttackProfile AttackProfileForKind(std::uint8_t unitKind);

// From the rules' unit kind table: a kind without a row counts as land and melee.
bool IsNavalUnitKind(std::uint8_t unitKind);
// Missiles, ship bombardment and siege engines shoot; the rest close in.
bool IsRangedUnitKind(std::uint8_t unitKind);

} // namespace tavro::saga
