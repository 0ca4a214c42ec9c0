#pragma once

#include "TavroSaga/Map/MountainSurfaces.h"

#include "Platform/Base/BackgroundTasks.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tavro::saga {

// The mountain meshes of the last build, range by range. Exploring changes the map around one range at a
// time; a range whose shape and surroundings are as they were gives the meshes it gave before, and the
// ranges' meshes are joined in order, as one build over all of them would lay them out.
class MountainSurfaceCache {
public:
    // Builds what changed here and now, and joins every range's meshes.
    MountainSurfaceBuild Build(const std::vector<MountainRange>& ranges,
                               const MountainSurroundings& surroundings);
    // Starts the builds of the ranges that changed on the executor, with copies of the surroundings; the
    // others keep their meshes, and a build already under way for the same range and surroundings goes on.
    void StartBuild(platform::TaskExecutor& executor, const std::vector<MountainRange>& ranges,
                    const MountainSurroundings& surroundings);
    // The joined meshes of the last StartBuild, once every range's build has finished; given once.
    std::optional<MountainSurfaceBuild> TakeFinishedBuild();
    // Whether the meshes last joined are those of these ranges in these surroundings, with nothing under way.
    bool IsCurrent(const std::vector<MountainRange>& ranges, const MountainSurroundings& surroundings) const;
    void Clear();
    // The ranges whose builds the last Build or StartBuild began.
    std::size_t GetRangesBuiltLast() const { return RangesBuiltLast; }

private:
    // What a range's build reads of one hex around it. It asks only whether a hex is explored, so a hex
    // passing out of view keeps the range's meshes.
    struct SurroundingHex {
        bool bExplored = false;
        float Height = 0.0f;
        bool bClearing = false;
        friend bool operator==(const SurroundingHex&, const SurroundingHex&) = default;
    };
    // The maps a build on another thread reads, its own copies.
    struct OwnedSurroundings {
        TileHeightMap Heights;
        TileVisibilityMap Visibility;
        HexSet ClearingHexes;
    };
    struct Entry {
        MountainRange Range;
        std::vector<SurroundingHex> Surroundings;
        std::optional<MountainSurfaceBuild> Built;
        platform::TaskFuture<MountainSurfaceBuild> UnderWay;
        std::shared_ptr<const OwnedSurroundings> ReadFrom;
    };

    static std::vector<SurroundingHex> ReadSurroundings(const MountainRange& range,
                                                        const MountainSurroundings& surroundings);
    // Takes the builds that finished; with bWaitForAll, makes here those that have not.
    void FinishEntries(bool bWaitForAll);
    MountainSurfaceBuild JoinEntries() const;

    std::vector<Entry> Entries;
    bool bJoinOwed = false;
    std::size_t RangesBuiltLast = 0;
};

} // namespace tavro::saga
