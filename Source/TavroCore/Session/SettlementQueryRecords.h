/*
 * Holds the plain records that the settlement queries fill for the game, one per settlement, with
 * a nested list of focus options in the first kind. Numbers default to 0, which also stands for a
 * rule or effect that does not apply.
 */
#pragma once

#include "Foundation/EntityId.h"
#include "Session/SessionRecords.h"

#include <cstdint>
#include <vector>

namespace tavro {

// One focus a city could take, with what it would give and whether the order would pass now.
struct FocusOption {
    std::uint8_t focus = 0; // SettlementFocus
    std::uint8_t current = 0;
    // In gold; 0 for the current focus and for a city that has none yet.
    std::uint64_t switchCost = 0;
    std::uint32_t foodPerTurn = 0;
    std::uint32_t productionPerTurn = 0;
    std::uint32_t researchPerTurn = 0;
    std::uint32_t explorerMovement = 0;
    std::uint32_t expansionPeople = 0;
    std::uint32_t expansionTurns = 0;
    std::uint32_t expansionProgressAbandoned = 0;
    std::uint32_t productionReserve = 0;
    // Tells whether the order would pass now; the figures above are filled in even when it is
    // refused.
    CommandVerdict verdict;
};

struct SettlementFocusOptions {
    EntityId settlement = 0;
    std::vector<FocusOption> options;
};

struct SettlementOccupation {
    EntityId settlement = 0;
    // Tells a city that is merely unoccupied from one played under rules without occupation.
    std::uint8_t occupationRules = 0;
    std::uint8_t occupied = 0;
    EntityId previousOwner = 0;
    std::uint64_t capturedTurn = 0;
    std::uint8_t recoveryLeft = 0;
    std::uint8_t recoveryTotal = 0;
    std::uint8_t garrisoned = 0;
    std::uint32_t productionPercent = 0;
    // The settlement's production as the state computes it, not a figure to be multiplied by the
    // percentage again.
    std::uint32_t production = 0;
    std::uint8_t researchPaused = 0;
    std::uint8_t commercePaused = 0;
    std::uint32_t occupationUnrest = 0;

    friend bool operator==(const SettlementOccupation&, const SettlementOccupation&) = default;
};

struct SettlementArtEffects {
    EntityId settlement = 0;
    std::uint32_t extraFoodStorage = 0;
    std::uint32_t farmLimit = 0;
    std::uint32_t farmReach = 0;
    std::uint32_t sightRadius = 0;
    std::uint32_t happinessBonus = 0;

    friend bool operator==(const SettlementArtEffects&, const SettlementArtEffects&) = default;
};

} // namespace tavro
