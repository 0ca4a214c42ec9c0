#include "Platform/Assets/MeshSketch.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro::platform {
namespace {

constexpr LinearRgba kGrey{0.5f, 0.5f, 0.5f, 1};

double surfaceArea(const RuntimeMesh& mesh) {
    double area = 0;
    for (std::uint32_t t = 0; t < mesh.triangleCount(); ++t) {
        const Vector3 a = mesh.positions()[mesh.corner(t, 0).vertex];
        const Vector3 b = mesh.positions()[mesh.corner(t, 1).vertex];
        const Vector3 c = mesh.positions()[mesh.corner(t, 2).vertex];
        area += (c - a).cross(b - a).length() / 2;
    }
    return area;
}

// Every triangle faces away from the given inside point, as its corners' normal says.
void expectFacingOut(const RuntimeMesh& mesh, Vector3 inside) {
    for (std::uint32_t t = 0; t < mesh.triangleCount(); ++t) {
        const Vector3 a = mesh.positions()[mesh.corner(t, 0).vertex];
        const Vector3 b = mesh.positions()[mesh.corner(t, 1).vertex];
        const Vector3 c = mesh.positions()[mesh.corner(t, 2).vertex];
        const Vector3 face = (c - a).cross(b - a);
        EXPECT_GT(face.dot((a + b + c) / 3.0 - inside), 0.0) << "triangle " << t;
        EXPECT_GT(face.dot(mesh.corner(t, 0).normal), 0.0) << "triangle " << t;
    }
}

RuntimeMesh sketched(double detail, const std::function<void(MeshSketch&)>& draw) {
    MeshSketch sketch;
    sketch.setRoundDetail(detail);
    draw(sketch);
    return sketch.finish();
}

// A crowd sketch's flat caps are fanned from a corner: the same surface from fewer triangles. Solids under
// 4 across their radius get four sides; larger ones keep six.
TEST(CrowdSketches, TakeFewerTrianglesForTheSameSurface) {
    struct Case {
        const char* name;
        std::function<void(MeshSketch&)> draw;
        std::size_t full;
        std::size_t reduced;
        bool sameSurface;
    };
    const Case cases[] = {
        {"cylinder",
         [](MeshSketch& s) {
             s.frustum({0, 0, 0}, 9, 6.5, 23, 6, kGrey);
         },
         24, 20, true},
        {"cone",
         [](MeshSketch& s) {
             s.frustum({0, 0, 0}, 9, 0, 23, 6, kGrey);
         },
         12, 10, true},
        {"dome",
         [](MeshSketch& s) {
             s.dome({0, 0, 0}, {6, 6, 6}, 2, 6, kGrey, false);
         },
         24, 22, true},
        {"box",
         [](MeshSketch& s) {
             s.box({0, 0, 0}, {2, 3, 4}, kGrey);
         },
         12, 12, true},
        {"small stone",
         [](MeshSketch& s) {
             s.ellipsoid({0, 0, 0}, {1.8, 1.8, 1.5}, 3, 6, kGrey, false);
         },
         24, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RuntimeMesh full = sketched(1, c.draw);
        const RuntimeMesh reduced = sketched(0.6, c.draw);
        EXPECT_EQ(full.triangleCount(), c.full);
        EXPECT_EQ(reduced.triangleCount(), c.reduced);
        if (c.sameSurface) {
            EXPECT_NEAR(surfaceArea(reduced), surfaceArea(full), 1e-9 * surfaceArea(full));
        }
        expectFacingOut(reduced, {0, 0, 1});
    }
}

// A solid wholly inside another leaves no triangles in a crowd sketch; of one that reaches out or touches
// the other's surface only the faces deep inside go.
TEST(CrowdSketches, LeaveOutOnlyTheFacesBuriedInAnotherSolid) {
    const auto withInner = [](Vector3 centre, Vector3 half) {
        return [=](MeshSketch& s) {
            s.box({0, 0, 0}, {5, 5, 5}, kGrey);
            s.box(centre, half, kGrey);
        };
    };
    EXPECT_EQ(sketched(0.6, withInner({1, 1, 1}, {2, 2, 2})).triangleCount(), 12u) << "buried";
    EXPECT_EQ(sketched(1, withInner({1, 1, 1}, {2, 2, 2})).triangleCount(), 24u) << "full detail keeps all";
    EXPECT_EQ(sketched(0.6, withInner({0, 0, 0}, {7, 2, 2})).triangleCount(), 24u) << "passing through";
    EXPECT_EQ(sketched(0.6, withInner({4, 0, 0}, {2, 2, 2})).triangleCount(), 22u) << "reaching out";
    EXPECT_EQ(sketched(0.6, withInner({3, 0, 0}, {2, 2, 2})).triangleCount(), 22u) << "touching the surface";
}

} // namespace
} // namespace tavro::platform
