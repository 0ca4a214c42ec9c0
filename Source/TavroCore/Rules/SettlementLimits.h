#pragma once

#include <cstdint>

namespace tavro {

inline constexpr std::uint32_t kMaxSettlementPopulation = 3600;
// Settlements stand at least this many hexes apart, and settlers seek land as far from every one.
inline constexpr std::uint32_t kSettlementSpacing = 3;
// An Expansion settlement sends out settlers every this many turns.
inline constexpr std::uint32_t kExpansionPeriodTurns = 3;
// Each expansion sends this many people; the settlement must keep at least one.
inline constexpr std::uint32_t kExpansionSettlers = 200;
// Every population group so far shares one culture and one occupation.
inline constexpr std::uint8_t kPopulationCultureTag = 1;
inline constexpr std::uint8_t kPopulationOccupationClass = 1;
// A band of settlers on the move, before it founds a settlement.
inline constexpr std::uint32_t kSmallestSettlerBand = 200;
inline constexpr std::uint32_t kLargestSettlerBand = 1200;
// Campaigns from before population groups were kept founded settlements with this many people.
inline constexpr std::uint32_t kSmallestLegacyFoundingPopulation = 120;
inline constexpr std::uint32_t kLargestLegacyFoundingPopulation = 200;

inline constexpr std::uint8_t kStartingHappiness = 55;
inline constexpr std::uint8_t kMaxHappiness = 100;
// Changing a settlement's focus costs this much gold.
inline constexpr std::uint64_t kFocusChangeGoldCost = 5;

// A settlement farms its first ring; with farm reach eight farms, as far as the second ring.
inline constexpr std::uint8_t kMostFarmsInFirstRing = 6;
inline constexpr std::uint8_t kMostFarmsWithFarmReach = 8;
inline constexpr std::uint32_t kFarthestFarmWithFarmReach = 2;

// Food a settlement can store before its owner's arts add to it; a full base store lets it grow.
inline constexpr std::uint32_t kBaseFoodStorage = 20;
inline constexpr std::uint32_t kStorehouseFoodStorage = 60;
constexpr std::uint32_t baseFoodStorage(bool storehouse) {
    return storehouse ? kStorehouseFoodStorage : kBaseFoodStorage;
}
// Food a settlement can store: its base store and the bonus its owner's arts give.
constexpr std::uint32_t storedFoodCapacity(bool storehouse, std::uint32_t bonus) {
    return baseFoodStorage(storehouse) + bonus;
}
// Growth spends this much food for this many people; starvation takes as many, never the last one.
inline constexpr std::uint32_t kGrowthFoodCost = 20;
inline constexpr std::uint32_t kGrowthPeople = 25;
inline constexpr std::uint32_t kStarvationPeople = 25;
// Each started this many people eat one food a turn.
inline constexpr std::uint32_t kPeoplePerFood = 300;
// The food the Sustenance focus adds to a settlement's harvest.
inline constexpr std::uint32_t kSustenanceFocusFood = 2;
// Extra food storage once the Potter's Kiln takes effect.
inline constexpr std::uint32_t kPottersKilnStorageBonus = 40;
// Extra food of each farm once its owner has mastered grain cultivation.
inline constexpr std::uint32_t kGrainCultivationFarmBonus = 2;

// The defense a population can hold: population / 40 + 80.
constexpr std::int64_t maxSettlementDefense(std::uint32_t population) {
    return std::int64_t{population} / 40 + 80;
}

} // namespace tavro
