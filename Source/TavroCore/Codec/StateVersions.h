#pragma once

#include "State/SimulationState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavro {

inline constexpr std::uint32_t kOldestReadableStateVersion = 13;
inline constexpr std::uint32_t kOldestRetainedTarget = 29;

// 13 to 17 and 19 to 43; version 18 was never released.
bool isReadableStateVersion(std::uint32_t version);
std::string unsupportedStateVersionMessage(std::uint32_t version);

// The newest gameplay revision whose rules a retained target can hold; empty for targets not retained.
std::optional<std::uint8_t> maxGameplayRevisionForTarget(std::uint32_t target);

// Settlement limits that grew with the format.
struct SettlementFormatLimits {
    std::uint8_t highestFocus;
    std::uint8_t mostFarms;
    std::uint32_t farthestFarm;
    std::uint32_t extraFoodStorage;
};
SettlementFormatLimits settlementFormatLimits(std::uint32_t version);

// Smallest encodings, for comparing a list count with the bytes left before reserving anything.
std::uint64_t settlementMinimumRecordSize(std::uint32_t version);
std::uint64_t unitRecordSize(std::uint32_t version);
std::uint64_t relationMinimumRecordSize(std::uint32_t version);
std::uint64_t researchMinimumRecordSize(std::uint32_t version);
std::uint64_t treasuryAccountRecordSize(std::uint32_t version);

inline constexpr std::uint64_t kPopulationGroupRecordSize = 31;
inline constexpr std::uint64_t kPolityMinimumRecordSize = 8;
inline constexpr std::uint64_t kExplorerRecordSize = 36;
inline constexpr std::uint64_t kKnowledgeMinimumRecordSize = 16;
inline constexpr std::uint64_t kContactRecordSize = 24;
inline constexpr std::uint64_t kLedgerLineRecordSize = 66;

std::uint64_t highestResearchMask(std::uint32_t version);
std::uint8_t highestLedgerKind(std::uint32_t version);

} // namespace tavro
