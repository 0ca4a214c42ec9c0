/*
 * Describes the map's procedural meshes as vertices and triangles. Each function starts an empty
 * description, adds its vertices first and then joins them by index through AppendShadedTriangle,
 * or leaves both steps to AppendMeshBox, and returns the result by value with no shared state. The
 * order of a triangle's indices decides which side is drawn: clockwise seen from above faces up,
 * counter-clockwise faces down.
 */
#include "TavroSaga/Map/RuntimeMeshes.h"

#include "TavroSaga/Map/RuntimeMeshBuilding.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tavro::saga {
namespace {

using platform::RuntimeMesh;
using platform::Vector3;

constexpr double kPi = std::numbers::pi;
constexpr double kHexTopHeight = 0.16;
constexpr double kHexInnerTopRadius = 0.62;
constexpr double kFlatMeshHeight = 0.06;
constexpr double kSelectionRingInnerRadius = 0.78;
constexpr int kFlatRingSegments = 24;
constexpr double kRibbonCornerRadius = 0.16;
constexpr int kRibbonPointsPerCorner = 4;
// Half a topped vertex's height: above it a hex corner counts as on the top face.
constexpr double kHexTopThreshold = 0.08;

// The angle of hex corner k: corners at 30 + 60k degrees.
double hexCornerAngle(int k) {
    // k = 0 gives 30 degrees and k = 5 gives 330, so corners run counter-clockwise and
    // HexCornerNumber's 1..6 is k + 1.
    return k * kPi / 3.0 + kPi / 6.0;
}

} // namespace

RuntimeMesh DescribeHexTile() {
    // Three channels, because the last loop writes uv[1] and uv[2] beside the channel 0 that
    // AppendShadedTriangle fills.
    RuntimeMesh mesh = NewRuntimeMeshDescription(3);
    std::array<std::uint32_t, 6> top{};
    std::array<std::uint32_t, 6> inner{};
    std::array<std::uint32_t, 6> bottom{};
    for (int k = 0; k < 6; ++k) {
        const double c = std::cos(hexCornerAngle(k));
        const double s = std::sin(hexCornerAngle(k));
        top[k] = mesh.addVertex({c, s, kHexTopHeight});
        inner[k] = mesh.addVertex({kHexInnerTopRadius * c, kHexInnerTopRadius * s, kHexTopHeight});
        bottom[k] = mesh.addVertex({c, s, 0.0});
    }
    const std::uint32_t topCentre = mesh.addVertex({0.0, 0.0, kHexTopHeight});
    const std::uint32_t bottomCentre = mesh.addVertex({0.0, 0.0, 0.0});

    for (int k = 0; k < 6; ++k) {
        const int n = (k + 1) % 6;
        AppendShadedTriangle(mesh, topCentre, inner[n], inner[k]);
        // Each side's band is a quad split along the line from inner[k] to top[n]; both halves
        // must use that same diagonal, or they would overlap and leave a gap.
        AppendShadedTriangle(mesh, inner[k], top[n], top[k]);
        AppendShadedTriangle(mesh, inner[k], inner[n], top[n]);
        AppendShadedTriangle(mesh, bottomCentre, bottom[k], bottom[n]);
        AppendShadedTriangle(mesh, bottom[k], top[k], top[n]);
        AppendShadedTriangle(mesh, bottom[k], top[n], bottom[n]);
    }

    const auto positions = mesh.positions();
    // Corners come into being with the triangles, so this pass has to follow them. The top rim
    // corner at 30 degrees gets {1, 1} and {1, 0}, the one below it {1, 0} and {1, 0}; both
    // centres get corner number 0 and distance 0.
    for (platform::MeshCorner& corner : mesh.corners()) {
        const Vector3 p = positions[corner.vertex];
        corner.uv[1] = {static_cast<double>(HexCornerNumber(p.x, p.y)), p.z > kHexTopThreshold ? 1.0 : 0.0};
        corner.uv[2] = {std::sqrt(p.x * p.x + p.y * p.y), 0.0};
    }
    return mesh;
}

RuntimeMesh DescribeFlatRing(double innerRadius) {
    RuntimeMesh mesh = NewRuntimeMeshDescription();
    std::array<std::uint32_t, kFlatRingSegments> outer{};
    std::array<std::uint32_t, kFlatRingSegments> inner{};
    for (int i = 0; i < kFlatRingSegments; ++i) {
        // A step of pi / 12 is 15 degrees, and 24 of them close the circle; a new
        // kFlatRingSegments needs half its value as the divisor here.
        const double angle = i * kPi / 12.0;
        outer[i] = mesh.addVertex({std::cos(angle), std::sin(angle), kFlatMeshHeight});
        inner[i] =
            mesh.addVertex({innerRadius * std::cos(angle), innerRadius * std::sin(angle), kFlatMeshHeight});
    }
    for (int j = 0; j < kFlatRingSegments; ++j) {
        const int n = (j + 1) % kFlatRingSegments;
        AppendShadedTriangle(mesh, outer[j], outer[n], inner[n]);
        AppendShadedTriangle(mesh, outer[j], inner[n], inner[j]);
        // The same two again, wound the other way, so the ring shows from below too.
        AppendShadedTriangle(mesh, inner[n], outer[n], outer[j]);
        AppendShadedTriangle(mesh, inner[j], inner[n], outer[j]);
    }
    return mesh;
}

RuntimeMesh DescribeSelectionRing() {
    RuntimeMesh mesh = NewRuntimeMeshDescription();
    std::array<std::uint32_t, 6> outer{};
    std::array<std::uint32_t, 6> inner{};
    for (int k = 0; k < 6; ++k) {
        const double c = std::cos(hexCornerAngle(k));
        const double s = std::sin(hexCornerAngle(k));
        outer[k] = mesh.addVertex({c, s, kFlatMeshHeight});
        inner[k] =
            mesh.addVertex({kSelectionRingInnerRadius * c, kSelectionRingInnerRadius * s, kFlatMeshHeight});
    }
    // Wound to face up: the map's camera looks down on the rings and back faces are culled.
    for (int k = 0; k < 6; ++k) {
        const int n = (k + 1) % 6;
        AppendShadedTriangle(mesh, inner[n], outer[n], outer[k]);
        AppendShadedTriangle(mesh, inner[k], inner[n], outer[k]);
    }
    return mesh;
}

RuntimeMesh DescribeRiverRibbon() {
    RuntimeMesh mesh = NewRuntimeMeshDescription();
    // The centres of the four rounded corners, counter-clockwise from +X +Y.
    constexpr std::array<std::array<double, 2>, 4> kCornerCentres = {
        {{1.84, 0.84}, {-1.84, 0.84}, {-1.84, -0.84}, {1.84, -0.84}}};
    std::array<std::uint32_t, 4 * kRibbonPointsPerCorner> rim{};
    for (int q = 0; q < 4; ++q) {
        for (int s = 0; s < kRibbonPointsPerCorner; ++s) {
            // Each corner sweeps 90 degrees in three steps of 30, both ends included. Corner 0
            // runs from (2, 0.84) to (1.84, 1) and corner 1 starts at (-1.84, 1), so the straight
            // sides need no vertices of their own.
            const double angle = q * kPi / 2.0 + s * kPi / 6.0;
            rim[q * kRibbonPointsPerCorner + s] = mesh.addVertex(
                {kCornerCentres[q][0] + kRibbonCornerRadius * std::cos(angle),
                 kCornerCentres[q][1] + kRibbonCornerRadius * std::sin(angle), kFlatMeshHeight});
        }
    }
    const std::uint32_t centre = mesh.addVertex({0.0, 0.0, kFlatMeshHeight});
    for (std::size_t i = 0; i < rim.size(); ++i) {
        // The last triangle wraps from rim[15] to rim[0] and closes the short side at X = 2.
        AppendShadedTriangle(mesh, centre, rim[i], rim[(i + 1) % rim.size()]);
    }
    return mesh;
}

RuntimeMesh DescribeBanner() {
    RuntimeMesh mesh = NewRuntimeMeshDescription();
    AppendMeshBox(mesh, {0.0, 0.0, 0.62}, {0.055, 0.055, 0.62});
    // The flag starts at X = 0, inside the pole's half width of 0.055, so no gap shows between
    // them.
    AppendMeshBox(mesh, {0.32, 0.0, 1.02}, {0.32, 0.035, 0.2});
    return mesh;
}

RuntimeMesh DescribeFarmRows() {
    RuntimeMesh mesh = NewRuntimeMeshDescription();
    for (int i = -2; i <= 2; ++i) {
        // The centre height equals the half height, which rests each row on Z = 0; the rows run
        // from Y = -0.6 to 0.6 with gaps of 0.15.
        AppendMeshBox(mesh, {0.0, 0.3 * i, 0.08}, {0.74, 0.075, 0.08});
    }
    return mesh;
}

RuntimeMesh DescribeAttackTrace() {
    RuntimeMesh mesh = NewRuntimeMeshDescription();
    // With a length of 1, an instance's X scale is the length drawn, half of it to each side of
    // the instance's location.
    AppendMeshBox(mesh, {0.0, 0.0, 0.0}, {0.5, 0.025, 0.025});
    return mesh;
}

} // namespace tavro::saga
