/*
 * Plain value records for a settlement's food and happiness results. The food preview nests its
 * worked tiles and the resolved food step, while outcomes and mood bands travel as raw bytes read
 * through the enums declared here.
 */
#pragma once

#include "Foundation/EntityId.h"
#include "World/HexCoord.h"
#include "World/TileYield.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavro {

struct WorkedTile {
    HexCoord hex;
    std::uint8_t farm = 0; // 1 when the hex is one of the settlement's farms
    TileYield yield;

    friend bool operator==(const WorkedTile&, const WorkedTile&) = default;
};

enum class FoodOutcome : std::uint8_t {
    Steady = 0,
    StoredSurplus = 1,
    DrewFromStorage = 2,
    Grew = 3,
    Starved = 4,
};

struct FoodStepResult {
    std::uint8_t outcome = 0; // FoodOutcome
    std::uint32_t foodProduced = 0;
    std::uint32_t consumption = 0;
    // Signed and wider than the unsigned amounts beside it, so 3 produced against 5 consumed can
    // be held as -2 instead of wrapping.
    std::int64_t netFood = 0;
    std::uint32_t storageCapacity = 0;
    std::uint32_t storedBefore = 0;
    std::uint32_t storedAfter = 0;
    std::uint32_t shortage = 0;
    std::uint32_t populationBefore = 0;
    std::uint32_t populationAfter = 0;

    friend bool operator==(const FoodStepResult&, const FoodStepResult&) = default;
};

// A settlement's food this turn as the upkeep will resolve it.
struct SettlementFoodPreview {
    EntityId settlement = 0;
    std::vector<WorkedTile> workedTiles; // in working order
    std::uint32_t foodProduced = 0;      // the worked tiles' food plus the focus bonus
    std::uint32_t focusBonus = 0;
    FoodStepResult foodStep; // after the population cap
    // An empty value means no turn count was given, which is different from a count of 0.
    std::optional<std::uint32_t> turnsToGrowth;
    std::optional<std::uint32_t> turnsToStarvation;

    // Tiles are compared element by element, so the same tiles in another working order make two
    // previews unequal.
    friend bool operator==(const SettlementFoodPreview&, const SettlementFoodPreview&) = default;
};

enum class MoodBand : std::uint8_t {
    Unrest = 0,
    Content = 1,
    Flourishing = 2,
};

struct SettlementHappinessPreview {
    std::uint8_t currentHappiness = 0;
    std::uint8_t targetHappiness = 0;
    std::int8_t change = 0;
    std::uint8_t newHappiness = 0;
    std::uint8_t moodBand = 0; // MoodBand
    // These terms are signed 32-bit while targetHappiness is an unsigned byte, so a total must lie
    // in 0 to 255 to fit there.
    std::int32_t baseline = 0;
    std::int32_t foodSecurity = 0;
    std::int32_t storehouse = 0;
    std::int32_t monument = 0;
    std::int32_t crowding = 0;
    std::int32_t damagedDefenses = 0;
    std::int32_t occupation = 0;

    friend bool operator==(const SettlementHappinessPreview&, const SettlementHappinessPreview&) = default;
};

} // namespace tavro
