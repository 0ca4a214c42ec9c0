#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Map/MountainPublishing.h"
#include "TavroSaga/Map/MountainSurfaces.h"

#include <utility>

namespace tavro::saga {

void ATavroHexMapActor::BuildMountainSurfaces(const std::vector<MountainRange>& Ranges) {
    const MountainComponents target{
        {MountainRock, MountainMid, MountainSnow, MountainRidge},
        {&MountainRockMesh, &MountainUpperMesh, &MountainSnowMesh, &MountainCliffMesh}};
    ReliefSurfaceHeights.clear();
    ClearMountainComponents(target);
    MountainSurfaceBuild build =
        BuildMountainSurfaceMeshes(Ranges, {TileHeights, TileVisibility, ReliefClearingHexes});
    ReliefSurfaceHeights = std::move(build.ReliefSurfaceHeights);
    PublishMountainSection(std::move(build), target, MountainBuildCounter);
}

} // namespace tavro::saga
