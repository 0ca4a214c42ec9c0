/*
 * Checks the registry that maps asset paths to shared meshes, materials and textures. An asset is
 * found again under the exact path and through the lookup of its own kind; a miss of either sort
 * gives null. The tests use registries of their own, except the last, which looks at the one
 * shared by the process.
 */
#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

TEST(AssetRegistry, AnswersWhatAPathHoldsAndNoneOtherwise) {
    AssetRegistry registry;
    auto mesh = makeStaticMesh("Rock", RuntimeMesh());
    auto material = std::make_shared<const Material>("/M", ShaderProgram::Marker);
    registry.add("/Game/Rock.Rock", mesh);
    registry.add("/Game/M.M", material);

    EXPECT_EQ(registry.findMesh("/Game/Rock.Rock"), mesh);
    EXPECT_EQ(registry.findMaterial("/Game/M.M"), material);
    EXPECT_EQ(registry.findMesh("/Game/Missing.Missing"), nullptr);
    // Paths are matched with their case, so the lower-case spelling is a miss.
    EXPECT_EQ(registry.findMesh("/game/rock.rock"), nullptr);
    // A path of another kind is no answer either.
    EXPECT_EQ(registry.findMaterial("/Game/Rock.Rock"), nullptr);
    EXPECT_EQ(registry.findTexture("/Game/M.M"), nullptr);
    EXPECT_TRUE(registry.contains("/Game/M.M"));
    // The mesh was added first but is listed second: the paths come back sorted, not in the order
    // of adding.
    EXPECT_EQ(registry.paths(), (std::vector<std::string>{"/Game/M.M", "/Game/Rock.Rock"}));
}

TEST(AssetRegistry, AddingAgainReplacesAndClearingEmpties) {
    AssetRegistry registry;
    auto first = std::make_shared<const Texture>("a", 1, 1, std::vector<std::uint8_t>{});
    auto second = std::make_shared<const Texture>("b", 1, 1, std::vector<std::uint8_t>{});
    registry.add("/T.T", first);
    registry.add("/T.T", second);
    // The same path holds the later texture; the earlier one is replaced and not kept beside it.
    EXPECT_EQ(registry.findTexture("/T.T"), second);
    registry.clear();
    EXPECT_EQ(registry.findTexture("/T.T"), nullptr);
    EXPECT_TRUE(registry.paths().empty());
}

// The name stands twice, once as the last part of the path and once after the dot.
TEST(AssetRegistry, PathsRepeatTheAssetName) {
    EXPECT_EQ(assetPath("/Game/TavroSaga/WorldArt/Meshes", "SM_TavroWoods"),
              "/Game/TavroSaga/WorldArt/Meshes/SM_TavroWoods.SM_TavroWoods");
}

// This holds only while nothing run earlier in the same process has registered assets there.
TEST(AssetRegistry, TheProcessRegistryStartsEmpty) {
    EXPECT_TRUE(assetRegistry().paths().empty());
}

} // namespace
} // namespace tavro::platform
