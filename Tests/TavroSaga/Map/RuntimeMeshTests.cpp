/*
 * Pins the geometry of the map's generated meshes: element counts, bounding boxes, UV channels,
 * winding and tangent frames. A Describe function yields a RuntimeMesh whose vertices and triangle
 * corners are read directly, while the first test also passes descriptions through
 * CreateRuntimeStaticMesh and inspects the finished mesh and its material slot. Many expectations
 * index vertices and triangles by number, so changing the order in which a shape appends them
 * breaks tests even when the shape itself stays the same. Face direction is checked both from
 * stored normals and from the raw winding.
 */
#include "TavroSaga/Map/RuntimeMeshBuilding.h"
#include "TavroSaga/Map/RuntimeMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::MeshCorner;
using platform::RuntimeMesh;
using platform::Vector3;

// Compares component by component within 1e-9, so rounding in sines and square roots passes; the
// label tells which case of a loop failed.
void expectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

// The two points must differ: a zero distance would divide by zero and turn the result into NaN.
Vector3 unitTowards(Vector3 from, Vector3 to) {
    const Vector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return {d.x / length, d.y / length, d.z / length};
}

TEST(RuntimeMeshes, EachMeshHasItsCountsChannelsAndOneEmptySlotNamedTavroHex) {
    struct Case {
        std::string name;
        // Held as a callable so that shapes needing a radius can be wrapped in a lambda and share
        // the loop with those that take no argument.
        std::function<RuntimeMesh()> describe;
        int uvChannels;
        std::size_t vertices, triangles;
    };
    const std::vector<Case> cases = {
        {"hex tile", DescribeHexTile, 3, 20, 36},
        {"banner", DescribeBanner, 1, 16, 24},
        {"selection ring", DescribeSelectionRing, 1, 12, 12},
        {"glow ring", [] { return DescribeFlatRing(kGlowRingInnerRadius); }, 1, 48, 96},
        {"thin glow ring", [] { return DescribeFlatRing(kThinGlowRingInnerRadius); }, 1, 48, 96},
        {"unit ring", [] { return DescribeFlatRing(kUnitRingInnerRadius); }, 1, 48, 96},
        {"farm rows", DescribeFarmRows, 1, 40, 60},
        {"river ribbon", DescribeRiverRibbon, 1, 17, 16},
        {"attack trace", DescribeAttackTrace, 1, 8, 12},
    };
    for (const Case& c : cases) {
        const auto mesh = CreateRuntimeStaticMesh("Mesh " + c.name, c.describe());
        EXPECT_EQ(mesh->name(), "Mesh " + c.name);
        EXPECT_EQ(mesh->data().uvChannelCount(), c.uvChannels) << c.name;
        EXPECT_EQ(mesh->data().vertexCount(), c.vertices) << c.name;
        EXPECT_EQ(mesh->data().triangleCount(), c.triangles) << c.name;
        // The fatal form stops the test here, because the next two lines index slot 0 and would
        // read out of bounds if the list were empty.
        ASSERT_EQ(mesh->materialSlots().size(), 1u) << c.name;
        EXPECT_EQ(mesh->materialSlots()[0].name, "TavroHex") << c.name;
        EXPECT_EQ(mesh->materialSlots()[0].material, nullptr) << c.name;
    }
}

// Bounds catch a shifted or wrongly scaled part that the vertex counts would miss. The ribbon has
// equal lower and upper z because it is flat, and the hex reaches 1 along Y but only sqrt(3)/2
// along X because its corners point along Y.
TEST(RuntimeMeshes, TheBoxesStandWhereTheirShapesSay) {
    struct Case {
        std::string name;
        RuntimeMesh mesh;
        Vector3 min, max;
    };
    const std::vector<Case> cases = {
        {"banner", DescribeBanner(), {-0.055, -0.055, 0.0}, {0.64, 0.055, 1.24}},
        {"farm rows", DescribeFarmRows(), {-0.74, -0.675, 0.0}, {0.74, 0.675, 0.16}},
        {"attack trace", DescribeAttackTrace(), {-0.5, -0.025, -0.025}, {0.5, 0.025, 0.025}},
        {"river ribbon", DescribeRiverRibbon(), {-2.0, -1.0, 0.06}, {2.0, 1.0, 0.06}},
        {"hex tile", DescribeHexTile(), {-std::sqrt(3.0) / 2, -1.0, 0.0}, {std::sqrt(3.0) / 2, 1.0, 0.16}},
    };
    for (const Case& c : cases) {
        const auto bounds = c.mesh.bounds();
        expectNear(bounds.min, c.min, c.name + " min");
        expectNear(bounds.max, c.max, c.name + " max");
    }
}

// UV channels 1 and 2 carry data rather than texture positions: corner number and top flag in one,
// radius in the other. Vertices come in threes per hex corner, followed by the two centres. Vertex
// 7 gives 7 / 3 + 1 = corner 3 and 7 % 3 = 1, an inner top vertex, so it expects top flag 1 and
// radius 0.62; vertex 8 is the bottom rim of the same corner, with flag 0 and radius 1.
TEST(RuntimeMeshes, HexTileCornersCarryTheirCornerNumberTopFlagAndRadius) {
    const RuntimeMesh hex = DescribeHexTile();
    const auto positions = hex.positions();
    for (const MeshCorner& corner : hex.corners()) {
        const std::uint32_t v = corner.vertex;
        const Vector3 p = positions[v];
        const bool centre = v >= 18;              // top centre 18, bottom centre 19
        const int ring = static_cast<int>(v % 3); // per corner k: top rim, inner top, bottom rim
        const double expectedCorner = centre ? 0.0 : double(v / 3 + 1);
        const double expectedTop = (v == 18 || (!centre && ring != 2)) ? 1.0 : 0.0;
        const double expectedRadius = centre ? 0.0 : (ring == 1 ? 0.62 : 1.0);
        const std::string what = "vertex " + std::to_string(v);
        EXPECT_EQ(corner.uv[1].x, expectedCorner) << what;
        EXPECT_EQ(corner.uv[1].y, expectedTop) << what;
        EXPECT_NEAR(corner.uv[2].x, expectedRadius, 1e-12) << what;
        EXPECT_EQ(corner.uv[2].y, 0.0) << what;
        // Channel 0 is a flat projection from above, so a wall's top and bottom vertices at the
        // same x and y share one texture position.
        EXPECT_DOUBLE_EQ(corner.uv[0].x, p.x * 0.28 + 0.5) << what;
        EXPECT_DOUBLE_EQ(corner.uv[0].y, p.y * 0.28 + 0.5) << what;
    }
}

// Relies on six consecutive triangles per hex side: 6k is the inner top fan, 6k + 3 the bottom fan
// and 6k + 4 the first wall triangle. Inserting a triangle into a side would shift these indices.
TEST(RuntimeMeshes, FlatTrianglesFaceTheirWindingAndWallsTakeTheirLongestEdge) {
    const RuntimeMesh hex = DescribeHexTile();
    const auto p = hex.positions();
    for (std::uint32_t k = 0; k < 6; ++k) {
        // The last side joins corner 5 back to corner 0, hence the wrap.
        const std::uint32_t n = (k + 1) % 6;
        const std::string side = "side " + std::to_string(k);
        // (top centre, I[n], I[k]): faces up, tangent along X.
        const MeshCorner& fan = hex.corner(6 * k, 0);
        EXPECT_EQ(fan.normal, (Vector3{0, 0, 1})) << side;
        EXPECT_EQ(fan.tangent, (Vector3{1, 0, 0})) << side;
        EXPECT_EQ(fan.binormalSign, 1.0f) << side;
        // (bottom centre, B[k], B[n]): faces down.
        expectNear(hex.corner(6 * k + 3, 2).normal, {0, 0, -1}, side + " bottom");
        // (B[k], T[k], T[n]): edge-on, the tangent runs from B[k] to T[n].
        for (int corner = 0; corner < 3; ++corner) {
            const MeshCorner& wall = hex.corner(6 * k + 4, corner);
            // Vertex 3k + 2 is the bottom rim and 3n the top rim of the next corner. That diagonal
            // spans both the side and the height, so it is longer than either other edge of the
            // triangle.
            expectNear(wall.tangent, unitTowards(p[3 * k + 2], p[3 * n]), side + " wall");
            EXPECT_EQ(wall.binormalSign, 1.0f) << side;
            // Corner k lies at 30 + 60k degrees, so the middle of the side after it lies at 60(k +
            // 1): side 0 faces 60 degrees.
            const double midAngle = (k + 1) * std::numbers::pi / 3.0; // the outward side normal
            expectNear(wall.normal, {std::cos(midAngle), std::sin(midAngle), 0.0}, side + " wall normal");
        }
    }

    // The ribbon's fan is wound to face down, so its bitangent and its frame disagree.
    const RuntimeMesh ribbon = DescribeRiverRibbon();
    for (std::uint32_t t = 0; t < ribbon.triangleCount(); ++t) {
        EXPECT_EQ(ribbon.corner(t, 1).normal, (Vector3{0, 0, -1})) << t;
        EXPECT_EQ(ribbon.corner(t, 1).binormalSign, -1.0f) << t;
    }
    // The flat rings repeat each pair of triangles wound the other way: counter-clockwise seen from above
    // faces down.
    const RuntimeMesh ring = DescribeFlatRing(kUnitRingInnerRadius);
    for (std::uint32_t t = 0; t < ring.triangleCount(); ++t) {
        // Triangles run in groups of four: 0 and 1 face down, 2 and 3 face up, and so on, which
        // makes the ring visible from both sides under back-face culling.
        EXPECT_EQ(ring.corner(t, 0).normal.z, (t % 4) < 2 ? -1.0 : 1.0) << t;
    }
}

TEST(RuntimeMeshes, EveryFaceOfTheHexPrismFacesOutward) {
    const RuntimeMesh hex = DescribeHexTile();
    const auto p = hex.positions();
    // Half the tile height of 0.16. From a point inside a convex solid, the direction to a face's
    // centroid has a positive dot product with that face's outward normal.
    const Vector3 middle{0.0, 0.0, 0.08};
    for (std::uint32_t t = 0; t < hex.triangleCount(); ++t) {
        const Vector3 centroid =
            (p[hex.corner(t, 0).vertex] + p[hex.corner(t, 1).vertex] + p[hex.corner(t, 2).vertex]) / 3.0;
        EXPECT_GT(hex.corner(t, 0).normal.dot(centroid - middle), 0.0) << "triangle " << t;
        EXPECT_NEAR(hex.corner(t, 0).normal.length(), 1.0, 1e-12) << "triangle " << t;
    }
}

TEST(RuntimeMeshes, BoxFacesPointOutward) {
    RuntimeMesh box = NewRuntimeMeshDescription();
    // The arguments are the centre and the half extents, as corner 6 below shows: 1 + 0.5, 2 +
    // 0.25 and 3 + 2.
    AppendMeshBox(box, {1, 2, 3}, {0.5, 0.25, 2});
    const std::vector<Vector3> outward = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0},
                                          {1, 0, 0},  {0, 1, 0}, {-1, 0, 0}};
    ASSERT_EQ(box.triangleCount(), 12u);
    for (std::uint32_t t = 0; t < 12; ++t) {
        // Two triangles make up a face, so t / 2 picks the face: triangles 6 and 7 both expect +X.
        expectNear(box.corner(t, 0).normal, outward[t / 2], "triangle " + std::to_string(t));
    }
    expectNear(box.positions()[6], {1.5, 2.25, 5}, "corner 6");
}

// Only vertex 0 exists, so indices 1 and 2 are out of range. The refusal must leave the mesh
// unchanged as well as return false.
TEST(RuntimeMeshes, ATriangleOfMissingVerticesIsRefused) {
    RuntimeMesh mesh = NewRuntimeMeshDescription();
    mesh.addVertex({0, 0, 0});
    EXPECT_FALSE(AppendShadedTriangle(mesh, 0, 1, 2));
    EXPECT_EQ(mesh.triangleCount(), 0u);
}

TEST(RuntimeMeshes, HexCornerNumbers) {
    struct Case {
        double x, y;
        std::int32_t corner;
    };
    std::vector<Case> cases = {{0.0, 0.0, 0}, {0.0001, -0.0001, 0}, {0.0002, 0.0, 1},
                               {1.0, 0.0, 1}, {0.0, 1.0, 2},        {-1.0, -0.01, 4}};
    for (int k = 0; k < 6; ++k) {
        // Adds the middle of each sector, 30 degrees past its start, where rounding cannot tip the
        // result: k = 3 gives 210 degrees and corner 4.
        const double angle = k * std::numbers::pi / 3.0 + std::numbers::pi / 6.0;
        cases.push_back({std::cos(angle), std::sin(angle), k + 1});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(HexCornerNumber(c.x, c.y), c.corner) << c.x << ", " << c.y;
    }
}

} // namespace
} // namespace tavro::saga

namespace tavro::saga {
namespace {

// The camera looks down on the map, so the hexagonal ring must face up to be drawn.
TEST(SelectionRingFacing, EveryTriangleOfTheSelectionRingFacesUp) {
    const platform::RuntimeMesh ring = DescribeSelectionRing();
    const auto positions = ring.positions();
    const auto corners = ring.corners();
    for (std::size_t t = 0; t < ring.triangleCount(); ++t) {
        const platform::Vector3 a = positions[corners[3 * t].vertex];
        const platform::Vector3 b = positions[corners[3 * t + 1].vertex];
        const platform::Vector3 c = positions[corners[3 * t + 2].vertex];
        // The operands are in the order c, then b, because this winding convention is the reverse
        // of the usual right-handed one. With a at the origin, b = (0, 1) and c = (1, 0), z is 1
        // and the triangle faces up.
        EXPECT_GT((c - a).cross(b - a).z, 0.0) << "triangle " << t;
    }
}

} // namespace
} // namespace tavro::saga
