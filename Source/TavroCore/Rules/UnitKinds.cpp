/*
 * Answers questions about unit kinds from the shared kind table, with kinds, layers and channels
 * passed as raw bytes. The single-field getters go through one helper that finds the row and
 * supplies a fallback, while the reach, engagement and availability checks fetch the row
 * themselves and answer false when there is none. The naming and damage functions do not use the
 * table. Nothing here keeps state, so calls may come in any order.
 */
#include "Rules/UnitKinds.h"

namespace tavro {

namespace {

// The member pointer picks the column. T is deduced from both the column and the fallback, so
// their types must match exactly, which is why byte columns pass std::uint8_t{0} and 32-bit ones
// 0u.
template <typename T> T fieldOr(std::uint8_t kind, T UnitKindRow::*field, T fallback) {
    const UnitKindRow* row = findUnitKindRow(kind);
    return row != nullptr ? row->*field : fallback;
}

} // namespace

const UnitKindRow* findUnitKindRow(std::uint8_t kind) {
    for (const UnitKindRow& row : UnitKindTable) {
        if (static_cast<std::uint8_t>(row.kind) == kind) {
            return &row;
        }
    }
    return nullptr;
}

std::uint32_t unitKindStrength(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::strength, 0u);
}
std::uint32_t unitKindMovement(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::movement, 0u);
}
std::uint32_t unitKindMinRange(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::minRange, 0u);
}
std::uint32_t unitKindMaxRange(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::maxRange, 0u);
}
std::uint32_t unitKindSight(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::sight, 0u);
}

std::uint32_t unitKindCityBombardmentRating(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::cityBombardmentRating, 0u);
}

std::uint8_t unitKindAmmunition(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::ammunition, std::uint8_t{0});
}

bool unitKindUsesAmmunition(std::uint8_t kind) {
    return unitKindAmmunition(kind) != 0;
}

std::uint8_t unitKindActionBudget(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::actionBudget, std::uint8_t{0});
}

std::uint8_t unitKindReactionBudget(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::reactionBudget, std::uint8_t{0});
}

// An unknown byte answers 1 (Land), the same as a real land unit. The layer and channel getters
// below also fall back to valid values, so test findUnitKindRow first where the difference
// matters.
std::uint8_t unitKindMovementDomain(std::uint8_t kind) {
    return static_cast<std::uint8_t>(fieldOr(kind, &UnitKindRow::movementDomain, MovementDomain::Land));
}

std::uint8_t unitKindTargetLayer(std::uint8_t kind) {
    return static_cast<std::uint8_t>(fieldOr(kind, &UnitKindRow::targetLayer, TargetLayer::GroundFormation));
}

std::uint8_t unitKindAttackChannel(std::uint8_t kind) {
    return static_cast<std::uint8_t>(
        fieldOr(kind, &UnitKindRow::attackChannel, AttackChannel::HandheldMelee));
}

std::uint8_t unitKindProtection(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::protectionTier, std::uint8_t{0});
}

std::uint8_t unitKindPenetration(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::penetrationTier, std::uint8_t{0});
}

bool unitKindCapturesCities(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::capturesCities, false);
}

std::uint8_t unitKindTraits(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::traits, std::uint8_t{0});
}

// A Catapult's traits are 16 | 32 = 48, so it has SiegeEngine (48 & 16 = 16) but not Brace (48 & 1
// = 0).
bool unitKindHasTrait(std::uint8_t kind, UnitTrait trait) {
    return (unitKindTraits(kind) & static_cast<std::uint8_t>(trait)) != 0;
}

std::uint32_t unitKindMinGameplayRevision(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::minGameplayRevision, 0u);
}

std::uint32_t unitKindMinStateVersion(std::uint8_t kind) {
    return fieldOr(kind, &UnitKindRow::minStateVersion, 0u);
}

bool unitKindReaches(std::uint8_t kind, std::int32_t distance) {
    const UnitKindRow* row = findUnitKindRow(kind);
    // The lower bound is a fixed 1, which equals minRange in each table row. Widening to 64 bits
    // lets the signed distance meet the unsigned maximum without a sign conversion.
    return row != nullptr && distance >= 1 && static_cast<std::int64_t>(distance) <= row->maxRange;
}

bool attackChannelCanEngage(std::uint8_t channel, std::uint8_t layer) {
    const bool ground = layer == static_cast<std::uint8_t>(TargetLayer::GroundFormation);
    const bool surface = layer == static_cast<std::uint8_t>(TargetLayer::SurfaceVessel);
    // Layers 3 to 7 leave both flags false, so no channel can engage them; a byte that names no
    // channel falls through to the final false.
    switch (static_cast<AttackChannel>(channel)) {
    case AttackChannel::HandheldMelee:
        return ground;
    case AttackChannel::SurfaceBoarding:
        return surface;
    case AttackChannel::PersonnelMissile:
    case AttackChannel::CoastalBombardment:
    case AttackChannel::LandBombardment:
        return ground || surface;
    }
    return false;
}

bool unitKindCanEngage(std::uint8_t kind, std::uint8_t layer) {
    const UnitKindRow* row = findUnitKindRow(kind);
    return row != nullptr && attackChannelCanEngage(static_cast<std::uint8_t>(row->attackChannel), layer);
}

bool unitKindAvailableInRevision(std::uint8_t kind, GameplayRevision revision) {
    const UnitKindRow* row = findUnitKindRow(kind);
    if (row == nullptr) {
        return false;
    }
    // Minimum revisions are listed one by one, so a kind added with a new minimum stays
    // unavailable until it gets a case here. Minimum 1 has no upper bound, while a Catapult needs
    // revision 8 up to the latest.
    switch (row->minGameplayRevision) {
    case 1:
        return true;
    case 6:
    case 7:
    case 8:
        return revision >= row->minGameplayRevision && revision <= kLatestGameplayRevision;
    default:
        return false;
    }
}

std::string_view targetLayerName(std::uint8_t layer) {
    switch (layer) {
    case 1:
        return "ground formation";
    case 2:
        return "surface vessel";
    case 3:
        return "submerged vessel";
    case 4:
        return "low or slow air";
    case 5:
        return "fast or high air";
    case 6:
        return "incoming missile";
    case 7:
        return "orbital asset";
    default:
        return "unsupported target layer";
    }
}

std::string_view attackChannelName(std::uint8_t channel) {
    switch (channel) {
    case 1:
        return "handheld melee";
    case 2:
        return "personnel missile";
    case 3:
        return "surface boarding";
    case 4:
        return "coastal bombardment";
    case 5:
        return "land bombardment";
    default:
        return "unsupported attack channel";
    }
}

std::uint32_t damageEfficiency(std::uint8_t penetration, std::uint8_t protection) {
    if (penetration >= protection) {
        return 100;
    }
    // The early return above leaves a difference of at least 1. Penetration 0 against a War
    // Galley's protection 2 gives 2 and so 15 percent; three tiers or more give 0.
    switch (protection - penetration) {
    case 1:
        return 50;
    case 2:
        return 15;
    default:
        return 0;
    }
}

} // namespace tavro
