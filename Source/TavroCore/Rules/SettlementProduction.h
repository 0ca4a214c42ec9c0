#pragma once

#include "Rules/MatchDifficulty.h"
#include "Rules/MatchRules.h"
#include "Rules/RuleFeatures.h"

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

// The rival's settlements in a skirmish work at the difficulty's pace: Easy 2/3, Hard 3/2, Chill 1/2,
// any other byte unchanged; never below one point.
constexpr std::uint32_t rivalProductionScaled(std::uint32_t production, std::uint8_t difficulty) {
    std::uint64_t value = production;
    switch (static_cast<MatchDifficulty>(difficulty)) {
    case MatchDifficulty::Easy:
        value = value * 2 / 3;
        break;
    case MatchDifficulty::Hard:
        value = value * 3 / 2;
        break;
    case MatchDifficulty::Chill:
        value /= 2;
        break;
    default:
        break;
    }
    return static_cast<std::uint32_t>(value < 1 ? 1 : value);
}

// Production beyond a completed project's cost is kept in the reserve, and a new project draws on it.
constexpr bool keepsProductionReserve(GameplayRevision revision) {
    return hasCitySpecialization(revision);
}
// A switched or cancelled project also returns its progress to the reserve.
constexpr bool returnsProgressToReserve(GameplayRevision revision) {
    return hasProductionReserve(revision);
}
// A project that cannot complete waits at its full cost; before, it fell back one point short.
constexpr bool parksProjectsAtCost(GameplayRevision revision) {
    return hasOrganizedWarfare(revision);
}

// Buying the rest of a project costs this much gold per missing production point.
inline constexpr std::uint64_t kProcurementGoldPerPoint = 2;

// Under the last revision a settlement may deploy one land unit beyond its hex's slot limit.
inline constexpr GameplayRevision kOverLimitDeploymentRevision = 22;

constexpr bool hasOverLimitDeployment(GameplayRevision revision) {
    return revision == kOverLimitDeploymentRevision;
}

} // namespace tavro
