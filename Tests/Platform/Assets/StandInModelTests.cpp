/*
 * Checks static meshes from two sources. Those found in a filled registry are examined triangle by
 * triangle for sound geometry, while those built directly by makeStandInModel() are measured
 * against a table of sizes and checked for their names and tinted parts. The size limits hold
 * after the placing scale is applied, but the checks for standing on the ground around the origin
 * use the unscaled bounds.
 */
#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Assets/StandInModels.h"
#include "Platform/Scene/StaticMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tavro::platform {
namespace {

// Normals and tangents of unit length and at right angles, every corner on an existing vertex, and the
// normal on the side the corners wind toward: (c - a) x (b - a).
void expectSoundMesh(const StaticMesh& mesh) {
    // Names the mesh in each failure below. A failed ASSERT leaves only this helper, so the caller
    // still goes on to the next mesh.
    SCOPED_TRACE(mesh.name());
    const RuntimeMesh& data = mesh.data();
    ASSERT_GT(data.triangleCount(), 0u);
    ASSERT_EQ(data.corners().size(), data.triangleCount() * 3);
    EXPECT_EQ(mesh.materialSlots().size(), 1u);
    for (std::uint32_t t = 0; t < data.triangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
            // Comes before the positions are read, since a bad index would reach outside the
            // vertex array.
            ASSERT_LT(data.corner(t, k).vertex, data.vertexCount());
        }
        const Vector3 a = data.positions()[data.corner(t, 0).vertex];
        const Vector3 b = data.positions()[data.corner(t, 1).vertex];
        const Vector3 c = data.positions()[data.corner(t, 2).vertex];
        // Its length is twice the triangle's area. With a at the origin, b at (0, 1, 0) and c at
        // (1, 0, 0) it is (0, 0, 1), so that winding faces up.
        const Vector3 face = (c - a).cross(b - a);
        // The squared length is compared, so the limit of 1e-12 asks for an area above 0.0000005.
        ASSERT_GT(face.dot(face), 1e-12) << "triangle " << t << " has no area";
        for (int k = 0; k < 3; ++k) {
            const MeshCorner& corner = data.corner(t, k);
            ASSERT_NEAR(corner.normal.dot(corner.normal), 1.0, 1e-9) << "triangle " << t;
            ASSERT_NEAR(corner.tangent.dot(corner.tangent), 1.0, 1e-9) << "triangle " << t;
            ASSERT_NEAR(corner.normal.dot(corner.tangent), 0.0, 1e-9) << "triangle " << t;
            // Any angle under 90 degrees passes, which leaves room for smoothed normals that
            // differ from the flat face.
            ASSERT_GT(corner.normal.dot(face), 0.0) << "triangle " << t << " faces away from its normal";
            ASSERT_EQ(std::abs(corner.binormalSign), 1.0f);
        }
    }
}

TEST(StandInModels, EveryShippedMeshIsSound) {
    AssetRegistry registry;
    registerBuiltInAssets(registry);
    int meshes = 0;
    // The paths cover other kinds of asset too; findMesh() gives null for those and they are
    // skipped.
    for (const std::string& path : registry.paths()) {
        if (auto mesh = registry.findMesh(path)) {
            expectSoundMesh(*mesh);
            ++meshes;
        }
    }
    // Without a fixed count the loop would also pass on a registry with no meshes. Adding or
    // removing a static mesh means changing this number.
    EXPECT_EQ(meshes, 18);
}

// The scale the map places each model at, and what it must fit at that scale. Markers are shrunk when
// wider or taller than 180 units, so a readable one stays under that; towns and scenery stay inside their
// hex, whose sides are 86.6 units from its centre (scenery at its largest scatter scale).
struct Fit {
    StandInModel model;
    double placedScale;
    double leastAcross;
    double mostAcross; // widest extent along X or Y, after scaling
    // Greatest distance of a vertex from the vertical axis through the origin, after scaling.
    double mostFromCentre;
    double leastHigh;
    double mostHigh;
};

constexpr double kMarkerLimit = 180;
// A circle of this radius fits inside the hex, so a model within it stays inside however it is
// turned.
constexpr double kHexInradius = 86.6;
// At this scale a model may reach about 74.35 units from its centre before scaling, as 86.6 /
// 1.1648 shows.
constexpr double kLargestScatter = 1.1648;

// For the markers the width is the limit that counts: at scale 0.9 a model may be 200 units wide
// before scaling, since 200 * 0.9 = 180. For towns and scenery the distance from the centre is the
// stricter one.
const Fit kFits[] = {
    {StandInModel::ScoutExpedition, 0.9, 70, kMarkerLimit, kMarkerLimit, 40, kMarkerLimit},
    {StandInModel::ShieldWarband, 0.9, 70, kMarkerLimit, kMarkerLimit, 40, kMarkerLimit},
    {StandInModel::FieldArchers, 0.9, 70, kMarkerLimit, kMarkerLimit, 40, kMarkerLimit},
    {StandInModel::WarGalley, 0.82, 110, kMarkerLimit, kMarkerLimit, 40, kMarkerLimit},
    {StandInModel::SiegeShip, 0.82, 100, kMarkerLimit, kMarkerLimit, 40, kMarkerLimit},
    {StandInModel::DugoutExpedition, 0.95, 80, kMarkerLimit, kMarkerLimit, 15, kMarkerLimit},
    {StandInModel::GreekTown, 1.18, 100, 2 * kHexInradius, kHexInradius, 40, 120},
    {StandInModel::PersianTown, 1.18, 100, 2 * kHexInradius, kHexInradius, 40, 120},
    {StandInModel::Woods, kLargestScatter, 100, 2 * kHexInradius, kHexInradius, 30, 100},
    {StandInModel::Jungle, kLargestScatter, 100, 2 * kHexInradius, kHexInradius, 30, 100},
    {StandInModel::Swamp, kLargestScatter, 100, 2 * kHexInradius, kHexInradius, 10, 60},
    {StandInModel::Tundra, kLargestScatter, 100, 2 * kHexInradius, kHexInradius, 10, 60},
    {StandInModel::Dunes, kLargestScatter, 100, 2 * kHexInradius, kHexInradius, 5, 30},
};

TEST(StandInModels, EachFitsTheSizeItIsPlacedAt) {
    ASSERT_EQ(std::size(kFits), std::size(kEveryStandInModel));
    for (const Fit& fit : kFits) {
        auto mesh = makeStandInModel(fit.model);
        SCOPED_TRACE(mesh->name());
        const MeshBounds& bounds = mesh->bounds();
        ASSERT_TRUE(bounds.valid);
        const double across = std::max(bounds.size().x, bounds.size().y) * fit.placedScale;
        EXPECT_GE(across, fit.leastAcross);
        EXPECT_LE(across, fit.mostAcross);
        EXPECT_GE(bounds.size().z * fit.placedScale, fit.leastHigh);
        EXPECT_LE(bounds.size().z * fit.placedScale, fit.mostHigh);
        // Measured from the vertices, because a corner of the bounding box can lie farther out
        // than any vertex does.
        double fromCentre = 0;
        for (const Vector3& p : mesh->data().positions()) {
            fromCentre = std::max(fromCentre, std::hypot(p.x, p.y) * fit.placedScale);
        }
        EXPECT_LE(fromCentre, fit.mostFromCentre);
        // Standing on the ground, around the origin.
        EXPECT_GE(bounds.min.z, -1.0);
        EXPECT_LE(bounds.min.z, 3.0);
        // The sum of both ends is twice the middle, so the box may sit up to 10 units off the
        // origin along each axis.
        EXPECT_LE(std::abs(bounds.min.x + bounds.max.x), 20.0);
        EXPECT_LE(std::abs(bounds.min.y + bounds.max.y), 20.0);
    }
}

TEST(StandInModels, ModelsCarryTheirNamesAndCivilizationColouredParts) {
    for (StandInModel model : kEveryStandInModel) {
        auto mesh = makeStandInModel(model);
        EXPECT_EQ(mesh->name(), standInModelName(model));
    }
    // The five scenery models are left out, so nothing is asked of their colours.
    const StandInModel tinted[] = {StandInModel::ScoutExpedition, StandInModel::ShieldWarband,
                                   StandInModel::FieldArchers,    StandInModel::WarGalley,
                                   StandInModel::SiegeShip,       StandInModel::GreekTown,
                                   StandInModel::PersianTown,     StandInModel::DugoutExpedition};
    for (StandInModel model : tinted) {
        auto mesh = makeStandInModel(model);
        const auto corners = mesh->data().corners();
        // One corner with a colour alpha below one half is enough to count as a tinted part.
        EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [](const MeshCorner& c) {
            return c.color.a < 0.5f;
        })) << mesh->name();
    }
}

} // namespace
} // namespace tavro::platform
