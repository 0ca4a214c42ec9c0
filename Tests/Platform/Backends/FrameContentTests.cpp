/*
 * Gathers frames from the fixture world and compares them as whole values: an untouched world must
 * give an equal frame, and a change to a material, an instance, the interface or the window's size
 * an unequal one. The second test keeps changing the same world, so it gathers a new frame to
 * compare with after each change.
 */
#include "Backends/FixtureScene.h"

#include "Platform/Backends/FrameContent.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::platform {
namespace {

FrameContent contentOf(const World& world) {
    return gatherFrameContent(world, fixture::kPictureWidth, fixture::kPictureHeight);
}

TEST(FrameContent, AnUnchangedWorldGathersTheSameFrame) {
    const fixture::FixtureWorld fixture = fixture::makeFixtureWorld(true);
    const FrameContent first = contentOf(*fixture.world);
    ASSERT_TRUE(first.view);
    // Two empty frames would be equal too and prove nothing.
    ASSERT_FALSE(first.batches.empty());
    EXPECT_EQ(contentOf(*fixture.world), first);
}

TEST(FrameContent, AnythingThatChangesThePictureChangesTheFrame) {
    const fixture::FixtureWorld fixture = fixture::makeFixtureWorld(false);
    World& world = *fixture.world;
    InstancedMeshComponent& land = *world.componentsOfType<InstancedMeshComponent>().front();
    // A material of its own, so that its values can change while it stays the same object.
    const std::shared_ptr<Material> tint = Material::makeInstance(land.material(0));
    ASSERT_TRUE(tint);
    land.setMaterial(0, tint);
    const auto parameters = programParameters(tint->program());
    // Takes the first parameter that is not a texture, so the test does not depend on a
    // parameter's name.
    const auto valued = std::ranges::find_if(
        parameters, [](const ParameterDeclaration& p) { return p.kind != ParameterKind::Texture; });
    ASSERT_NE(valued, parameters.end());
    const ParameterDeclaration& parameter = *valued;

    FrameContent before = contentOf(world);
    // Half above the declared default, so the value surely differs from the one the parameter
    // starts with.
    ASSERT_TRUE(parameter.kind == ParameterKind::Scalar
                    ? tint->setScalar(parameter.name, parameter.scalar + 0.5f)
                    : tint->setVector(parameter.name, {0.3f, 0.2f, 0.1f, 1.0f}));
    EXPECT_NE(contentOf(world), before) << "a material's value";

    before = contentOf(world);
    land.addInstance(Transform::at({150.0, 0.0, 0.0}, {}, {100, 100, 100}));
    EXPECT_NE(contentOf(world), before) << "an instance";

    before = contentOf(world);
    // The box goes into a gathered copy and not into the world, so the interface is all that
    // differs.
    FrameContent painted = contentOf(world);
    painted.interface.addBox(0, {0, 0, 10, 10},
                             BoxShape{{0, 0, 10, 10}, Brush::solid(UiColour::white()), UiColour::white()});
    EXPECT_NE(painted, before) << "the interface";

    // The world has not changed since before was gathered; only the size passed in has.
    EXPECT_NE(gatherFrameContent(world, 640, 480), before) << "the window's size";
}

} // namespace
} // namespace tavro::platform
