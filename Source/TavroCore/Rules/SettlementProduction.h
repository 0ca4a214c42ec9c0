#pragma once

#include "Rules/MatchRules.h"

#include <cstdint>

namespace tavro {

// A settlement makes one production point per this many people, on top of its base.
inline constexpr std::uint32_t kPeoplePerProductionPoint = 300;
inline constexpr std::int64_t kBaseSettlementProduction = 2;
inline constexpr std::int64_t kCraftFocusProduction = 2;
// An occupied settlement works at this share of its production, never below one point.
inline constexpr std::uint32_t kOccupiedProductionPercent = 50;

// Unhappy settlements make a point less, happy ones up to two more.
constexpr std::int64_t productionHappinessModifier(std::uint8_t happiness) {
    if (happiness < 40) {
        return -1;
    }
    if (happiness < 70) {
        return 0;
    }
    return happiness < 90 ? 1 : 2;
}

// Under the last revision a settlement may deploy one land unit beyond its hex's slot limit.
inline constexpr GameplayRevision kOverLimitDeploymentRevision = 22;

constexpr bool hasOverLimitDeployment(GameplayRevision revision) {
    return revision == kOverLimitDeploymentRevision;
}

} // namespace tavro
