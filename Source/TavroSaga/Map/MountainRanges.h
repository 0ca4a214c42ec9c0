#pragma once

#include "TavroSaga/Map/MountainRange.h"
#include "TavroSaga/Map/TileHeightLookup.h"

#include "Presentation/PresentationSnapshotV9.h"

#include <vector>

namespace tavro::saga {

// The known mountain tiles grouped into connected ranges, in the order of each range's first hex.
std::vector<MountainRange> BuildMountainRanges(const presentation_v9::PresentationSnapshot& snapshot,
                                               double size, const TileHeightLookup& baseHeight);

// The principal direction of the ridge lines through the hex's peak; a hashed direction for a hex on no
// ridge.
MapPlaneVector ComputeRidgeAxis(const MountainRange& range, HexCoord hex);

} // namespace tavro::saga
