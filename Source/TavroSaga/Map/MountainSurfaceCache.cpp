/*
 * Keeps one mesh build per mountain range, finished or still running, matched by the range itself
 * plus a snapshot of the hexes around it. StartBuild reuses the entries that still match and
 * submits a task for each other range; TakeFinishedBuild is then polled until every entry holds
 * its result, and hands out the joined meshes. Build runs the same steps within one call. Entries
 * stands in the order of the ranges passed in, which both JoinEntries and IsCurrent rely on, and
 * bJoinOwed marks a StartBuild whose result has not been handed out yet.
 */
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

// The offset is the vertex count before anything is added: with 300 vertices already in the
// target, vertex 2 of the source becomes 302.
void appendMesh(platform::RuntimeMesh& into, const platform::RuntimeMesh& from) {
    const auto offset = static_cast<std::uint32_t>(into.vertexCount());
    into.reserve(into.vertexCount() + from.vertexCount(), into.triangleCount() + from.triangleCount());
    for (const platform::Vector3& position : from.positions()) {
        into.addVertex(position);
    }
    for (std::uint32_t triangle = 0; triangle < from.triangleCount(); ++triangle) {
        const std::optional<std::uint32_t> added = into.addTriangle(from.corner(triangle, 0).vertex + offset,
                                                                    from.corner(triangle, 1).vertex + offset,
                                                                    from.corner(triangle, 2).vertex + offset);
        // Copying the whole corner carries its shading over but also brings back the source's
        // vertex index, so the offset has to be added again. A triangle the mesh did not accept
        // has no corners to fill.
        for (int k = 0; added && k < 3; ++k) {
            platform::MeshCorner& corner = into.corner(*added, k);
            corner = from.corner(triangle, k);
            corner.vertex += offset;
        }
    }
}

} // namespace

// The hexes come out row by row over an area fixed by the range's grid box, without their
// coordinates. Two snapshots can therefore be compared element by element only when they belong to
// equal ranges.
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
        // Each row is shifted sideways by half a column step, so the span of q that covers the
        // same x interval moves with r. Floor and ceil round it outwards.
        const double shift = r * kHexHalfColumnStep;
        const auto firstColumn =
            static_cast<std::int32_t>(std::floor((box.MinX - kSurroundingReach - shift) / kHexColumnStep));
        const auto lastColumn =
            static_cast<std::int32_t>(std::ceil((box.MaxX + kSurroundingReach - shift) / kHexColumnStep));
        for (std::int32_t q = firstColumn; q <= lastColumn; ++q) {
            const HexCoord hex{q, r};
            const auto sight = surroundings.Visibility.find(hex);
            read.push_back({sight != surroundings.Visibility.end() && sight->second != 0,
                            HeightAt(surroundings.Heights, hex), surroundings.ClearingHexes.contains(hex)});
        }
    }
    return read;
}

void MountainSurfaceCache::StartBuild(platform::TaskExecutor& executor,
                                      const std::vector<MountainRange>& ranges,
                                      const MountainSurroundings& surroundings) {
    std::vector<Entry> kept;
    kept.reserve(ranges.size());
    RangesBuiltLast = 0;
    std::shared_ptr<const OwnedSurroundings> owned;
    for (const MountainRange& range : ranges) {
        std::vector<SurroundingHex> read = ReadSurroundings(range, surroundings);
        // The range is compared first, since the snapshots line up only for equal ranges.
        const auto same = std::find_if(Entries.begin(), Entries.end(), [&](const Entry& entry) {
            return entry.Range == range && entry.Surroundings == read;
        });
        // A matching entry moves over as it is, even with its build still running. Erasing it
        // keeps a second equal range in the list from claiming the emptied entry; that one starts
        // a build of its own.
        if (same != Entries.end()) {
            kept.push_back(std::move(*same));
            Entries.erase(same);
            continue;
        }
        ++RangesBuiltLast;
        // The maps are copied at the first range that needs a build and shared by the later ones,
        // so a call that changes nothing copies nothing.
        if (!owned) {
            owned = std::make_shared<const OwnedSurroundings>(
                OwnedSurroundings{surroundings.Heights, surroundings.Visibility, surroundings.ClearingHexes});
        }
        Entry entry{range, std::move(read), std::nullopt, {}, owned};
        // The task holds its own copy of the range and a share of the maps, so the caller's
        // arguments need not outlive this call.
        entry.UnderWay = platform::submitTask(executor, [range, owned] {
            return BuildMountainSurfaceMeshes({range},
                                              {owned->Heights, owned->Visibility, owned->ClearingHexes});
        });
        kept.push_back(std::move(entry));
    }
    // Entries that matched no range are dropped here. The join is owed even when all were reused,
    // so the caller still receives meshes for this call.
    Entries = std::move(kept);
    bJoinOwed = true;
}

void MountainSurfaceCache::FinishEntries(bool bWaitForAll) {
    for (Entry& entry : Entries) {
        if (entry.Built || (!bWaitForAll && !entry.UnderWay.isReady())) {
            continue;
        }
        if (entry.UnderWay.isReady()) {
            platform::Outcome<MountainSurfaceBuild> outcome = entry.UnderWay.take();
            // A failed build leaves Built empty and falls through to the build below, on the
            // calling thread, whether or not bWaitForAll is set.
            if (outcome) {
                entry.Built = std::move(outcome).value();
            }
        }
        // A build that failed on its thread, or one still under way when the meshes are needed now, is
        // made here.
        if (!entry.Built) {
            const OwnedSurroundings& from = *entry.ReadFrom;
            entry.Built = BuildMountainSurfaceMeshes({entry.Range},
                                                     {from.Heights, from.Visibility, from.ClearingHexes});
        }
        // With Built set, later calls skip this entry, so its future and its share of the map
        // copies can go.
        entry.UnderWay = {};
        entry.ReadFrom.reset();
    }
}

std::optional<MountainSurfaceBuild> MountainSurfaceCache::TakeFinishedBuild() {
    if (!bJoinOwed) {
        return std::nullopt;
    }
    FinishEntries(false);
    // With no ranges at all this holds at once, and the caller gets empty meshes.
    if (!std::all_of(Entries.begin(), Entries.end(),
                     [](const Entry& entry) { return entry.Built.has_value(); })) {
        return std::nullopt;
    }
    bJoinOwed = false;
    return JoinEntries();
}

MountainSurfaceBuild MountainSurfaceCache::Build(const std::vector<MountainRange>& ranges,
                                                 const MountainSurroundings& surroundings) {
    // No workers: each build runs at once, here.
    platform::TaskPool here(0);
    StartBuild(here, ranges, surroundings);
    // After this every entry has its meshes, as JoinEntries requires.
    FinishEntries(true);
    bJoinOwed = false;
    return JoinEntries();
}

bool MountainSurfaceCache::IsCurrent(const std::vector<MountainRange>& ranges,
                                     const MountainSurroundings& surroundings) const {
    // The sizes must agree before the loop indexes Entries by the position in ranges. The same
    // ranges in another order do not count as current.
    if (bJoinOwed || ranges.size() != Entries.size()) {
        return false;
    }
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const Entry& entry = Entries[i];
        if (!entry.Built || !(entry.Range == ranges[i]) ||
            entry.Surroundings != ReadSurroundings(ranges[i], surroundings)) {
            return false;
        }
    }
    return true;
}

void MountainSurfaceCache::Clear() {
    Entries.clear();
    bJoinOwed = false;
}

MountainSurfaceBuild MountainSurfaceCache::JoinEntries() const {
    MountainSurfaceBuild joined;
    for (platform::RuntimeMesh& section : joined.Sections) {
        section = NewRuntimeMeshDescription(1);
    }
    for (const Entry& entry : Entries) {
        for (std::size_t s = 0; s < kMountainSectionCount; ++s) {
            // The entry's meshes are copied, not moved, because later joins draw on them again.
            // Built is read unchecked here.
            appendMesh(joined.Sections[s], entry.Built->Sections[s]);
            joined.TriangleCounts[s] += entry.Built->TriangleCounts[s];
        }
        for (const auto& [hex, height] : entry.Built->ReliefSurfaceHeights) {
            // A hex found in two ranges keeps the later range's height, as in a single build over
            // all ranges.
            joined.ReliefSurfaceHeights[hex] = height;
        }
    }
    return joined;
}

} // namespace tavro::saga
