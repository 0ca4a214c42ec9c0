#pragma once

#include "Platform/World/Transform.h"
#include "Platform/World/Vectors.h"

#include <cstdint>

namespace tavro::platform {
class InstancedMeshComponent;
}

namespace tavro::saga {

// One map marker instance that follows a unit's animated pose; a health bar fill also follows its health.
struct FTavroUnitMarker {
    std::uint64_t UnitId = 0;
    platform::InstancedMeshComponent* Component = nullptr;
    std::int32_t InstanceIndex = -1;
    platform::Transform BaseTransform;
    platform::Vector3 BasePosition;
    platform::Vector3 BarDirection{0.0, 1.0, 0.0};
    // The bar's left end as built.
    platform::Vector3 BarStart;
    // The X scale of the bar at full health.
    float BarLength = 0.0f;
    float MinimumShownFraction = 0.08f;
    std::uint8_t bHealthBar = 0;
    std::uint8_t bFollowMeshTop = 0;
    // 0 always shown, 1 only while not aboard, 2 the boat, only while aboard.
    std::uint8_t AboardMode = 0;
};

// The health a unit's bar shows and the health it moves toward. It stays behind the campaign until the
// blows that changed it land on screen.
struct FTavroHealthDisplay {
    std::int32_t ShownHealth = 0;
    std::int32_t TargetHealth = 0;
    std::int32_t MaximumHealth = 0;
    std::int32_t PendingImpacts = 0;
    std::uint8_t bInitialised = 0;
    std::uint8_t bSeen = 0;
    std::uint8_t bSettledByImpact = 0;
};

} // namespace tavro::saga
