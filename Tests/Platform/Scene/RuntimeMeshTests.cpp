/*
 * Checks how a runtime mesh numbers its vertices, triangles and corners, and what a static mesh
 * keeps of it. Vertices are added first, because a triangle names them by index and is refused if
 * one does not exist. The finished mesh is then moved into makeStaticMesh, which gives it a name
 * and a material slot.
 */
#include "Platform/Scene/StaticMesh.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

// The vertices get the indices 0 to 3 and the triangles share the edge between 1 and 2. No single
// vertex holds all the smallest or all the largest coordinates, so the bounds must look at every
// one.
RuntimeMesh twoTriangles() {
    RuntimeMesh mesh(2);
    const std::uint32_t a = mesh.addVertex({-1, -2, 0});
    const std::uint32_t b = mesh.addVertex({3, 0, 0.5});
    const std::uint32_t c = mesh.addVertex({0, 4, -1});
    const std::uint32_t d = mesh.addVertex({1, 1, 2});
    mesh.addTriangle(a, b, c);
    mesh.addTriangle(c, b, d);
    return mesh;
}

TEST(RuntimeMesh, TrianglesOwnThreeCornersNamingTheirVertices) {
    RuntimeMesh mesh = twoTriangles();
    ASSERT_EQ(mesh.triangleCount(), 2u);
    ASSERT_EQ(mesh.corners().size(), 6u);
    EXPECT_EQ(mesh.corner(1, 0).vertex, 2u);
    EXPECT_EQ(mesh.corner(1, 1).vertex, 1u);
    EXPECT_EQ(mesh.corner(1, 2).vertex, 3u);
    // Corners lie at triangle * 3 + corner. Entries 1 and 4 both name vertex 1, yet only entry 1
    // gets the normal: normals belong to corners, so a shared vertex can have a hard edge.
    mesh.corner(0, 1).normal = {0, 0, 1};
    EXPECT_EQ(mesh.corners()[1].normal, (Vector3{0, 0, 1}));
    EXPECT_EQ(mesh.corners()[4].normal, (Vector3{}));
}

TEST(RuntimeMesh, ATriangleOnAMissingVertexIsRefused) {
    RuntimeMesh mesh = twoTriangles();
    EXPECT_FALSE(mesh.addTriangle(0, 1, 4).has_value());
    EXPECT_EQ(mesh.triangleCount(), 2u);
    // The next triangle gets index 2, so the refused one used up no number.
    EXPECT_EQ(mesh.addTriangle(0, 1, 3), std::optional<std::uint32_t>(2));
}

TEST(RuntimeMesh, UvChannelCountIsHeldToTheSupportedRange) {
    EXPECT_EQ(RuntimeMesh(0).uvChannelCount(), 1);
    EXPECT_EQ(RuntimeMesh(3).uvChannelCount(), 3);
    // A count outside the range is moved to the nearest end: 0 becomes 1 and 7 becomes
    // kMostUvChannels.
    EXPECT_EQ(RuntimeMesh(7).uvChannelCount(), kMostUvChannels);
}

TEST(RuntimeMesh, BoundsSpanEveryVertex) {
    const MeshBounds bounds = twoTriangles().bounds();
    ASSERT_TRUE(bounds.valid);
    EXPECT_EQ(bounds.min, (Vector3{-1, -2, -1}));
    EXPECT_EQ(bounds.max, (Vector3{3, 4, 2}));
    EXPECT_EQ(bounds.size(), (Vector3{4, 6, 3}));
    // A mesh without vertices has no extent, which is told by the valid flag.
    EXPECT_FALSE(RuntimeMesh().bounds().valid);
}

TEST(StaticMesh, KeepsTheDataAndOneEmptySlotNamedByTheDescription) {
    RuntimeMesh description = twoTriangles();
    description.setMaterialSlotName("Ground");
    auto mesh = makeStaticMesh("Sample", std::move(description));
    EXPECT_EQ(mesh->name(), "Sample");
    EXPECT_EQ(mesh->data().triangleCount(), 2u);
    EXPECT_EQ(mesh->bounds().max, (Vector3{3, 4, 2}));
    ASSERT_EQ(mesh->materialSlots().size(), 1u);
    EXPECT_EQ(mesh->materialSlots()[0].name, "Ground");
    EXPECT_EQ(mesh->materialSlots()[0].material, nullptr);
}

} // namespace
} // namespace tavro::platform
