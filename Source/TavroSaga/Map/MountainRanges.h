#pragma once

#include "TavroSaga/Map/MountainRange.h"
#include "TavroSaga/Map/TileHeightLookup.h"

#include "Presentation/PresentationSnapshotV9.h"

#include <vector>

namespace tavro::saga {

// The known mountain tiles grouped into connected ranges, in the order of their first hex.
std::vector<MountainRange> BuildMountainRanges(const presentation_v9::PresentationSnapshot& snapshot,
                                               double size, const TileHeightLookup& baseHeight);

} // namespace tavro::saga
