#include "TavroSaga/Map/RiverSegments.h"

namespace tavro::saga {

std::vector<FTavroRiverSegment> BuildRiverSegments(const presentation_v9::PresentationSnapshot& snapshot,
                                                   double size, const TileHeightLookup& height) {
    // Pending: the river ribbons wind the pieces from each river tile toward the tile it drains into.
    (void)snapshot;
    (void)size;
    (void)height;
    return {};
}

} // namespace tavro::saga
