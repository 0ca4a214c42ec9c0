#include "TavroSaga/Map/TavroHexMapActor.h"

namespace tavro::saga {

void ATavroHexMapActor::RebuildTerritoryBorders(const PresentationSnapshot& Snapshot) {
    // Pending: the territory borders update the claim records and replace the border instances.
    (void)Snapshot;
}

} // namespace tavro::saga
