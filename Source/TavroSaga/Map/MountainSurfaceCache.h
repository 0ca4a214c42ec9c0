#pragma once

#include "TavroSaga/Map/MountainSurfaces.h"

#include <cstdint>
#include <vector>

namespace tavro::saga {

// The mountain meshes of the last build, range by range. Exploring changes the map around one range at a
// time; a range whose shape and surroundings are as they were gives the meshes it gave before, and the
// ranges' meshes are joined in order, as one build over all of them would lay them out.
class MountainSurfaceCache {
public:
    MountainSurfaceBuild Build(const std::vector<MountainRange>& ranges, const MountainSurroundings& surroundings);
    void Clear() { Entries.clear(); }
    // The ranges built afresh by the last build.
    std::size_t GetRangesBuiltLast() const { return RangesBuiltLast; }

private:
    // What a range's build reads of one hex around it.
    struct SurroundingHex {
        std::uint8_t Visibility = 0;
        float Height = 0.0f;
        bool bClearing = false;
        friend bool operator==(const SurroundingHex&, const SurroundingHex&) = default;
    };
    struct Entry {
        MountainRange Range;
        std::vector<SurroundingHex> Surroundings;
        MountainSurfaceBuild Build;
    };

    static std::vector<SurroundingHex> ReadSurroundings(const MountainRange& range,
                                                        const MountainSurroundings& surroundings);

    std::vector<Entry> Entries;
    std::size_t RangesBuiltLast = 0;
};

} // namespace tavro::saga
