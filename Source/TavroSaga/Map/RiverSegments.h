#pragma once

#include "TavroSaga/Map/TileHeightLookup.h"

#include "Presentation/PresentationSnapshotV9.h"

#include "Platform/World/Transform.h"

#include <cstdint>
#include <vector>

namespace tavro::saga {

// One ribbon piece of a river: its water surface over a wider, lower bank.
struct FTavroRiverSegment {
    platform::Transform CueTransform;
    platform::Transform BankTransform;
    std::int32_t SizeClass = 0; // river size - 1
    float VisibilityWeight = 1.0f;
};

// The ribbon pieces and pools of the known river tiles, in snapshot tile order.
std::vector<FTavroRiverSegment> BuildRiverSegments(const presentation_v9::PresentationSnapshot& snapshot,
                                                   double size, const TileHeightLookup& height);

} // namespace tavro::saga
