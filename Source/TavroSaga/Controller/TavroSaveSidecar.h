#pragma once

#include "TavroSaga/Controller/Services/TavroUnitIntroductions.h"
#include "TavroSaga/Controller/TavroSavedOrder.h"

#include "Foundation/EntityId.h"
#include "Rules/Arts.h"

#include <cstdint>
#include <vector>

namespace tavro::saga {

// One settlement's planned projects as the save keeps them.
struct FTavroSavedProductionQueue {
    tavro::EntityId Settlement = 0;
    std::vector<std::uint8_t> Projects;

    friend bool operator==(const FTavroSavedProductionQueue&, const FTavroSavedProductionQueue&) = default;
};

// What the save's payload block holds beside the core state: everything the controller knows that the
// core does not.
struct FTavroSaveSidecar {
    std::vector<FTavroSavedOrder> Orders;
    std::vector<std::uint8_t> ResearchPlan;
    std::vector<FTavroSavedProductionQueue> ProductionQueues;
    FTavroUnitIntroductions Introductions;
    std::vector<std::vector<tavro::EntityId>> LinkedGroups;
};

// The block's limits, the reader's and the writer's alike.
inline constexpr std::uint32_t kSaveSidecarVersion = 1;
inline constexpr std::uint32_t kMaxSavedOrders = 4096;
inline constexpr std::int32_t kMaxSavedCoordinate = 512;
inline constexpr std::size_t kMaxSavedPlanArts = 64;
inline constexpr std::uint8_t kMaxArtNumber = tavro::kLastArt;
inline constexpr std::size_t kMaxSavedQueues = 4096;
inline constexpr std::size_t kMaxKnownUnitCodes = 137;
inline constexpr std::size_t kMaxIntroducedIds = kMostIntroducedIds;
inline constexpr std::size_t kMaxSavedGroups = 1024;
inline constexpr std::size_t kMinGroupMembers = 2;
inline constexpr std::size_t kMaxGroupMembers = 8;

// Whether an introduction record may be saved and loaded: codes known and ascending, entries in order.
bool ValidateUnitIntroductions(const FTavroUnitIntroductions& Record);

// The block of the five parts, or empty when any part breaks a rule the reader checks.
std::vector<std::uint8_t> WriteSaveSidecar(const FTavroSaveSidecar& Parts);
// Header and orders alone.
std::vector<std::uint8_t> WriteSaveSidecar(const std::vector<FTavroSavedOrder>& Orders);

// All or nothing: on success Out is replaced whole, on failure it is untouched. The block comes from a
// file, so every count is held against the bytes left before anything is read.
bool ReadSaveSidecar(const std::vector<std::uint8_t>& Block, FTavroSaveSidecar& Out);

// The same reading, keeping the orders alone.
bool DecodeSavedOrders(const std::vector<std::uint8_t>& Block, std::vector<FTavroSavedOrder>& OutOrders);

} // namespace tavro::saga
