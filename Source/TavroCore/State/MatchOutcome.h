#pragma once

#include "Rules/MatchRules.h"
#include "Rules/Victory.h"
#include "World/KnownTileSet.h"

#include <cstdint>

namespace tavro {

// Consecutive end-of-turn checks a polity's treasury held enough for the Wealth victory; one per polity.
struct WealthStreak {
    EntityId polity = 0;
    std::uint8_t wealthTurns = 0; // 0..10

    friend bool operator==(const WealthStreak&, const WealthStreak&) = default;
};

// The four parts a standing's score is made of, under one gameplay revision.
struct ScoreComponents {
    std::uint64_t population = 0;
    std::uint64_t arts = 0;
    std::uint64_t treasury = 0;
    std::uint64_t towns = 0;

    friend bool operator==(const ScoreComponents&, const ScoreComponents&) = default;
};

// One polity's standing, frozen when the match ends; one per polity, in polity order.
struct FinalStanding {
    EntityId polity = 0;
    std::uint64_t population = 0;
    std::uint32_t arts = 0;
    std::uint64_t treasury = 0;
    std::uint32_t towns = 0;
    std::uint32_t eraArts = 0;
    std::uint8_t wealthTurns = 0;

    // The standing's score under the campaign's gameplay revision: the sum of its components.
    std::uint64_t score(GameplayRevision revision) const;
    ScoreComponents scoreComponents(GameplayRevision revision) const;

    friend bool operator==(const FinalStanding&, const FinalStanding&) = default;
};

} // namespace tavro
