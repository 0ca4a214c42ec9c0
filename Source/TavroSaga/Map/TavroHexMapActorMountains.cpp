#include "TavroSaga/Map/TavroHexMapActor.h"

namespace tavro::saga {

void ATavroHexMapActor::BuildMountainSurfaces(const std::vector<MountainRange>& Ranges) {
    // Pending: the mountain relief builds the four mountain meshes and the relief surface heights.
    (void)Ranges;
}

} // namespace tavro::saga
