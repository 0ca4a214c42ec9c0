/*
 * Keeps the mountain meshes and their instances in step with the terrain. A build clears the
 * instances, then puts back those it already has, builds new ones at once, or hands the work to
 * the workers, in which case PublishFinishedMountains shows the result once it is done.
 * BuiltMountainRanges holds the ranges last asked for, and later calls compare against it to avoid
 * needless builds.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Map/MountainPublishing.h"
#include "TavroSaga/Map/MountainSurfaces.h"

#include <algorithm>
#include <utility>

namespace tavro::saga {

namespace {

MountainComponents mountainComponentsOf(ATavroHexMapActor& actor) {
    return {{actor.MountainRock, actor.MountainMid, actor.MountainSnow, actor.MountainRidge},
            {&actor.MountainRockMesh, &actor.MountainUpperMesh, &actor.MountainSnowMesh,
             &actor.MountainCliffMesh}};
}

} // namespace

void ATavroHexMapActor::BuildMountainSurfaces(const std::vector<MountainRange>& Ranges, bool bInBackground) {
    const MountainComponents target = mountainComponentsOf(*this);
    const MountainSurroundings surroundings{TileHeights, TileVisibility, ReliefClearingHexes};
    // The terrain's rebuild drops the instances.
    ClearMountainComponents(target);
    // Most terrain rebuilds leave every range as it was: its meshes stay, and so do their uploads.
    if (!Ranges.empty() && Ranges == BuiltMountainRanges &&
        MountainRangeMeshes.IsCurrent(Ranges, surroundings)) {
        RestoreMountainInstances(target);
        return;
    }
    // Set before any build is finished, so during a background build this names the ranges
    // requested, not those on screen.
    BuiltMountainRanges = Ranges;
    if (bInBackground && MountainBuildWorkers != nullptr) {
        // The meshes shown stay until the new ones land.
        RestoreMountainInstances(target);
        // Computed right away rather than with the meshes, because the refresh reads these heights
        // for its units before a background build may be done.
        ReliefSurfaceHeights = MountainReliefSurfaceHeights(Ranges, surroundings);
        MountainRangeMeshes.StartBuild(*MountainBuildWorkers, Ranges, surroundings);
        PublishFinishedMountains();
        return;
    }
    MountainSurfaceBuild build = MountainRangeMeshes.Build(Ranges, surroundings);
    // Copied out first, since the next line moves build away.
    ReliefSurfaceHeights = build.ReliefSurfaceHeights;
    PublishMountainSection(std::move(build), target, MountainBuildCounter);
}

void ATavroHexMapActor::PublishFinishedMountains() {
    std::optional<MountainSurfaceBuild> build = MountainRangeMeshes.TakeFinishedBuild();
    if (!build) {
        return;
    }
    const MountainComponents target = mountainComponentsOf(*this);
    ClearMountainComponents(target);
    PublishMountainSection(std::move(*build), target, MountainBuildCounter);
}

void ATavroHexMapActor::BuildMountainsInBackground() {
    OwnMountainBuildWorkers = std::make_unique<platform::TaskPool>(2);
    MountainBuildWorkers = OwnMountainBuildWorkers.get();
}

// Only a pointer is kept, so the caller's executor must outlive its use here;
// BuildMountainsInBackground owns its pool instead.
void ATavroHexMapActor::BuildMountainsOn(platform::TaskExecutor& Workers) {
    MountainBuildWorkers = &Workers;
}

void ATavroHexMapActor::RebuildMountainsForClearings(const std::vector<MountainRange>& Ranges,
                                                     const HexSet& ClearingsBefore) {
    // Counts only hexes missing from the other set. Calling it both ways round catches clearings
    // that went as well as those that came.
    const auto reaches = [&Ranges](const HexSet& from, const HexSet& other) {
        return std::any_of(from.begin(), from.end(), [&](HexCoord hex) {
            return !other.contains(hex) && ClearingReachesRanges(Ranges, hex);
        });
    };
    // Units come and go on open ground far more often than beside the mountains.
    if (Ranges != BuiltMountainRanges || reaches(ClearingsBefore, ReliefClearingHexes) ||
        reaches(ReliefClearingHexes, ClearingsBefore)) {
        BuildMountainSurfaces(Ranges, true);
    }
}

} // namespace tavro::saga
