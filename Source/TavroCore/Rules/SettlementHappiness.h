#pragma once

#include <cstdint>

namespace tavro {

// What moves a settlement's happiness target away from its baseline (the founding happiness).
inline constexpr std::int32_t kFoodSurplusHappiness = 12;
inline constexpr std::int32_t kFoodDeficitHappiness = -18;
inline constexpr std::int32_t kStorehouseHappiness = 6;
inline constexpr std::int32_t kMonumentHappiness = 12;
inline constexpr std::uint32_t kCrowdedPopulation = 1800;
inline constexpr std::int32_t kCrowdedHappiness = -5;
inline constexpr std::uint32_t kOvercrowdedPopulation = 2400;
inline constexpr std::int32_t kOvercrowdedHappiness = -10;
// Defenses below half their maximum weigh on the people.
inline constexpr std::int32_t kDamagedDefensesHappiness = -12;
inline constexpr std::int32_t kOccupiedHappiness = -15;
inline constexpr std::int32_t kBurialRitesHappiness = 10;

// Happiness moves at most this far toward its target each turn.
inline constexpr std::int32_t kHappinessStep = 5;

// Mood bands: unrest below the first bound, flourishing from the second.
inline constexpr std::uint8_t kContentHappiness = 40;
inline constexpr std::uint8_t kFlourishingHappiness = 70;

// The MoodBand of a happiness: 0 unrest, 1 content, 2 flourishing.
constexpr std::uint8_t moodBandOf(std::uint8_t happiness) {
    return happiness < kContentHappiness ? 0 : happiness < kFlourishingHappiness ? 1 : 2;
}

} // namespace tavro
