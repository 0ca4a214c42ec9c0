#pragma once

#include "TavroSaga/Units/TavroProjectileKind.h"
#include "TavroSaga/Units/TavroUnitEntry.h"

#include "Platform/World/Rotation.h"
#include "Platform/World/Vectors.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

// One shown unit's living visual: its latest entry, its pooled mesh and what its animation remembers.
struct FTavroUnitVisual {
    FTavroUnitEntry Entry;
    // -1 when no mesh could be had.
    std::int32_t PoolIndex = -1;
    std::string_view LastState;
    platform::Quaternion DisplayedRotation;
    // In presentation seconds; -1 while not running.
    float DeployTimer = -1.0f;
    std::uint8_t bWorkPending = 0;
    float WorkTimer = -1.0f;
    float TargetYaw = 0.0f;
};

// What an attack's impact sounds like, kept until the impact lands.
struct FTavroImpactCue {
    // 0 when the attacker has no visual.
    std::uint8_t AttackerKind = 0;
    std::uint8_t bRanged = 0;
    ETavroProjectileKind ProjectileKind = ETavroProjectileKind::None;
    platform::Vector3 ImpactPoint;
};

// The loss an attack shows at its impact, and the unit or settlement it floats over.
struct FTavroImpactLabel {
    std::string Text;
    std::uint64_t TargetId = 0;
};

// A health to show once an attack's impact lands.
struct FTavroPendingHealth {
    std::uint64_t UnitId = 0;
    std::int32_t Health = 0;
    std::int32_t bApplied = 0;
};

// A new unit faces this way until it first moves or fights.
inline constexpr float kUnitRestingYaw = 145.0f;

} // namespace tavro::saga
