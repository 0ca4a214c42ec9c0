#pragma once

#include "TavroSaga/Geometry/HexKeyedMaps.h"
#include "TavroSaga/Map/MountainRange.h"

#include "Platform/Scene/RuntimeMesh.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tavro::saga {

// The four surfaces a range is split into, in this order.
enum class MountainSection : std::uint8_t { Rock = 0, Upper = 1, Snow = 2, Cliff = 3 };
inline constexpr std::size_t kMountainSectionCount = 4;
// Each section's runtime mesh is named after its prefix and the build counter.
inline constexpr std::array<std::string_view, kMountainSectionCount> kMountainMeshPrefixes = {
    "RuntimeTavroMountainRock", "RuntimeTavroMountainUpper", "RuntimeTavroMountainSnow",
    "RuntimeTavroMountainCliff"};
// The two custom floats of every mountain instance.
inline constexpr float kMountainInstanceShade = 0.85f;
inline constexpr float kMountainInstanceFull = 1.0f;

// What the mountain relief reads of the map around its ranges.
struct MountainSurroundings {
    const TileHeightMap& Heights;
    const TileVisibilityMap& Visibility;
    const HexSet& ClearingHexes; // land hexes where the relief lies flat
};

// How the relief is sampled: leaving out far ridges and hexes, or measuring against all of them (the two
// give the same meshes).
enum class ReliefSampling : std::uint8_t { Culled, Exhaustive };

struct MountainSurfaceBuild {
    std::array<platform::RuntimeMesh, kMountainSectionCount> Sections{
        platform::RuntimeMesh(1), platform::RuntimeMesh(1), platform::RuntimeMesh(1),
        platform::RuntimeMesh(1)};
    std::array<std::size_t, kMountainSectionCount> TriangleCounts{};
    // The relief surface at each mountain hex centre, less the rise of a tile's top.
    TileHeightMap ReliefSurfaceHeights;
};

// The clipped, sectioned heightfield meshes of every range, drawn only over explored hexes and walled off
// along the unexplored ones.
MountainSurfaceBuild BuildMountainSurfaceMeshes(const std::vector<MountainRange>& ranges,
                                                const MountainSurroundings& surroundings,
                                                ReliefSampling sampling = ReliefSampling::Culled);

// The relief surface heights alone, as the meshes' build gives them, without the meshes' cost.
TileHeightMap MountainReliefSurfaceHeights(const std::vector<MountainRange>& ranges,
                                           const MountainSurroundings& surroundings);

// The map-plane box a range's vertex grid covers; empty for a range without hexes.
struct MountainGridBox {
    double MinX = 0.0;
    double MinY = 0.0;
    double MaxX = 0.0;
    double MaxY = 0.0;
};
MountainGridBox MountainRangeGridBox(const MountainRange& range);

// Whether a clearing at the hex can flatten any vertex of the ranges; one that cannot leaves their
// meshes as they are.
bool ClearingReachesRanges(const std::vector<MountainRange>& ranges, HexCoord clearing);

// The surface weights of a point: height fraction, cliff, snow and the range's tint.
struct MountainSurfaceWeights {
    float HeightFraction = 0.0f;
    float Cliff = 0.0f;
    float Snow = 0.0f;
    float Tint = 0.0f;
};
MountainSurfaceWeights ClassifyMountainSurface(double x, double y, const MountainRange& range, float relief,
                                               float highest, float normalZ, float curvature, double size);

// A triangle's part inside the hex (corners at 30 + 60k degrees), heights interpolated along the cuts;
// empty when nothing of area is left.
std::vector<platform::Vector3> ClipTriangleToHex(const std::array<platform::Vector3, 3>& triangle,
                                                 HexCoord hex, double size);

} // namespace tavro::saga
