#include "TavroSaga/Map/TavroHexMapActor.h"

namespace tavro::saga {

void ATavroHexMapActor::RebuildTerrain(const PresentationSnapshot& Snapshot) {
    // Pending: terrain tiles (this branch's own work in progress).
    (void)Snapshot;
}

void ATavroHexMapActor::RebuildSceneryFarmsAndYields(const PresentationSnapshot& Snapshot,
                                                     const HexSet& OccupiedHexes) {
    // Pending: scenery, farms and yields (this branch's own work in progress).
    (void)Snapshot;
    (void)OccupiedHexes;
}

void ATavroHexMapActor::RebuildFog(const PresentationSnapshot& Snapshot) {
    // Pending: fog (this branch's own work in progress).
    (void)Snapshot;
}

} // namespace tavro::saga
