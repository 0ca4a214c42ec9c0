#pragma once

// The state format's versions: which versions are read and written, the version each field or rule
// of the format arrived with, and the record sizes that follow from them. Every comparison of a state
// version in the codec goes through a name here.

#include "Rules/MatchRules.h"
#include "State/SimulationState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavro {

inline constexpr std::uint32_t kOldestReadableStateVersion = 13;
// Version 18 was never released.
inline constexpr std::uint32_t kUnreleasedStateVersion = 18;

// 13 to 17 and 19 to the newest.
bool isReadableStateVersion(std::uint32_t version);
std::string unsupportedStateVersionMessage(std::uint32_t version);

// The first version of each field or rule that grew with the format.
inline constexpr std::uint32_t kFirstVersionWithHappiness = 14;
inline constexpr std::uint32_t kFirstVersionWithDifficulty = 15; // and the continuation marker
inline constexpr std::uint32_t kFirstVersionWithWorldIdentity = 16;
inline constexpr std::uint32_t kFirstVersionWithRelations = 19;
inline constexpr std::uint32_t kFirstVersionWithContacts = 20;
inline constexpr std::uint32_t kFirstVersionWithResearch = 21;
inline constexpr std::uint32_t kFirstVersionWithEnvoysAndTrade = 22; // and the second era's arts
inline constexpr std::uint32_t kFirstVersionWithTradeClosure = 23;   // and the peace terms
inline constexpr std::uint32_t kFirstVersionWithTreasury = 24;
inline constexpr std::uint32_t kFirstVersionWithMarkets = 25; // and the third era's arts
inline constexpr std::uint32_t kFirstVersionWithLedger = 26;
inline constexpr std::uint32_t kFirstVersionWithMatchRules = 27; // and the match outcome record
inline constexpr std::uint32_t kFirstVersionWithChillDifficulty = 28;
inline constexpr std::uint32_t kFirstVersionWithGameplayRevision = 29;
inline constexpr std::uint32_t kFirstVersionWithLocalCommerce = 29;
inline constexpr std::uint32_t kFirstVersionWithUnitBudgets = 34;
inline constexpr std::uint32_t kFirstVersionWithCitySpecialization = 36;
inline constexpr std::uint32_t kFirstVersionWithProjectsParkedAtCost = 40;
inline constexpr std::uint32_t kFirstVersionWithFarmReach = 42;       // second ring, eight farms, granaries
inline constexpr std::uint32_t kFirstVersionWithCoastalCarriers = 42; // groups and explorers at sea
inline constexpr std::uint32_t kFirstVersionWithSupplyCaravans = 43;
// From here a farm project's free tile is judged by its owner's research, once the rules are read.
inline constexpr std::uint32_t kFirstVersionWithFarmCandidatesByResearch = 43;
// From here explorers' sight is judged by the rules, which know a caravan from a settler party.
inline constexpr std::uint32_t kFirstVersionWithExplorerSightByRules = 43;

// The only version with the two-byte migration suffix, and the one that converts relations' trade.
inline constexpr std::uint32_t kLegacySuffixVersion = kOldestReadableStateVersion;
inline constexpr std::uint32_t kTradeConversionVersion = kFirstVersionWithEnvoysAndTrade;

// The retained targets, each with the newest gameplay revision whose rules it can hold.
struct RetainedTarget {
    std::uint32_t target;
    GameplayRevision maxRevision;
};
inline constexpr RetainedTarget kRetainedTargets[] = {
    {29, 2},  {30, 3},  {31, 4},  {32, 5},  {33, 6},  {34, 7},  {35, 8},  {36, 9},
    {37, 10}, {38, 11}, {39, 12}, {40, 13}, {41, 14}, {42, 18}, {43, 22},
};
inline constexpr std::uint32_t kOldestRetainedTarget = kRetainedTargets[0].target;

// Empty for targets not retained.
std::optional<GameplayRevision> maxGameplayRevisionForTarget(std::uint32_t target);

// A settlement farms its first ring; with farm reach eight farms, as far as the second ring.
inline constexpr std::uint8_t kMostFarmsInFirstRing = 6;
inline constexpr std::uint8_t kMostFarmsWithFarmReach = 8;
inline constexpr std::uint32_t kFarthestFarmWithFarmReach = 2;

// Settlement limits that grew with the format.
struct SettlementFormatLimits {
    std::uint8_t highestFocus;
    std::uint8_t mostFarms;
    std::uint32_t farthestFarm;
    std::uint32_t extraFoodStorage;
};
SettlementFormatLimits settlementFormatLimits(std::uint32_t version);

// The highest art a research record may name, and its completed mask.
std::uint8_t highestStorableArt(std::uint32_t version);
std::uint64_t highestResearchMask(std::uint32_t version);
std::uint8_t highestLedgerKind(std::uint32_t version);

// Record sizes. The smallest encodings are what a list count is compared with, the remaining bytes
// divided by them, before anything is reserved.
std::uint64_t settlementMinimumRecordSize(std::uint32_t version);
std::uint64_t unitRecordSize(std::uint32_t version);
std::uint64_t relationMinimumRecordSize(std::uint32_t version);
std::uint64_t researchMinimumRecordSize(std::uint32_t version);
std::uint64_t treasuryAccountRecordSize(std::uint32_t version);

inline constexpr std::uint64_t kHeaderSize = 50;
inline constexpr std::uint64_t kSurfaceTileRecordSize = 9;
inline constexpr std::uint64_t kClimateTileRecordSize = 26;
inline constexpr std::uint64_t kFarmRecordSize = 8;
inline constexpr std::uint64_t kPopulationGroupRecordSize = 31;
inline constexpr std::uint64_t kPolityRecordSize = 9;
// The polity count has always been checked against 8 bytes a record, one short of the record.
inline constexpr std::uint64_t kPolityMinimumRecordSize = 8;
inline constexpr std::uint64_t kExplorerRecordSize = 36;
inline constexpr std::uint64_t kKnowledgeMinimumRecordSize = 16;
inline constexpr std::uint64_t kKnowledgeWordSize = 8;
inline constexpr std::uint64_t kMatchFieldsSize = 20;
inline constexpr std::uint64_t kWorldIdentitySize = 29;
inline constexpr std::uint64_t kContactRecordSize = 24;
inline constexpr std::uint64_t kLedgerLineRecordSize = 66;
inline constexpr std::uint64_t kListCountSize = 8;

} // namespace tavro
