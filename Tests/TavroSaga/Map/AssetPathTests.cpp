#include "TavroSaga/Map/HexMapAssetPaths.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

TEST(HexMapAssetPaths, MeshAndGroundTexturePathsRepeatTheAssetName) {
    EXPECT_EQ(WorldArtMeshPath("SM_TavroWoods"),
              "/Game/TavroSaga/WorldArt/Meshes/SM_TavroWoods.SM_TavroWoods");
    EXPECT_EQ(GroundTexturePath("Sand", "N"),
              "/Game/TavroSaga/WorldArt/Textures/Ground/T_TavroGroundSand_N.T_TavroGroundSand_N");
    // A name is only ever an argument: a conversion inside it stays text.
    EXPECT_EQ(WorldArtMeshPath("A%sB"), "/Game/TavroSaga/WorldArt/Meshes/A%sB.A%sB");
}

} // namespace
} // namespace tavro::saga
