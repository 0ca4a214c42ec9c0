/*
 * Checks how a material finds a parameter and which parameters it lets a caller set. A read takes
 * the material's own value first, then that of its parent, then the default of the shader program.
 * A write is checked against the names and kinds the program declares, and its result tells
 * whether it was taken.
 */
#include "Platform/Scene/Material.h"
#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

std::shared_ptr<const Material> waterAsset() {
    auto water = std::make_shared<Material>("/Water", ShaderProgram::Water);
    water->setVector("DeepTint", {0.1f, 0.2f, 0.3f, 1});
    return water;
}

TEST(Material, AnAssetShowsItsValuesElseTheProgramDefaults) {
    auto water = waterAsset();
    EXPECT_EQ(water->vector("DeepTint"), (LinearRgba{0.1f, 0.2f, 0.3f, 1}));
    // ShallowTint was not set on the asset, so this is the Water program's default.
    EXPECT_EQ(water->vector("ShallowTint"), (LinearRgba{0.065f, 0.22f, 0.36f, 1}));
    EXPECT_EQ(water->texture("WaterNormalA"), nullptr);
    // A name the program does not know reads as zeros, alpha included, rather than failing.
    EXPECT_EQ(water->vector("Nothing"), (LinearRgba{0, 0, 0, 0}));
}

TEST(Material, ADynamicInstanceOverridesWithoutTouchingItsParent) {
    auto water = waterAsset();
    auto instance = Material::makeInstance(water);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->parent(), water.get());
    EXPECT_EQ(instance->name(), "/Water");
    EXPECT_EQ(instance->program(), ShaderProgram::Water);
    // The instance has no value of its own yet, so the parent's shows through.
    EXPECT_EQ(instance->vector("DeepTint"), (LinearRgba{0.1f, 0.2f, 0.3f, 1}));

    auto normal = std::make_shared<const Texture>("n", 1, 1, std::vector<std::uint8_t>{128, 128, 255, 255});
    EXPECT_TRUE(instance->setVector("DeepTint", {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(instance->setTexture("WaterNormalA", normal));
    EXPECT_EQ(instance->vector("DeepTint"), (LinearRgba{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(instance->texture("WaterNormalA"), normal);
    // The override lives in the instance alone; other users of the shared parent keep seeing its
    // values.
    EXPECT_EQ(water->vector("DeepTint"), (LinearRgba{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(water->texture("WaterNormalA"), nullptr);
    // Without a parent there is no instance, so callers have to expect null.
    EXPECT_EQ(Material::makeInstance(nullptr), nullptr);
}

TEST(Material, OnlyTheProgramsDeclaredParametersCanBeSet) {
    struct Case {
        ShaderProgram program;
        bool scalarRoughness;
        bool vectorColor;
        bool vectorTint;
        bool textureSet2Normal;
    };
    const Case cases[] = {
        {ShaderProgram::BasicShape, true, true, false, false},
        {ShaderProgram::Marker, false, true, false, false},
        {ShaderProgram::Fog, false, false, true, false},
        {ShaderProgram::Land, false, false, true, true},
        {ShaderProgram::Mountain, false, false, false, false},
    };
    // The pixels do not matter here; the texture only has to be non-null.
    auto texture = std::make_shared<const Texture>("t", 1, 1, std::vector<std::uint8_t>{});
    for (const Case& c : cases) {
        Material material("/M", c.program);
        SCOPED_TRACE(programName(c.program));
        EXPECT_EQ(material.setScalar("Roughness", 0.72f), c.scalarRoughness);
        EXPECT_EQ(material.setVector("Color", kWhite), c.vectorColor);
        EXPECT_EQ(material.setVector("Tint", kWhite), c.vectorTint);
        EXPECT_EQ(material.setTexture("Set2Normal", texture), c.textureSet2Normal);
        // A refused scalar must not be stored either, so the count of own scalars follows the
        // result of the call.
        EXPECT_EQ(material.ownParameters().scalars.size(), c.scalarRoughness ? 1u : 0u);
    }
    Material land("/Land", ShaderProgram::Land);
    EXPECT_FALSE(land.setTexture("Set0Texture", nullptr));
    // The table shows that Land takes Tint as a vector; a name is accepted only with its declared
    // kind.
    EXPECT_FALSE(land.setScalar("Tint", 1.0f));
}

} // namespace
} // namespace tavro::platform
