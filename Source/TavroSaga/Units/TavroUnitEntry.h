#pragma once

#include "Platform/World/LinearRgba.h"
#include "Platform/World/Transform.h"

#include <cstdint>

namespace tavro::saga {

// One explorer party, unit or foreign caravan in view, as the living unit visuals take it.
struct FTavroUnitEntry {
    std::uint64_t Id = 0;
    // 0 settler party, 1..10 the unit kind, 11 supply caravan.
    std::uint8_t AssetIndex = 0;
    std::int32_t HexQ = 0;
    std::int32_t HexR = 0;
    platform::Transform Transform;
    platform::LinearRgba TeamColor;
    std::uint8_t bBelongsToPlayer = 0;
    std::uint8_t Posture = 0;
    std::int32_t Health = 0;
    std::int32_t MaximumHealth = 0;
    std::uint8_t RoutePhase = 0;
    std::int32_t RouteDestinationQ = 0;
    std::int32_t RouteDestinationR = 0;
};

// The asset index of a supply caravan's entry.
inline constexpr std::uint8_t kSupplyCaravanAssetIndex = 11;

} // namespace tavro::saga
