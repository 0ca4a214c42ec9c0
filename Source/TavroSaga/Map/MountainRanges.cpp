#include "TavroSaga/Map/MountainRanges.h"

namespace tavro::saga {

std::vector<MountainRange> BuildMountainRanges(const presentation_v9::PresentationSnapshot& snapshot,
                                               double size, const TileHeightLookup& baseHeight) {
    // Pending: the mountain ranges group the known mountain tiles into ranges.
    (void)snapshot;
    (void)size;
    (void)baseHeight;
    return {};
}

} // namespace tavro::saga
