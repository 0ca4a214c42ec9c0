/*
 * Checks the set of assets the program registers for itself, by path, kind and content. The
 * fixture fills a registry of its own before each test, so the process-wide one is left alone. The
 * tests first compare the registered paths with a fixed list and an exact total, then look into
 * the assets: which shader program a material draws with, how large the basic shapes are, and what
 * the pixels of the ground textures and yield icons hold. An asset added or removed therefore
 * means changing the list or the total here as well.
 */
#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavro::platform {
namespace {

// Tells which of the registry's three typed lookups must answer for a path; the other two must
// give null.
enum class Kind { Mesh, Material, Texture };

// One path with the kind of asset it must hold. The path is spelled out in full, so a slip in how
// the program builds its paths cannot repeat itself here.
struct Expected {
    const char* path;
    Kind kind;
};

// Every path the map looks up, as it writes them.
const Expected kShipped[] = {
    {"/Engine/BasicShapes/Plane.Plane", Kind::Mesh},
    {"/Engine/BasicShapes/Cube.Cube", Kind::Mesh},
    {"/Engine/BasicShapes/Sphere.Sphere", Kind::Mesh},
    {"/Engine/BasicShapes/Cylinder.Cylinder", Kind::Mesh},
    {"/Engine/BasicShapes/Cone.Cone", Kind::Mesh},
    {"/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial", Kind::Material},
    {"/Game/TavroSaga/WorldArt/Materials/M_TavroWorldLandV2.M_TavroWorldLandV2", Kind::Material},
    {"/Game/TavroSaga/WorldArt/Materials/M_TavroWorldLandV3.M_TavroWorldLandV3", Kind::Material},
    {"/Game/TavroSaga/WorldArt/Materials/M_TavroWorldWaterV3.M_TavroWorldWaterV3", Kind::Material},
    {"/Game/TavroSaga/WorldArt/Materials/M_TavroMountainGeologyV7.M_TavroMountainGeologyV7", Kind::Material},
    {"/Game/TavroSaga/Materials/M_TavroFog.M_TavroFog", Kind::Material},
    {"/Game/TavroSaga/Materials/M_TavroCartography.M_TavroCartography", Kind::Material},
    {"/Game/TavroSaga/Materials/M_TavroMarker.M_TavroMarker", Kind::Material},
    {"/Game/TavroSaga/Materials/M_TavroScoutParty.M_TavroScoutParty", Kind::Material},
    {"/Game/TavroSaga/Materials/M_TavroWarband.M_TavroWarband", Kind::Material},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroScoutExpedition.SM_TavroScoutExpedition", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroShieldWarband.SM_TavroShieldWarband", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroFieldArchers.SM_TavroFieldArchers", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroWarGalley.SM_TavroWarGalley", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroSiegeShip.SM_TavroSiegeShip", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroGreekTown.SM_TavroGreekTown", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroPersianTown.SM_TavroPersianTown", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroDugoutExpedition.SM_TavroDugoutExpedition", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroWoods.SM_TavroWoods", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroJungle.SM_TavroJungle", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroSwamp.SM_TavroSwamp", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroTundra.SM_TavroTundra", Kind::Mesh},
    {"/Game/TavroSaga/WorldArt/Meshes/SM_TavroDunes.SM_TavroDunes", Kind::Mesh},
    {"/Game/Licensed/ToonFarmPack/Textures/TFP_Water_N_1.TFP_Water_N_1", Kind::Texture},
    {"/Game/TavroSaga/Textures/T_TavroYieldFood.T_TavroYieldFood", Kind::Texture},
    {"/Game/TavroSaga/Textures/T_TavroYieldGold.T_TavroYieldGold", Kind::Texture},
    {"/Game/TavroSaga/Textures/T_TavroYieldScience.T_TavroYieldScience", Kind::Texture},
};

// Five sets with three maps each make fifteen ground textures, which the total count below adds as
// a plain 15. Adding a set or a map means changing that number too.
const char* const kGroundSets[] = {"Grass", "Forest", "Rock", "Sand", "Snow"};
const char* const kGroundMaps[] = {"D", "N", "R"};

// Builds the full path with the name repeated after the dot: Grass and D give
// T_TavroGroundGrass_D.T_TavroGroundGrass_D under the Ground folder.
std::string groundPath(const char* set, const char* map) {
    const std::string name = std::string("T_TavroGround") + set + "_" + map;
    return "/Game/TavroSaga/WorldArt/Textures/Ground/" + name + "." + name;
}

// Registers the assets anew for each test, so nothing one test does to its registry can reach
// another.
class BuiltInAssets : public testing::Test {
protected:
    void SetUp() override { registerBuiltInAssets(registry); }
    AssetRegistry registry;
};

TEST_F(BuiltInAssets, EveryPathTheMapLooksUpHoldsAnAssetOfItsKind) {
    for (const Expected& expected : kShipped) {
        SCOPED_TRACE(expected.path);
        // Comparing the two truth values checks both directions at once: a mesh path must answer
        // as a mesh, and a material or texture path must not. The next two lines do the same for
        // their kinds, so an asset registered under the wrong kind fails twice.
        EXPECT_EQ(registry.findMesh(expected.path) != nullptr, expected.kind == Kind::Mesh);
        EXPECT_EQ(registry.findMaterial(expected.path) != nullptr, expected.kind == Kind::Material);
        EXPECT_EQ(registry.findTexture(expected.path) != nullptr, expected.kind == Kind::Texture);
    }
    for (const char* set : kGroundSets) {
        for (const char* map : kGroundMaps) {
            // The path is printed on failure because the loop variables alone would not show in
            // the report.
            EXPECT_NE(registry.findTexture(groundPath(set, map)), nullptr) << groundPath(set, map);
        }
    }
    // The living units' twelve meshes and 69 clips are checked on their own.
    EXPECT_EQ(registry.paths().size(), std::size(kShipped) + 15 + 12 + 69);
}

// Several paths may share a program, as the two land materials do. The material's name must be its
// full registry path.
TEST_F(BuiltInAssets, MaterialsDrawWithTheirPrograms) {
    const std::pair<const char*, ShaderProgram> cases[] = {
        {"/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial", ShaderProgram::BasicShape},
        {"/Game/TavroSaga/WorldArt/Materials/M_TavroWorldLandV2.M_TavroWorldLandV2", ShaderProgram::Land},
        {"/Game/TavroSaga/WorldArt/Materials/M_TavroWorldLandV3.M_TavroWorldLandV3", ShaderProgram::Land},
        {"/Game/TavroSaga/WorldArt/Materials/M_TavroWorldWaterV3.M_TavroWorldWaterV3", ShaderProgram::Water},
        {"/Game/TavroSaga/WorldArt/Materials/M_TavroMountainGeologyV7.M_TavroMountainGeologyV7",
         ShaderProgram::Mountain},
        {"/Game/TavroSaga/Materials/M_TavroFog.M_TavroFog", ShaderProgram::Fog},
        {"/Game/TavroSaga/Materials/M_TavroCartography.M_TavroCartography", ShaderProgram::Cartography},
        {"/Game/TavroSaga/Materials/M_TavroMarker.M_TavroMarker", ShaderProgram::Marker},
    };
    for (const auto& [path, program] : cases) {
        auto material = registry.findMaterial(path);
        // Stops the test here when the material is missing, since the next lines read through the
        // pointer.
        ASSERT_NE(material, nullptr) << path;
        EXPECT_EQ(material->program(), program) << path;
        EXPECT_EQ(material->name(), path);
    }
}

// A size of 100 with the lowest and highest corner summing to 0 means the shape runs from -50 to
// 50. The plane has no thickness, so its Z size is 0 and both its Z bounds lie at the origin.
TEST_F(BuiltInAssets, BasicShapesAreAHundredUnitsAcrossAroundTheOrigin) {
    const std::pair<const char*, Vector3> cases[] = {
        {"/Engine/BasicShapes/Plane.Plane", {100, 100, 0}},
        {"/Engine/BasicShapes/Cube.Cube", {100, 100, 100}},
        {"/Engine/BasicShapes/Sphere.Sphere", {100, 100, 100}},
        {"/Engine/BasicShapes/Cylinder.Cylinder", {100, 100, 100}},
        {"/Engine/BasicShapes/Cone.Cone", {100, 100, 100}},
    };
    for (const auto& [path, size] : cases) {
        SCOPED_TRACE(path);
        // The reference stays usable after the lookup's own result is gone, because the fixture's
        // registry still holds the mesh.
        const MeshBounds& bounds = registry.findMesh(path)->bounds();
        // Checked before the sizes, which mean nothing for bounds that no point has been added to.
        ASSERT_TRUE(bounds.valid);
        EXPECT_NEAR(bounds.size().x, size.x, 1e-9);
        EXPECT_NEAR(bounds.size().y, size.y, 1.0); // round shapes: a 24-sided outline
        EXPECT_NEAR(bounds.size().z, size.z, 1e-9);
        EXPECT_NEAR(bounds.min.x + bounds.max.x, 0, 1e-9);
        EXPECT_NEAR(bounds.min.z + bounds.max.z, 0, 1e-9);
    }
    const RuntimeMesh& plane = registry.findMesh("/Engine/BasicShapes/Plane.Plane")->data();
    // Two triangles are the least a square can be made of. Their corners must all face straight up
    // along +Z, compared exactly and without a tolerance.
    EXPECT_EQ(plane.triangleCount(), 2u);
    for (const MeshCorner& corner : plane.corners()) {
        EXPECT_EQ(corner.normal, (Vector3{0, 0, 1}));
    }
}

// Walks every pixel of the fifteen ground textures. Alpha must be full throughout, and the first
// channel must vary, so that a single flat colour does not pass.
TEST_F(BuiltInAssets, PlaceholderTexturesAreSmallOpaqueAndNotFlat) {
    for (const char* set : kGroundSets) {
        for (const char* map : kGroundMaps) {
            SCOPED_TRACE(groundPath(set, map));
            auto texture = registry.findTexture(groundPath(set, map));
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->width(), 64u);
            EXPECT_EQ(texture->height(), 64u);
            // Both start at the opposite end of the range, so the first pixel sets them and the
            // later ones can only widen the span.
            std::uint8_t lowest = 255;
            std::uint8_t highest = 0;
            for (std::uint32_t y = 0; y < 64; ++y) {
                for (std::uint32_t x = 0; x < 64; ++x) {
                    EXPECT_EQ(texture->pixel(x, y)[3], 255);
                    lowest = std::min(lowest, texture->pixel(x, y)[0]);
                    highest = std::max(highest, texture->pixel(x, y)[0]);
                    // The third channel holds the part of the normal that points away from the
                    // surface, and in the usual encoding about 128 stands for zero. A value above
                    // 160 therefore means a clear outward lean of more than 0.25. This is an
                    // assertion, so the first bad pixel ends the test instead of being reported
                    // again for thousands more.
                    if (std::string(map) == "N") {
                        // Normal maps point out of the surface.
                        ASSERT_GT(texture->pixel(x, y)[2], 160);
                    }
                }
            }
            // The difference of two bytes is taken as an int, so it cannot wrap. A flat texture
            // would give 0.
            EXPECT_GT(highest - lowest, 4);
        }
    }
}

// The icons are 64 pixels square with the roundel in the middle. Alpha is read at a corner, which
// must be clear, and 20 pixels left of the middle, which must be solid.
TEST_F(BuiltInAssets, YieldIconsAreDistinctRoundelsOnAClearGround) {
    const char* const paths[] = {"/Game/TavroSaga/Textures/T_TavroYieldFood.T_TavroYieldFood",
                                 "/Game/TavroSaga/Textures/T_TavroYieldGold.T_TavroYieldGold",
                                 "/Game/TavroSaga/Textures/T_TavroYieldScience.T_TavroYieldScience"};
    std::vector<std::vector<std::uint8_t>> centres;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        auto icon = registry.findTexture(path);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->width(), 64u);
        EXPECT_EQ(icon->height(), 64u);
        EXPECT_EQ(icon->pixel(0, 0)[3], 0);     // a corner is clear
        EXPECT_EQ(icon->pixel(12, 32)[3], 255); // the roundel is solid
        // One pixel stands for the whole icon. It lies 12 left of and 12 above the middle, about
        // 17 pixels away, and so nearer than the point just found solid.
        const auto near = icon->pixel(20, 20);
        // The channels are copied into a vector so that the icons can be compared after the loop,
        // all four channels at once.
        centres.emplace_back(near.begin(), near.end());
    }
    // All three pairs are compared, since two unequal neighbours would still allow the first and
    // the last icon to be the same.
    EXPECT_NE(centres[0], centres[1]);
    EXPECT_NE(centres[1], centres[2]);
    EXPECT_NE(centres[0], centres[2]);
}

} // namespace
} // namespace tavro::platform
