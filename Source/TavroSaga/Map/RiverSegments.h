#pragma once

#include "TavroSaga/Geometry/HexLayout.h"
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

// Every river curve through a tile is cut into this many pieces.
inline constexpr int kRiverPiecesPerTile = 16;

// A fixed point near the hex centre, hashed from the coordinate, through which the river winds; a size of
// zero or less counts as the smallest one.
MapPlaneVector GetRiverPoint(HexCoord hex, double size);

// The ribbon pieces and pools of the known river tiles, in snapshot tile order.
std::vector<FTavroRiverSegment> BuildRiverSegments(const presentation_v9::PresentationSnapshot& snapshot,
                                                   double size, const TileHeightLookup& height);

} // namespace tavro::saga
