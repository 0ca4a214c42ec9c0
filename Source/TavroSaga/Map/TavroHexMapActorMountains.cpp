#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Map/MountainPublishing.h"
#include "TavroSaga/Map/MountainSurfaces.h"

#include <algorithm>
#include <utility>

namespace tavro::saga {

void ATavroHexMapActor::BuildMountainSurfaces(const std::vector<MountainRange>& Ranges) {
    const MountainComponents target{
        {MountainRock, MountainMid, MountainSnow, MountainRidge},
        {&MountainRockMesh, &MountainUpperMesh, &MountainSnowMesh, &MountainCliffMesh}};
    ReliefSurfaceHeights.clear();
    ClearMountainComponents(target);
    MountainSurfaceBuild build =
        MountainRangeMeshes.Build(Ranges, {TileHeights, TileVisibility, ReliefClearingHexes});
    ReliefSurfaceHeights = std::move(build.ReliefSurfaceHeights);
    PublishMountainSection(std::move(build), target, MountainBuildCounter);
    BuiltMountainRanges = Ranges;
}

void ATavroHexMapActor::RebuildMountainsForClearings(const std::vector<MountainRange>& Ranges,
                                                     const HexSet& ClearingsBefore) {
    const auto reaches = [&Ranges](const HexSet& from, const HexSet& other) {
        return std::any_of(from.begin(), from.end(), [&](HexCoord hex) {
            return !other.contains(hex) && ClearingReachesRanges(Ranges, hex);
        });
    };
    // Units come and go on open ground far more often than beside the mountains.
    if (Ranges != BuiltMountainRanges || reaches(ClearingsBefore, ReliefClearingHexes) ||
        reaches(ReliefClearingHexes, ClearingsBefore)) {
        BuildMountainSurfaces(Ranges);
    }
}

} // namespace tavro::saga
