#include "TavroSaga/Map/TavroHexMapActor.h"

namespace tavro::saga {

void ATavroHexMapActor::RebuildRiverRibbons(const PresentationSnapshot& Snapshot) {
    // Pending: the river ribbons replace the river cue and bank instances.
    (void)Snapshot;
}

} // namespace tavro::saga
