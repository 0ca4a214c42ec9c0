/*
 * Describes how each unit kind attacks on the map and tells naval from land and ranged from melee
 * kinds. The profile starts from the struct's defaults and the switch changes only what differs,
 * while the naval and ranged answers come from the rules' table. A new shooting kind therefore
 * needs both its table row and a case here, or it counts as ranged with no projectile.
 */
#include "TavroSaga/Units/TavroAttackProfile.h"

#include "Rules/UnitKinds.h"

#include "Platform/Assets/LivingUnitRigs.h"

namespace tavro::saga {

FTavroAttackProfile AttackProfileForKind(std::uint8_t unitKind) {
    FTavroAttackProfile profile;
    // Replaces the struct's 0.5 before the switch, so only the catapult's own value overrides it.
    profile.ReleasePhase = static_cast<float>(platform::kAttackReleasePhase);
    switch (static_cast<UnitKind>(unitKind)) {
    case UnitKind::Archer:
    case UnitKind::CompositeBowmen:
        profile.ProjectileKind = ETavroProjectileKind::Arrow;
        profile.BonePattern = "P%d_Arrow";
        profile.ShotCount = 3;
        profile.LaunchPush = 70.0f;
        break;
    case UnitKind::WarGalley:
        // Ramming takes 1.4 from wind-up to recovery, against 0.55 with the defaults.
        profile.WindUp = 0.7f;
        profile.Recovery = 0.7f;
        profile.bRam = 1;
        break;
    case UnitKind::SiegeShip:
        profile.ProjectileKind = ETavroProjectileKind::SiegeBolt;
        profile.BonePattern = "SiegeBolt";
        profile.ShotCount = 1;
        profile.LaunchPush = 45.0f;
        break;
    case UnitKind::JavelinHunters:
        profile.ProjectileKind = ETavroProjectileKind::Javelin;
        profile.BonePattern = "P%d_Javelin";
        profile.ShotCount = 3;
        profile.LaunchPush = 62.0f;
        break;
    case UnitKind::Slingers:
        profile.ProjectileKind = ETavroProjectileKind::SlingStone;
        profile.BonePattern = "P%d_Stone";
        profile.ShotCount = 3;
        // The launch push stays 0 for slingers; their stone has this drop instead.
        profile.SlingOffset = static_cast<float>(platform::kSlingDrop);
        profile.WindUp = 0.55f;
        break;
    case UnitKind::Catapult:
        profile.ProjectileKind = ETavroProjectileKind::CatapultStone;
        profile.BonePattern = "Stone";
        profile.ShotCount = 1;
        profile.WindUp = 0.4f;
        profile.ReleasePhase = static_cast<float>(platform::kCatapultReleasePhase);
        break;
    default:
        break;
    }
    return profile;
}

bool IsNavalUnitKind(std::uint8_t unitKind) {
    const UnitKindRow* row = findUnitKindRow(unitKind);
    return row != nullptr && row->movementDomain == MovementDomain::Naval;
}

bool IsRangedUnitKind(std::uint8_t unitKind) {
    const UnitKindRow* row = findUnitKindRow(unitKind);
    if (row == nullptr) {
        return false;
    }
    // Channels are listed one by one, so a new one counts as melee until it is added.
    return row->attackChannel == AttackChannel::PersonnelMissile ||
           row->attackChannel == AttackChannel::CoastalBombardment ||
           row->attackChannel == AttackChannel::LandBombardment;
}

} // namespace tavro::saga
