#include "TavroSaga/Map/MountainSurfaceCache.h"

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Map/RuntimeMeshBuilding.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavro::saga {
namespace {

// A range's build reads the hexes of its grid and two rings around them: four hex widths cover them.
constexpr double kSurroundingReach = 4.0 * kHexColumnStep;

void appendMesh(platform::RuntimeMesh& into, const platform::RuntimeMesh& from) {
    const auto offset = static_cast<std::uint32_t>(into.vertexCount());
    into.reserve(into.vertexCount() + from.vertexCount(), into.triangleCount() + from.triangleCount());
    for (const platform::Vector3& position : from.positions()) {
        into.addVertex(position);
    }
    for (std::uint32_t triangle = 0; triangle < from.triangleCount(); ++triangle) {
        const std::optional<std::uint32_t> added =
            into.addTriangle(from.corner(triangle, 0).vertex + offset, from.corner(triangle, 1).vertex + offset,
                             from.corner(triangle, 2).vertex + offset);
        for (int k = 0; added && k < 3; ++k) {
            platform::MeshCorner& corner = into.corner(*added, k);
            corner = from.corner(triangle, k);
            corner.vertex += offset;
        }
    }
}

} // namespace

std::vector<MountainSurfaceCache::SurroundingHex>
MountainSurfaceCache::ReadSurroundings(const MountainRange& range, const MountainSurroundings& surroundings) {
    std::vector<SurroundingHex> read;
    if (range.Hexes.empty()) {
        return read;
    }
    const MountainGridBox box = MountainRangeGridBox(range);
    const auto firstRow = static_cast<std::int32_t>(std::floor((box.MinY - kSurroundingReach) / kHexRowStep));
    const auto lastRow = static_cast<std::int32_t>(std::ceil((box.MaxY + kSurroundingReach) / kHexRowStep));
    for (std::int32_t r = firstRow; r <= lastRow; ++r) {
        const double shift = r * kHexHalfColumnStep;
        const auto firstColumn =
            static_cast<std::int32_t>(std::floor((box.MinX - kSurroundingReach - shift) / kHexColumnStep));
        const auto lastColumn =
            static_cast<std::int32_t>(std::ceil((box.MaxX + kSurroundingReach - shift) / kHexColumnStep));
        for (std::int32_t q = firstColumn; q <= lastColumn; ++q) {
            const HexCoord hex{q, r};
            const auto sight = surroundings.Visibility.find(hex);
            read.push_back({sight == surroundings.Visibility.end() ? std::uint8_t{0} : sight->second,
                            HeightAt(surroundings.Heights, hex), surroundings.ClearingHexes.contains(hex)});
        }
    }
    return read;
}

MountainSurfaceBuild MountainSurfaceCache::Build(const std::vector<MountainRange>& ranges,
                                                 const MountainSurroundings& surroundings) {
    std::vector<Entry> kept;
    kept.reserve(ranges.size());
    RangesBuiltLast = 0;
    for (const MountainRange& range : ranges) {
        std::vector<SurroundingHex> read = ReadSurroundings(range, surroundings);
        const auto same = std::find_if(Entries.begin(), Entries.end(), [&](const Entry& entry) {
            return entry.Range == range && entry.Surroundings == read;
        });
        if (same != Entries.end()) {
            kept.push_back(std::move(*same));
            Entries.erase(same);
            continue;
        }
        ++RangesBuiltLast;
        kept.push_back({range, std::move(read), BuildMountainSurfaceMeshes({range}, surroundings)});
    }
    Entries = std::move(kept);

    MountainSurfaceBuild joined;
    for (platform::RuntimeMesh& section : joined.Sections) {
        section = NewRuntimeMeshDescription(1);
    }
    for (const Entry& entry : Entries) {
        for (std::size_t s = 0; s < kMountainSectionCount; ++s) {
            appendMesh(joined.Sections[s], entry.Build.Sections[s]);
            joined.TriangleCounts[s] += entry.Build.TriangleCounts[s];
        }
        for (const auto& [hex, height] : entry.Build.ReliefSurfaceHeights) {
            joined.ReliefSurfaceHeights[hex] = height;
        }
    }
    return joined;
}

} // namespace tavro::saga
